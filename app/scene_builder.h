#pragma once
// Builds everything the game draws and simulates, once, in the order the pieces depend on each
// other: programs, textures, mesh templates, the level, then its physics. It sits in app/
// because it is the one place that knows every layer below.
#include <memory>

struct Level;
class PhysicsWorld;
class StartUpReading;

// Takes the images and models from `reading` (the opening picture already taken), then stops it.
std::unique_ptr<Level> buildLevel(StartUpReading& reading);
// Reads every file on the spot.
std::unique_ptr<Level> buildLevel();
// The world with a body for every solid object of the level and the player at the start.
std::unique_ptr<PhysicsWorld> buildPhysics(const Level& level);
