#pragma once
// The floor areas of the six rooms and of the corridor behind the last door, on x and z: the
// asset tool builds the level on them, and the renderer knows from them which room is where.
#include <array>
#include <glm/glm.hpp>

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

// Door k joins room k and room k + 1 (the last, room 6 and the corridor). Its panel turns about
// its hinge at `origin`: along z (in the plane x = origin.x, from z = origin.z - doorFar to
// origin.z - doorNear) or along x (in the plane z = origin.z, from x = origin.x + doorNear to
// origin.x + doorFar).
enum class DoorKind { AlongZ, AlongX };

struct LevelDoor {
    DoorKind kind;
    glm::vec3 origin;
};

// Doorways are taller than a door needs to be: the player's controller lifts the capsule by its
// step height (1.0) before every move, so its top reaches 0.71 + 0.75 + 1.0 = 2.46 above the
// floor, and a lower lintel stops the player in the doorway.
constexpr float doorHeight = 2.6f;
constexpr float doorNear = 0.25f;
constexpr float doorFar = 1.75f;

constexpr std::array<LevelDoor, 6> levelDoors{{
    {DoorKind::AlongZ, {4, 0, 8}},
    {DoorKind::AlongX, {0, 0, 0}},
    {DoorKind::AlongZ, {-4, 0, -4}},
    {DoorKind::AlongX, {-12, 0, 0}},
    {DoorKind::AlongX, {-8, 0, 8}},
    {DoorKind::AlongZ, {-12, 0, 16}},
}};

// The opening a door closes, in its wall's plane (x = `plane` for a wall along z, else
// z = `plane`): from `from` to `to` along the wall, and from the floor up to doorHeight. The
// rooms are closed everywhere else, so every sight line from one room into the next passes it.
struct Doorway {
    bool alongZ;
    float plane, from, to;
};

constexpr Doorway doorwayOf(const LevelDoor& door) {
    return door.kind == DoorKind::AlongZ
               ? Doorway{true, door.origin.x, door.origin.z - doorFar, door.origin.z - doorNear}
               : Doorway{false, door.origin.z, door.origin.x + doorNear, door.origin.x + doorFar};
}
