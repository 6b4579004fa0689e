#include "game/best_times.h"

#include <cstdio>

namespace {

std::optional<Milliseconds> faster(std::optional<Milliseconds> best, Milliseconds time) {
    if (!isKeptTime(time) || (best && *best <= time))
        return best;
    return time;
}

} // namespace

bool operator==(const BestTimes& a, const BestTimes& b) {
    return a.total == b.total && a.rooms == b.rooms;
}

bool operator!=(const BestTimes& a, const BestTimes& b) {
    return !(a == b);
}

bool isKeptTime(Milliseconds time) {
    return time >= 0 && time <= longestKeptTime;
}

BestTimes mergeRun(const BestTimes& best, const RunTimes& run) {
    BestTimes merged;
    merged.total = faster(best.total, run.total);
    for (int room = 0; room < roomCount; ++room)
        merged.rooms[room] = faster(best.rooms[room], run.rooms[room]);
    return merged;
}

std::string formatRunTime(Milliseconds time) {
    if (time < 0)
        time = 0;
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
