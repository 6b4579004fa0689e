#pragma once
// One line of `vexallor-demo play --trace`: where the player stands in a frame of play, the
// countdown, the HUD as drawn and a checksum of the whole game's state, so two runs' traces
// compare line by line.
#include <cstddef>
#include <string>

class Game;

// "frame N: position X Y Z yaw Y pitch P countdown S state HASH hud "..." "..." "..." "..."",
// without the line end.
std::string playerTraceLine(std::size_t frame, const Game& game);
