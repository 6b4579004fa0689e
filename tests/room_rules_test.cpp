// The room rules over plain door and star flags, on a hand-set millisecond clock.
#include "game/room_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint64_t gameStartTick = 5000000;

const std::string cornerCube1 = "Trigger the corner cube with E";
const std::string cornerCube2 = "from a short Distance";
const std::string sodaCan1 = "if you're not able to solve the riddle,";
const std::string sodaCan2 = "have a look at the 7up can";
const std::string stars1 = "stars give you extra time...";
const std::string door1 = "you can open a door by hitting E+R ";
const std::string door2 = "while facing it";

TEST(RoomLengths, AreSixtyFiftyAndThenOneFortyOneTwentyOneSixtyEighty) {
    const std::array<double, roomCount> expected = {60, 50, 140, 120, 160, 80};
    EXPECT_EQ(roomDurationSeconds, expected);
    EXPECT_EQ(RoomRules().roomOneBudgetSeconds, 60) << "room 1's hints count from its full length";
}

class RoomRulesTest : public ::testing::Test {
  protected:
    void SetUp() override { startGame(); }

    // Fresh rule state, with room 1's clock started at gameStartTick as the main loop does.
    void startGame() {
        rules = RoomRules();
        tick = gameStartTick;
        startRoomRules(rules, clock);
        inputs = RoomInputs();
        inputs.starTimeBonus = {20, 20, 40, 30, 50, 30};
    }

    // One step of the rules, msIntoGame milliseconds after the game clock started.
    void stepAt(std::uint64_t msIntoGame) {
        tick = gameStartTick + msIntoGame;
        applyRoomRules(rules, inputs, clock);
    }

    void openDoors(int count) {
        for (int door = 0; door < count; ++door)
            inputs.doorOpen[door] = true;
    }

    static std::string roomStatus(int room, int seconds) {
        return "remaining time in Room" + std::to_string(room) + " " + std::to_string(seconds) + "s ";
    }

    RoomRules rules;
    std::uint64_t tick = gameStartTick; // the millisecond clock, set by hand
    TickClock clock = [this] { return tick; };
    RoomInputs inputs;
};

