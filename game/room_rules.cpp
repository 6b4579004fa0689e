#include "game/room_rules.h"
#include "game/distance.h"

#include <string>

std::string countdownStatus(int room, double remainingSeconds) {
    return "remaining time in Room" + std::to_string(room) + " " +
           std::to_string(static_cast<int>(remainingSeconds)) + "s ";
}

std::string countUpStatus(int room, double secondsInRoom) {
    return "time in Room" + std::to_string(room) + " " + std::to_string(static_cast<int>(secondsInRoom)) + "s ";
}

double roomSeconds(int room, CountdownKind clock) {
    double standard = roomDurationSeconds[std::size_t(room - 1)];
    return clock == CountdownKind::relaxed ? standard * 2.0 : standard;
}

double starSeconds(double standardBonus, CountdownKind clock) {
    if (clock == CountdownKind::off)
        return 0.0;
    return clock == CountdownKind::relaxed ? standardBonus * 2.0 : standardBonus;
}

RoomRules rulesFor(CountdownKind clock) {
    RoomRules rules;
    rules.clock = clock;
    rules.roomOneBudgetSeconds = roomSeconds(1, clock);
    rules.hud.status = clock == CountdownKind::off ? countUpStatus(1, 0) : countdownStatus(1, roomSeconds(1, clock));
    return rules;
}

namespace {

// Room 1's hints by time spent in the room; past the last band the lines stay as they are.
struct HintBand {
    double secondsIntoRoom;
    const char* line1;
    const char* line2;
};

constexpr HintBand roomOneHints[] = {
    {10, "Trigger the corner cube with E", "from a short Distance"},
    {20, "if you're not able to solve the riddle,", "have a look at the 7up can"},
    {30, "stars give you extra time...", ""},
    {50, "you can open a door by hitting E+R ", "while facing it"},
};

double nowMs(const TickClock& clock) {
    return static_cast<double>(clock());
}

void loseGame(RoomRules& rules) {
    rules.hud.status = "GAME OVER";
    rules.gameOver = true;
}

// A room's countdown begins with its full length the first time the room is seen, provided
// the room before it has had its own start.
void startCountdownIfNew(RoomRules& rules, int room, const TickClock& clock) {
    if (rules.roomsStarted != room - 2)
        return;
    rules.countdownEndMs = roomSeconds(room, rules.clock) * 1000.0 + nowMs(clock);
    ++rules.roomsStarted;
}

// Recomputes the remaining time and grants the room's star once. The loss tests look at the
// previous step's remaining time, and the bonus comes after the recomputation, so both show a
// step late. Returns false when the room has been lost.
bool advanceCountdown(RoomRules& rules, int room, bool starCollected, double starTimeBonus,
                      const TickClock& clock) {
    double now = nowMs(clock);
    bool losable = rules.clock != CountdownKind::off; // without a countdown, the time only counts up
    if (starCollected) {
        if (rules.remainingSeconds <= 0 && losable)
            return false;
        rules.remainingSeconds = (rules.countdownEndMs - now) / 1000.0;
        if (rules.starBonusRoom < room) {
            starTimeBonus = starSeconds(starTimeBonus, rules.clock);
            rules.countdownEndMs += starTimeBonus * 1000.0;
            rules.starBonusRoom = room;
            if (room == 1)
                rules.roomOneBudgetSeconds += starTimeBonus;
        }
    } else {
        if (rules.remainingSeconds < 0 && losable)
            return false;
        rules.remainingSeconds = (rules.countdownEndMs - now) / 1000.0;
    }
    return true;
}

void showRoomOneHints(RoomRules& rules) {
    double budget = rules.roomOneBudgetSeconds;
    for (const HintBand& band : roomOneHints) {
        if (rules.remainingSeconds > budget - band.secondsIntoRoom) {
            rules.hud.hint1 = band.line1;
            rules.hud.hint2 = band.line2;
            return;
        }
    }
}

void runRoom(RoomRules& rules, int room, const RoomInputs& inputs, const TickClock& clock) {
    if (room >= 2) {
        if (room == 2) {
            rules.hud.hint1.clear();
            rules.hud.hint2.clear();
        }
        startCountdownIfNew(rules, room, clock);
    }
    std::size_t index = std::size_t(room - 1);
    if (!advanceCountdown(rules, room, inputs.starCollected[index], inputs.starTimeBonus[index], clock)) {
        loseGame(rules);
        return;
    }
    if (rules.clock == CountdownKind::off)
        rules.hud.status = countUpStatus(room, roomSeconds(room, rules.clock) - rules.remainingSeconds);
    else
        rules.hud.status = countdownStatus(room, rules.remainingSeconds);
    if (room == 1)
        showRoomOneHints(rules);
}

void runWon(RoomRules& rules, const glm::vec3& cameraPosition) {
    rules.hud.status = "Gewonnen!";
    if (distanceBetween(cameraPosition, exitPoint) < exitRadius)
        rules.exitReached = true;
}

} // namespace

int currentRoom(const std::array<bool, roomCount>& doorOpen) {
    for (int door = 0; door < roomCount; ++door)
        if (!doorOpen[door])
            return door + 1;
    return roomCount + 1;
}

void startRoomRules(RoomRules& rules, const TickClock& clock) {
    rules.countdownEndMs = roomSeconds(1, rules.clock) * 1000.0 + double(clock());
}

void applyRoomRules(RoomRules& rules, const RoomInputs& inputs, const TickClock& clock) {
    int room = currentRoom(inputs.doorOpen);
    if (room > roomCount)
        runWon(rules, inputs.cameraPosition);
    else
        runRoom(rules, room, inputs, clock);
}
