#pragma once
// Splits: as each door opens, one line for a few seconds with the room's time and its difference
// to that room's best; on the won ending, a line of every room's time.
#include "game/best_times.h"

#include <cstdint>
#include <string>

// How long a room's split stays up, in fixed steps (three seconds).
constexpr std::uint64_t splitShownSteps = 180;

class RoomSplits {
  public:
    explicit RoomSplits(BestTimes best = {}) : best(std::move(best)) {}
    // Room `room` (1 to 6) took `time`; its door opened at step `step`.
    void doorOpened(int room, Milliseconds time, std::uint64_t step);
    // The line to show at step `step`: "Room 2 0:16.4  -1.2", or empty.
    std::string line(std::uint64_t step) const;

  private:
    BestTimes best;
    std::string shown;
    std::uint64_t shownUntilStep = 0;
};

// The difference to a best, in tenths cut as a stopwatch cuts them: "-1.2", "+0.3", "+1:02.5".
std::string formatSplitDifference(Milliseconds time, Milliseconds best);
// The won ending's second line: "Rooms 0:15.0 0:16.4 0:12.1 0:20.0 0:18.2 0:09.9".
std::string roomTimesLine(const RunTimes& run);
