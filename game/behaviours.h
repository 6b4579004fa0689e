#pragma once
// The per-step behaviours of stars, the notebook, the monkey, riddle cubes, props and doors.
#include "platform/player_command.h"

class Game;

void updateStars(Game& game, const PlayerCommand& command, double dt); // stars, P, the spinning can
// K at the monkey reveals room 2's riddle; true when K acted at the monkey this step.
bool handleKeyK(Game& game, const PlayerCommand& command);
void updateRiddleCubes(Game& game);
void updateDynamicProps(Game& game, double dt);
void updateDoors(Game& game); // the matrices the doors are drawn with, from their bodies
// Whether K, pressed now, would be heard by the monkey: close to it and looking its way.
bool playerAtMonkey(const Game& game);
// What the player near the monkey still lacks for K to act, by the same check K makes.
enum class MonkeyApproach { away, asks, stepCloser, turnLeft, turnRight, lookUp, lookDown };
MonkeyApproach monkeyApproach(const Game& game);
// Whether P, pressed now, would switch the laptop on: still off, and close to its monitor.
bool laptopSwitchesOnWithP(const Game& game);
// Whether the player, in the laptop's room with it still off, stands near it but beyond P's reach.
bool laptopJustOutOfReach(const Game& game);
