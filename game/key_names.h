#pragma once
// The keys the player is told to press, named in one place: today's fixed keys.
#include <string>

enum class GameAction { pick, open, monkey, laptop };

// The key that does `action`, as the screen names it.
std::string keyName(GameAction action);
