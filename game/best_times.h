#pragma once
// The times of a won run and the best ones kept, as plain values: taking a run in, and the line
// the won ending shows.
#include "game/room_rules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

using Milliseconds = std::int64_t;

// No time longer than this is kept (a thousand hours): a larger one is a fault, not a run.
constexpr Milliseconds longestKeptTime = Milliseconds(1000) * 3600 * 1000;

// A won run: from Enter to the exit, and the time spent in each room.
struct RunTimes {
    Milliseconds total = 0;
    std::array<Milliseconds, roomCount> rooms{};
    std::string recording; // the file name its recording is kept under, when it is kept
};

// Each best on its own: the best room 3 may come from another run than the best total.
struct BestTimes {
    std::optional<Milliseconds> total;
    std::array<std::optional<Milliseconds>, roomCount> rooms{};
    std::string totalRun; // the recording of the run that made the total, beside the file; or none
};

// Whether a recording's name can stand in the best-times file: a plain file name of letters,
// digits, '.', '-' and '_', not starting with '.', at most 64 bytes.
bool isRunFileName(const std::string& name);

bool operator==(const BestTimes& a, const BestTimes& b);
bool operator!=(const BestTimes& a, const BestTimes& b);

// Whether a time can be kept: 0 to longestKeptTime.
bool isKeptTime(Milliseconds time);

// `best` with every time of `run` that beats it; a time that cannot be kept is left out.
BestTimes mergeRun(const BestTimes& best, const RunTimes& run);

// Minutes, seconds and tenths, "1:45.2"; the tenths are cut, as a stopwatch shows them.
std::string formatRunTime(Milliseconds time);

// The won ending's line, against the best total before this run:
// "Your time 1:42.0, best 1:45.2, a new best!" when faster, "Your time 1:45.2, best 1:42.0"
// when not (an equal time is no new best), and "Your time 1:45.2, a new best!" for the first.
// A new best that could not be kept says so: "Your time 1:42.0, best 1:45.2, a new best, not kept".
// Another kind of clock than the standard one is named after the time ("Your time 3:02.4 on the
// relaxed clock, ..."), its best being kept apart.
std::string endingTimeLine(Milliseconds runTotal, std::optional<Milliseconds> previousBest, bool kept = true,
                           CountdownKind clock = CountdownKind::standard);
