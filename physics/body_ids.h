#pragma once
// The ids the level's pickable and moving bodies are registered with, which picking reports:
// registration and the game's behaviours both read them here.
#include <array>

#include "scene/level.h"

// Room r's riddle cube is riddleCubeBodyIds[r - 1].
constexpr std::array<int, levelRoomCount> riddleCubeBodyIds = {6, 20, 14, 15, 16, 17};
// Door i (0 to 5) is firstDoorBodyId + i.
constexpr int firstDoorBodyId = 8;
constexpr int ballBodyId = 22;
constexpr int sodaCanBodyId = 40;
constexpr int vaseBodyId = 41;
