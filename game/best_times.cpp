#include "game/best_times.h"

#include <cctype>
#include <cstdio>

namespace {

std::optional<Milliseconds> faster(std::optional<Milliseconds> best, Milliseconds time) {
    if (!isKeptTime(time) || (best && *best <= time))
        return best;
    return time;
}

} // namespace

bool operator==(const BestTimes& a, const BestTimes& b) {
    return a.total == b.total && a.rooms == b.rooms && a.totalRun == b.totalRun;
}

bool operator!=(const BestTimes& a, const BestTimes& b) {
    return !(a == b);
}

bool isRunFileName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name[0] == '.')
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            return false;
    return true;
}

bool isKeptTime(Milliseconds time) {
    return time >= 0 && time <= longestKeptTime;
}

BestTimes mergeRun(const BestTimes& best, const RunTimes& run) {
    BestTimes merged;
    merged.total = faster(best.total, run.total);
    // The recording goes with the total it made.
    merged.totalRun = merged.total == best.total ? best.totalRun : run.recording;
    for (int room = 0; room < roomCount; ++room)
        merged.rooms[room] = faster(best.rooms[room], run.rooms[room]);
    return merged;
}

std::string formatRunTime(Milliseconds time) {
    if (time < 0)
        time = 0;
    // Whole division cuts instead of rounding: 105290 ms is 1052 tenths, so 1052 / 600 = 1 minute,
    // 105 % 60 = 45 seconds and 2 tenths, "1:45.2".
    long long tenths = time / 100;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%lld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

std::string endingTimeLine(Milliseconds runTotal, std::optional<Milliseconds> previousBest, bool kept,
                           CountdownKind clock) {
    std::string line = "Your time " + formatRunTime(runTotal);
    if (clock == CountdownKind::relaxed)
        line += " on the relaxed clock";
    else if (clock == CountdownKind::off)
        line += " without a countdown";
    if (previousBest)
        line += ", best " + formatRunTime(*previousBest);
    if (!previousBest || runTotal < *previousBest)
        line += kept ? ", a new best!" : ", a new best, not kept";
    return line;
}
