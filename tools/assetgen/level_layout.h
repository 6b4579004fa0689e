#pragma once
// The level's fixed coordinates that the generated geometry follows: rooms, doors, heights.
#include <glm/glm.hpp>

#include "scene/level_areas.h"

#include <array>

namespace layout {

constexpr float ceilingHeight = 3.0f;
constexpr float doorThickness = 0.06f;
constexpr float wallImageSize = 2.0f; // world units per repeat of the wall, floor and ceiling images

using Area = LevelArea;
constexpr const std::array<Area, 6>& rooms = roomAreas;
constexpr const Area& exitCorridor = exitCorridorArea;

// A door panel lies along z (door1Mesh, in its plane x = 0, from z = -doorFar to -doorNear)
// or along x (door2Mesh, in its plane z = 0, from x = doorNear to doorFar).
using Door = LevelDoor;
constexpr const std::array<Door, 6>& doors = levelDoors;

// Where the riddle walls hang, 0.1 (room 5: 0.01) in front of a wall and facing into their
// room: the wall behind them is hidden, so its room-facing face leaves out most of that area.
struct RiddleWallPlace {
    bool alongZ;      // the wall runs along z (at x = fixed) or along x (at z = fixed)
    float fixed;      // the wall's plane
    float from, to;   // along the wall
    float bottom, top;
    bool facesPositive; // the riddle faces +x or +z
};

constexpr std::array<RiddleWallPlace, 6> riddleWallPlaces{{
    {false, 8, 5, 11, 0.1f, 2.6f, false},   // room 1
    {false, 8, -3, 3, 0.1f, 2.6f, false},   // room 2
    {false, -8, -3, 3, 0.1f, 2.6f, true},   // room 3
    {false, -8, -11, -5, 0.1f, 2.6f, true}, // room 4
    {true, -12, 1, 7, 0.1f, 2.6f, true},    // room 5
    {true, -4, 9, 15, 0.1f, 2.6f, false},   // room 6
}};

} // namespace layout
