#pragma once
// A fingerprint of a game's state, so a recording can say where a playback went its own way.
#include <cstdint>

class Game;

// FNV-1a over the camera, every body's place in the world, the doors and the rules: the same
// game stepped by the same commands gives the same number, bit for bit.
std::uint64_t stateChecksum(const Game& game);

// The same without the countdown's end, which is a reading of the platform's clock: a game
// played again in the same process starts later on that clock than a fresh process's first.
std::uint64_t stateChecksumOnAnyClock(const Game& game);
