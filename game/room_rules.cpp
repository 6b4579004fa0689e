#include "game/rooms.h"
#include "platform/globals.h"
#include "platform/platform.h"
#include "game/distance.h"
#include "platform/hud_state.h"

#include <string>

double roomDurationSeconds[roomCount] = {60, 50, 140, 120, 160, 80};
double remainingSeconds = 0;
int roomsStarted = 0;
int starBonusRoom = 0;

const glm::vec3 exitPoint(-15.31f, 0.71f, 15.3f);

void resetRoomRules() {
    remainingSeconds = 0;
    roomsStarted = 0;
    starBonusRoom = 0;
    countdownEndMs = 0;
    gameStarted = false;
    gameOver = false;
    exitReached = false;
    hudStatusText.clear();
    hudHintText1.clear();
    hudHintText2.clear();
}

namespace {

// Room 1's hints by time spent in the room; past the last band the lines stay as they are.
struct HintBand {
    double secondsIntoRoom;
    const char* line1;
    const char* line2;
};

const HintBand roomOneHints[] = {
    {10, "Trigger the corner cube with E", "from a short Distance"},
    {20, "if you're not able to solve the riddle,", "have a look at the 7up can"},
    {30, "stars give you extra time...", ""},
    {50, "you can open a door by hitting E+R ", "while facing it"},
};

double nowMs() {
    return static_cast<double>(tickMilliseconds());
}

void loseGame() {
    hudStatusText = "GAME OVER";
    gameOver = true;
}

// A room's countdown begins with its full length the first time the room is seen, provided
// the room before it has had its own start.
void startCountdownIfNew(int room) {
    if (roomsStarted != room - 2)
        return;
    countdownEndMs = roomDurationSeconds[room - 1] * 1000.0 + nowMs();
    ++roomsStarted;
}

// Recomputes the remaining time and grants the room's star once. The loss tests look at the
// previous step's remaining time, and the bonus comes after the recomputation, so both show a
// step late. Returns false when the room has been lost.
bool advanceCountdown(int room, bool starCollected, double starTimeBonus) {
    double now = nowMs();
    if (starCollected) {
        if (remainingSeconds <= 0)
            return false;
        remainingSeconds = (countdownEndMs - now) / 1000.0;
        if (starBonusRoom < room) {
            countdownEndMs += starTimeBonus * 1000.0;
            starBonusRoom = room;
            // Room 1's budget grows too, so its hint bands keep counting time spent in the room.
            if (room == 1)
                roomDurationSeconds[0] += starTimeBonus;
        }
    } else {
        if (remainingSeconds < 0)
            return false;
        remainingSeconds = (countdownEndMs - now) / 1000.0;
    }
    return true;
}

void showRoomOneHints() {
    double budget = roomDurationSeconds[0];
    for (const HintBand& band : roomOneHints) {
        if (remainingSeconds > budget - band.secondsIntoRoom) {
            hudHintText1 = band.line1;
            hudHintText2 = band.line2;
            return;
        }
    }
}

std::string countdownStatus(int room) {
    return "remaining time in Room" + std::to_string(room) + " " +
           std::to_string(static_cast<int>(remainingSeconds)) + "s ";
}

void runRoom(int room, const RoomInputs& inputs) {
    if (room >= 2) {
        if (room == 2) {
            hudHintText1.clear();
            hudHintText2.clear();
        }
        startCountdownIfNew(room);
    }
    if (!advanceCountdown(room, inputs.starCollected[room - 1], inputs.starTimeBonus[room - 1])) {
        loseGame();
        return;
    }
    hudStatusText = countdownStatus(room);
    if (room == 1)
        showRoomOneHints();
}

void runWon(const glm::vec3& cameraPosition) {
    hudStatusText = "Gewonnen!";
    if (distanceBetween(cameraPosition, exitPoint) < exitRadius)
        exitReached = true;
}

} // namespace

int currentRoom(const std::array<bool, roomCount>& doorOpen) {
    for (int door = 0; door < roomCount; ++door)
        if (!doorOpen[door])
            return door + 1;
    return roomCount + 1;
}

void applyRoomRules(const RoomInputs& inputs) {
    int room = currentRoom(inputs.doorOpen);
    if (room > roomCount)
        runWon(inputs.cameraPosition);
    else
        runRoom(room, inputs);
}
