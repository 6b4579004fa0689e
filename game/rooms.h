#pragma once
// Which room the player is in, its countdown, hints, loss and win.
#include "game/room_rules.h"

extern double roomDurationSeconds[roomCount];
extern double remainingSeconds;
extern int roomsStarted;
extern int starBonusRoom;

// Reads the doors, the stars and the camera, then applies the room rules.
void updateRooms(double dt);
