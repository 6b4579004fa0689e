#pragma once
// A fingerprint of a game's state, so a recording can say where a playback went its own way.
#include <cstdint>

class Game;

// FNV-1a over the camera, every body's place in the world, the doors and the rules: the same
// game stepped by the same commands gives the same number, bit for bit.
std::uint64_t stateChecksum(const Game& game);
