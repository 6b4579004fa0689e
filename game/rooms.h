#pragma once
// Which room the player is in, its countdown, hints, loss and win.
extern double roomDurationSeconds[6];
extern double remainingSeconds;
extern int roomsStarted;
extern int starBonusRoom;

void updateRooms(double dt);
