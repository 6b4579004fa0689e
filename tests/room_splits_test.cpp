// Splits: each room's time against its best, as its door opens, for a few seconds; and the won
// ending's line of every room's time.
#include "app/room_splits.h"

#include <gtest/gtest.h>

namespace {

TEST(RoomSplits, TheDifferenceIsWhatTheTwoShownTimesDiffer) {
    struct Case {
        Milliseconds time, best;
        const char* shown;
    };
    for (const Case& c : {
             Case{16400, 17600, "-1.2"},
             Case{17650, 17600, "+0.0"}, // both show 0:17.6
             Case{17699, 17500, "+0.1"}, // 0:17.6 against 0:17.5, though 199 ms apart
             Case{27600, 15000, "+12.6"},
             Case{80000, 17500, "+1:02.5"},
             Case{15000, 80000, "-1:05.0"},
         })
        EXPECT_EQ(formatSplitDifference(c.time, c.best), c.shown) << c.time << " against " << c.best;
}

TEST(RoomSplits, ADoorOpeningShowsItsRoomForThreeSeconds) {
    BestTimes best;
    best.rooms[1] = 17600; // room 2's; room 3 has none yet
    RoomSplits splits(best);
    EXPECT_EQ(splits.line(0), "");
    splits.doorOpened(2, 16400, 1000);
    EXPECT_EQ(splits.line(1000), "Room 2 0:16.4  -1.2");
    EXPECT_EQ(splits.line(1000 + splitShownSteps - 1), "Room 2 0:16.4  -1.2");
    EXPECT_EQ(splits.line(1000 + splitShownSteps), "");
    // The next door's split takes the line at once.
    splits.doorOpened(3, 21000, 1100);
    EXPECT_EQ(splits.line(1100), "Room 3 0:21.0");
    EXPECT_EQ(splits.line(1100 + splitShownSteps), "");
}

TEST(RoomSplits, TheEndingLinesUpEveryRoom) {
    RunTimes run;
    run.rooms = {15000, 16400, 12100, 20000, 18250, 69900};
    EXPECT_EQ(roomTimesLine(run), "Rooms 0:15.0 0:16.4 0:12.1 0:20.0 0:18.2 1:09.9");
}

} // namespace