TEST(CurrentRoom, IsOnePastTheFirstClosedDoor) {
    struct Case {
        std::array<bool, roomCount> open;
        int room;
    };
    const Case cases[] = {
        {{false, false, false, false, false, false}, 1}, {{true, false, false, false, false, false}, 2},
        {{false, true, true, true, true, true}, 1}, // later doors do not count past a closed one
        {{true, true, true, false, true, false}, 4},     {{true, true, true, true, true, false}, 6},
        {{true, true, true, true, true, true}, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(currentRoom(c.open), c.room);
}

TEST_F(RoomRulesTest, FirstStepShowsRoomOneTimeAndCornerCubeHint) {
    struct Case {
        std::uint64_t msIntoGame;
        int shownSeconds;
    };
    for (const Case& c : {Case{0, 60}, Case{1, 59}, Case{17, 59}}) {
        SCOPED_TRACE(c.msIntoGame);
        startGame();
        stepAt(c.msIntoGame);
        EXPECT_EQ(rules.hud.status, roomStatus(1, c.shownSeconds));
        EXPECT_EQ(rules.hud.hint1, cornerCube1);
        EXPECT_EQ(rules.hud.hint2, cornerCube2);
        EXPECT_FALSE(rules.gameOver);
    }
}

TEST_F(RoomRulesTest, HintBandsChangeAfterTenTwentyAndThirtySeconds) {
    struct Case {
        std::uint64_t msIntoGame;
        std::string line1, line2;
    };
    const Case cases[] = {
        {9999, cornerCube1, cornerCube2},
        {10000, sodaCan1, sodaCan2},
        {19999, sodaCan1, sodaCan2},
        {20000, stars1, ""},
        {29999, stars1, ""},
        {30000, door1, door2},
        {49999, door1, door2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msIntoGame);
        stepAt(c.msIntoGame);
        EXPECT_EQ(rules.hud.hint1, c.line1);
        EXPECT_EQ(rules.hud.hint2, c.line2);
    }
}

TEST_F(RoomRulesTest, HintLinesAreLeftAloneFromFiftySecondsOn) {
    stepAt(49999);
    ASSERT_EQ(rules.hud.hint1, door1);
    rules.hud.hint1 = "left alone";
    rules.hud.hint2 = "also left alone";
    for (std::uint64_t ms : {50000, 55000, 59999}) {
        stepAt(ms);
        EXPECT_EQ(rules.hud.hint1, "left alone");
        EXPECT_EQ(rules.hud.hint2, "also left alone");
    }
}

TEST_F(RoomRulesTest, StarAtFortyFiveSecondsLeftShowsInTheNextStepWithoutMovingTheBand) {
    stepAt(14983);
    EXPECT_EQ(rules.hud.status, roomStatus(1, 45));
    inputs.starCollected[0] = true;
    stepAt(15000); // exactly 45 s left when the star is first seen
    EXPECT_EQ(rules.hud.status, roomStatus(1, 45)) << "the bonus shows from the next step on";
    // In this one step the budget is already raised and the remaining time not yet.
    EXPECT_EQ(rules.hud.hint1, door1);
    EXPECT_EQ(rules.starBonusRoom, 1);
    EXPECT_EQ(rules.roomOneBudgetSeconds, 80);
    double endAfterBonus = rules.countdownEndMs;
    EXPECT_EQ(endAfterBonus, double(gameStartTick) + 80000);

    stepAt(15017);
    EXPECT_EQ(rules.hud.status, roomStatus(1, 64));
    EXPECT_EQ(rules.hud.hint1, sodaCan1);
    EXPECT_EQ(rules.hud.hint2, sodaCan2);

    // The bands still count time spent in the room: 20 s in, the stars hint.
    stepAt(19999);
    EXPECT_EQ(rules.hud.hint1, sodaCan1);
    stepAt(20000);
    EXPECT_EQ(rules.hud.hint1, stars1);
    EXPECT_EQ(rules.countdownEndMs, endAfterBonus) << "the star is granted once";
    EXPECT_EQ(rules.roomOneBudgetSeconds, 80);
}

TEST_F(RoomRulesTest, OpeningDoorOneStartsRoomTwoWithItsFullTimeAndEmptyHints) {
    stepAt(30000);
    ASSERT_EQ(rules.hud.status, roomStatus(1, 30));
    openDoors(1);
    stepAt(30017);
    EXPECT_EQ(rules.hud.status, roomStatus(2, 50)) << "room 1's 30 s are dropped";
    EXPECT_EQ(rules.hud.hint1, "");
    EXPECT_EQ(rules.hud.hint2, "");
    EXPECT_EQ(rules.roomsStarted, 1);
    EXPECT_EQ(rules.countdownEndMs, double(gameStartTick) + 30017 + 50000);

    rules.hud.hint1 = "cleared every step";
    stepAt(30034);
    EXPECT_EQ(rules.hud.status, roomStatus(2, 49));
    EXPECT_EQ(rules.hud.hint1, "");
    EXPECT_EQ(rules.roomsStarted, 1) << "room 2 starts once";
}

TEST_F(RoomRulesTest, OnlyRoomTwoClearsTheHintLines) {
    stepAt(0);
    for (int room = 2; room <= roomCount; ++room) {
        SCOPED_TRACE(room);
        openDoors(room - 1);
        rules.hud.hint1 = "first";
        rules.hud.hint2 = "second";
        stepAt(1000 * room);
        const int fullLength[roomCount + 1] = {0, 0, 50, 140, 120, 160, 80};
        EXPECT_EQ(rules.hud.status, roomStatus(room, fullLength[room]));
        EXPECT_EQ(rules.hud.hint1, room == 2 ? "" : "first");
        EXPECT_EQ(rules.hud.hint2, room == 2 ? "" : "second");
    }
}

TEST_F(RoomRulesTest, RoomIsLostOneStepAfterBelowZeroWithoutStarAndAtZeroWithIt) {
    struct Case {
        const char* name;
        int room;
        bool starCollected;
        std::uint64_t countdownEndsAtMs;
        std::size_t losingStep;
    };
    // The star is collected half a second in (room 1's then adds its 20 s); room 3 is entered
    // through room 2 at 1 s and 2 s, and its star is granted only once it is current.
    const Case cases[] = {
        {"room 1 without star", 1, false, 60000, 3},
        {"room 1 with star", 1, true, 80000, 2},
        {"room 3 without star", 3, false, 2000 + 140000, 3},
        {"room 3 with star", 3, true, 2000 + 140000 + 40000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startGame();
        stepAt(0);
        inputs.starCollected[c.room - 1] = c.starCollected;
        stepAt(500);
        for (int door = 1; door < c.room; ++door) {
            openDoors(door);
            stepAt(1000 * door);
        }
        const std::uint64_t end = c.countdownEndsAtMs;
        const std::vector<std::uint64_t> steps = {end - 17, end, end + 1, end + 17, end + 34};
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(i);
            stepAt(steps[i]);
            if (i < c.losingStep) {
                EXPECT_FALSE(rules.gameOver);
                EXPECT_EQ(rules.hud.status, roomStatus(c.room, 0));
            } else {
                EXPECT_TRUE(rules.gameOver);
                EXPECT_EQ(rules.hud.status, "GAME OVER");
            }
        }
    }
}

// Room 1's star raises only the game it was collected in: the next game's room 1 lasts 60 s again
// and its hints count from 60.
TEST_F(RoomRulesTest, RoomOnesStarDoesNotCarryIntoTheNextGame) {
    stepAt(0);
    inputs.starCollected[0] = true;
    stepAt(500);
    ASSERT_EQ(rules.roomOneBudgetSeconds, 80);
    startGame();
    stepAt(0);
    stepAt(5000);
    EXPECT_EQ(rules.hud.status, roomStatus(1, 55));
    EXPECT_EQ(rules.hud.hint1, cornerCube1);
    stepAt(15000);
    EXPECT_EQ(rules.hud.hint1, sodaCan1);
    stepAt(60017);
    stepAt(60034);
    EXPECT_TRUE(rules.gameOver);
}

TEST_F(RoomRulesTest, LaterRoomsStarIsGrantedOnlyInThatRoom) {
    inputs.starCollected[2] = true; // star 3, collected while still in room 1
    stepAt(0);
    stepAt(10000);
    EXPECT_EQ(rules.hud.status, roomStatus(1, 50));
    EXPECT_EQ(rules.starBonusRoom, 0);
    inputs.starCollected[0] = true; // room 1's own star still counts afterwards
    stepAt(12000);
    stepAt(13000);
    EXPECT_EQ(rules.hud.status, roomStatus(1, 67));
    EXPECT_EQ(rules.starBonusRoom, 1);
    openDoors(1);
    stepAt(20000);
    stepAt(21000);
    EXPECT_EQ(rules.hud.status, roomStatus(2, 49));
    EXPECT_EQ(rules.starBonusRoom, 1);

    openDoors(2);
    stepAt(30000);
    EXPECT_EQ(rules.hud.status, roomStatus(3, 140));
    EXPECT_EQ(rules.starBonusRoom, 3);
    stepAt(30017);
    EXPECT_EQ(rules.hud.status, roomStatus(3, 179));
    EXPECT_EQ(rules.roomOneBudgetSeconds, 80) << "only room 1's star raises room 1's budget";
}

TEST_F(RoomRulesTest, RoomDoesNotStartWhenItsPredecessorNeverStarted) {
    openDoors(2); // rooms 2 and 3 at once: room 2's countdown never ran
    stepAt(10000);
    EXPECT_EQ(rules.roomsStarted, 0);
    EXPECT_EQ(rules.hud.status, roomStatus(3, 50)) << "room 1's countdown keeps running";
}

TEST_F(RoomRulesTest, WonShowsGewonnenAndCannotBeLost) {
    stepAt(0);
    openDoors(roomCount);
    rules.hud.hint1 = "kept";
    rules.remainingSeconds = -5; // would be a loss in any room
    for (std::uint64_t ms : {1000, 60000, 600000}) {
        stepAt(ms);
        EXPECT_EQ(rules.hud.status, "Gewonnen!");
        EXPECT_EQ(rules.hud.hint1, "kept");
        EXPECT_FALSE(rules.gameOver);
        EXPECT_FALSE(rules.exitReached);
    }
}

TEST_F(RoomRulesTest, ExitEndsTheWonGameOnlyCloserThanOne) {
    struct Case {
        glm::vec3 camera;
        bool doorsAllOpen;
        bool ends;
    };
    // 0.71 - 1 is exact in floats, so that camera stands exactly 1.0 from the exit point.
    const Case cases[] = {
        {{-15.31f, 0.71f - 1.0f, 15.3f}, true, false}, {{-15.31f, 0.71f - 0.999f, 15.3f}, true, true},
        {{-15.31f, 0.71f, 15.3f}, true, true},         {{-13.31f, 0.71f, 15.3f}, true, false},
        {{-15.31f, 0.71f, 15.3f}, false, false}, // at the exit point but door 6 still closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.camera.x << ", " << c.camera.y << ", " << c.camera.z);
        startGame();
        openDoors(c.doorsAllOpen ? roomCount : roomCount - 1);
        inputs.cameraPosition = c.camera;
        stepAt(1000);
        EXPECT_EQ(rules.exitReached, c.ends);
    }
}

} // namespace
