// The kinds of clock a player may choose: relaxed doubles every room and star, off never loses and
// counts the room's time up; each over the same rules as the standard clock.
#include "game/room_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::uint64_t startTick = 1000000;

// One game on one kind of clock, stepped on a hand-set millisecond clock.
struct ClockedGame {
    explicit ClockedGame(CountdownKind kind) : rules(rulesFor(kind)) {
        inputs.starTimeBonus = {20, 20, 40, 30, 50, 30};
        startRoomRules(rules, clock);
    }
    void stepAt(double secondsIntoGame) {
        tick = startTick + std::uint64_t(secondsIntoGame * 1000.0);
        applyRoomRules(rules, inputs, clock);
    }
    RoomRules rules;
    RoomInputs inputs;
    std::uint64_t tick = startTick;
    TickClock clock = [this] { return tick; };
};

TEST(CountdownKinds, RelaxedDoublesEveryRoomAndOffNeedsNone) {
    for (int room = 1; room <= roomCount; ++room) {
        EXPECT_EQ(roomSeconds(room, CountdownKind::standard), roomDurationSeconds[std::size_t(room - 1)]);
        EXPECT_EQ(roomSeconds(room, CountdownKind::relaxed), 2 * roomDurationSeconds[std::size_t(room - 1)]);
    }
    EXPECT_EQ(starSeconds(20, CountdownKind::standard), 20);
    EXPECT_EQ(starSeconds(20, CountdownKind::relaxed), 40);
    EXPECT_EQ(rulesFor(CountdownKind::standard).hud.status, "remaining time in Room1 60s ");
    EXPECT_EQ(rulesFor(CountdownKind::relaxed).hud.status, "remaining time in Room1 120s ");
    EXPECT_EQ(rulesFor(CountdownKind::off).hud.status, "time in Room1 0s ");
}

TEST(CountdownKinds, RelaxedRoomOneLastsOneHundredTwentySecondsWhereStandardIsLostAtSixty) {
    ClockedGame standard(CountdownKind::standard), relaxed(CountdownKind::relaxed);
    for (double second = 0; second <= 90; second += 0.5) {
        standard.stepAt(second);
        relaxed.stepAt(second);
    }
    EXPECT_TRUE(standard.rules.gameOver);
    EXPECT_FALSE(relaxed.rules.gameOver);
    EXPECT_EQ(relaxed.rules.hud.status, "remaining time in Room1 30s ");
    for (double second = 90.5; second <= 121; second += 0.5)
        relaxed.stepAt(second);
    EXPECT_TRUE(relaxed.rules.gameOver) << "lost once its doubled time is up";
}

TEST(CountdownKinds, ARelaxedStarGrantsTwiceItsTime) {
    ClockedGame relaxed(CountdownKind::relaxed);
    relaxed.stepAt(10);
    relaxed.inputs.starCollected[0] = true;
    relaxed.stepAt(11);
    relaxed.stepAt(12);
    EXPECT_EQ(relaxed.rules.hud.status, "remaining time in Room1 148s ") << "120 - 12 + 2 x 20";
}

TEST(CountdownKinds, OffNeverLosesAndCountsEachRoomUp) {
    ClockedGame off(CountdownKind::off);
    for (double second = 0; second <= 1000; second += 0.5)
        off.stepAt(second);
    EXPECT_FALSE(off.rules.gameOver);
    EXPECT_EQ(off.rules.hud.status, "time in Room1 1000s ");
    EXPECT_EQ(off.rules.hud.hint1, "you can open a door by hitting E+R ") << "the hints still follow time spent";
    // A star grants nothing to count against; the next room counts from its own entry.
    off.inputs.starCollected[0] = true;
    off.stepAt(1001);
    off.inputs.doorOpen[0] = true;
    off.stepAt(1002);
    off.stepAt(1500);
    EXPECT_EQ(off.rules.hud.status, "time in Room2 498s ");
    EXPECT_FALSE(off.rules.gameOver);
}

} // namespace
