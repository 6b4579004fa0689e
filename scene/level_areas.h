#pragma once
// The floor areas of the six rooms and of the corridor behind the last door, on x and z: the
// asset tool builds the level on them, and the renderer knows from them which room is where.
#include <array>

struct LevelArea {
    float x0, x1, z0, z1;
};

constexpr std::array<LevelArea, 6> roomAreas{{
    {4, 12, 0, 8},    // room 1
    {-4, 4, 0, 8},    // room 2
    {-4, 4, -8, 0},   // room 3
    {-12, -4, -8, 0}, // room 4
    {-12, -4, 0, 8},  // room 5
    {-12, -4, 8, 16}, // room 6
}};

// The corridor behind the last door, ending in the glowing plane at its west end.
constexpr LevelArea exitCorridorArea{-17, -12, 14, 16};
