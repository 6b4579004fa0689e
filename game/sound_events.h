#pragma once
// What the player hears of each fixed step: the sounds of what changed in it.
// Forgets the previous game's state; called when a game is set up.
void resetSoundEvents();
// Compares the scene with the step before and starts the sounds of what happened.
void playSoundsOfStep(double dt);
// The countdown's tick slot for the time left: whole seconds in the last 10, half seconds in
// the last 5, -1 outside them. A tick sounds each time the slot changes.
int countdownTickSlot(double remainingSeconds);
