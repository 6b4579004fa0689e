#pragma once
// The room rules over plain values: the countdowns, hints, loss and win of one step.
#include <array>
#include <glm/glm.hpp>

constexpr int roomCount = 6;

// The exit point behind the last door; standing closer than exitRadius to it ends a won game.
extern const glm::vec3 exitPoint;
constexpr float exitRadius = 1.0f;

// What the rules read from the scene in one step.
struct RoomInputs {
    std::array<bool, roomCount> doorOpen{};
    std::array<bool, roomCount> starCollected{};
    std::array<double, roomCount> starTimeBonus{};
    glm::vec3 cameraPosition{0.0f};
};

// 1 + the index of the first closed door: 1 to 6, or roomCount + 1 once every door is open.
int currentRoom(const std::array<bool, roomCount>& doorOpen);

// One step of the rules: reads the millisecond clock, writes the room globals, the countdown
// end, the game-text lines and the end-of-game flags.
void applyRoomRules(const RoomInputs& inputs);

// Back to the state before the first step: no room started, no star bonus, no text, not ended.
// Programs that play more than one game in one process call it before each.
void resetRoomRules();
