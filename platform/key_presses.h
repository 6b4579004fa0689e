#pragma once
// Keys that act once per press rather than in every step they are held.

// True in the step in which the key goes down: held, it was up when last asked. Ask once per
// step for each key. A press released between two steps counts, as sticky keys keep it.
bool keyWentDown(int key);

// Forgets every press made so far: presses the game has not read yet and the states last seen.
// From now on only keys held, or pressed later, count.
void forgetKeyPresses();
