#pragma once
// The room rules over plain values: the countdowns, hints, loss and win of one step.
#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/settings.h"
#include "render/frame_view.h"

constexpr int roomCount = 6;

// Each room's countdown, in seconds.
constexpr std::array<double, roomCount> roomDurationSeconds = {60, 50, 140, 120, 160, 80};

// The exit point behind the last door; standing closer than exitRadius to it ends a won game.
constexpr glm::vec3 exitPoint(-15.31f, 0.71f, 15.3f);
constexpr float exitRadius = 1.0f;

// A room's countdown, in seconds, on this kind of clock (doubled when relaxed).
double roomSeconds(int room, CountdownKind clock);
// What a star grants, on this kind of clock: doubled when relaxed, nothing when there is no countdown.
double starSeconds(double standardBonus, CountdownKind clock);

// What the rules read from the scene in one step.
struct RoomInputs {
    std::array<bool, roomCount> doorOpen{};
    std::array<bool, roomCount> starCollected{};
    std::array<double, roomCount> starTimeBonus{};
    glm::vec3 cameraPosition{0.0f};
};

// The rules' state through one game; a new value is a new game.
struct RoomRules {
    CountdownKind clock = CountdownKind::standard;
    double remainingSeconds = 0;
    int roomsStarted = 0;
    int starBonusRoom = 0;
    double countdownEndMs = 0;
    // Room 1's budget grows with its star, so its hint bands keep counting time spent in the room.
    double roomOneBudgetSeconds = roomDurationSeconds[0];
    bool gameOver = false;
    bool exitReached = false;
    HudLines hud;
};

// The monotonic millisecond tick the countdowns run on.
using TickClock = std::function<std::uint64_t()>;

// The status line of a room with this many seconds left.
std::string countdownStatus(int room, double remainingSeconds);
// The status line of a room without a countdown, this many seconds after it was entered.
std::string countUpStatus(int room, double secondsInRoom);

// A new game's rules on this kind of clock, with room 1's status line before the start.
RoomRules rulesFor(CountdownKind clock);

// 1 + the index of the first closed door: 1 to 6, or roomCount + 1 once every door is open.
int currentRoom(const std::array<bool, roomCount>& doorOpen);

// Room 1's countdown starts now.
void startRoomRules(RoomRules& rules, const TickClock& clock);

// One step of the rules: reads the clock, and updates the countdown, the game-text lines and
// the end of the game.
void applyRoomRules(RoomRules& rules, const RoomInputs& inputs, const TickClock& clock);
