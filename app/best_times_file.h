#pragma once
// The player's best times on disk, a small TOML file in milliseconds. A file the game cannot use
// is never overwritten: it is kept aside before a new one is written, so nothing is lost.
#include "game/best_times.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A best-times file larger than this is not read (and is kept aside like a broken one).
constexpr std::size_t maxBestTimesFileBytes = 64 * 1024;

struct BestTimesRead {
    BestTimes best;          // nothing when there is no usable file
    bool unusable = false;   // a file is there, but it does not parse, holds what it should not or cannot be read
    std::vector<std::string> messages; // one line each, for standard error
};

// Reads the best times at `path`; a missing file is silent and holds no best times. An unusable
// file is left as it is, with one message line.
BestTimesRead readBestTimesFile(const std::string& path);

struct RecordedRun {
    BestTimes previous; // before this run: what the ending line compares with
    BestTimes best;     // after it, as written
    bool kept = true;   // false: this run's times could not be kept (nowhere to keep them, or a write failed)
    std::vector<std::string> messages; // one line each, for standard error
};

// Takes a won run into the file at `path`: reads it, keeps an unusable one aside as
// `<path>.broken` (`.broken.2` and on when that is taken), and when the run beats a best, writes
// the new bests whole (see writeFileWhole), making the directories it needs; a link at `path` is
// written through. What fails is said in the messages and leaves the old file; the caller plays
// on. `beforeRename` is for tests.
RecordedRun recordRun(const std::string& path, const RunTimes& run,
                      const std::function<void()>& beforeRename = {});

// Where the best times of runs on `clock` are kept: the standard clock's at `path` itself, the
// others' beside it ("best-times-relaxed.toml"), so a relaxed run never is a standard best.
std::string bestTimesPathFor(const std::string& path, CountdownKind clock);

// The file's text for `best`.
std::string bestTimesText(const BestTimes& best);
