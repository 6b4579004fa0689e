#include "app/room_splits.h"

namespace {

Milliseconds tenths(Milliseconds time) {
    return time / 100;
}

} // namespace

std::string formatSplitDifference(Milliseconds time, Milliseconds best) {
    // Each time is cut to the tenth it shows, so the difference is what the two lines show.
    Milliseconds difference = (tenths(time) - tenths(best)) * 100;
    std::string sign = difference < 0 ? "-" : "+";
    Milliseconds size = difference < 0 ? -difference : difference;
    std::string text = formatRunTime(size);
    if (size < 60000)
        text = text.substr(text.find(':') + 1);
    if (text.size() > 1 && text[0] == '0' && text[1] != '.')
        text.erase(0, 1);
    return sign + text;
}

std::string roomTimesLine(const RunTimes& run) {
    std::string line = "Rooms";
    for (Milliseconds room : run.rooms)
        line += " " + formatRunTime(room);
    return line;
}

void RoomSplits::doorOpened(int room, Milliseconds time, std::uint64_t step) {
    if (room < 1 || room > roomCount)
        return;
    shown = "Room " + std::to_string(room) + " " + formatRunTime(time);
    if (const std::optional<Milliseconds>& roomBest = best.rooms[std::size_t(room - 1)])
        shown += "  " + formatSplitDifference(time, *roomBest);
    shownUntilStep = step + splitShownSteps;
}

std::string RoomSplits::line(std::uint64_t step) const {
    return step < shownUntilStep ? shown : std::string();
}
