#include "scene/mesh_part.h"

#include <cstdlib>
#include <string_view>

namespace {
constexpr std::string_view cellPrefix = "cell";
constexpr std::string_view riddleBackingPrefix = "riddle-backing";

// The number after `prefix` in "<prefix><k>", or -1 where the name is not of that form.
int numberAfter(std::string_view prefix, const std::string& name) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const char* digits = name.c_str() + prefix.size();
    if (*digits < '0' || *digits > '9')
        return -1;
    char* end = nullptr;
    long number = std::strtol(digits, &end, 10);
    return (*end == '\0' && number < 1000) ? int(number) : -1;
}
} // namespace

std::string cellPartName(int cell) {
    return std::string(cellPrefix) + std::to_string(cell);
}

int cellOfPart(const std::string& name) {
    return numberAfter(cellPrefix, name);
}

std::string riddleBackingPartName(int room) {
    return std::string(riddleBackingPrefix) + std::to_string(room);
}

int roomOfRiddleBacking(const std::string& name) {
    return numberAfter(riddleBackingPrefix, name);
}

std::vector<MeshPart> drawnRuns(const std::vector<MeshPart>& parts, std::size_t indexCount,
                                const std::function<bool(const MeshPart&)>& shown,
                                const std::function<bool(const MeshPart&, const MeshPart&)>& joinable) {
    if (parts.empty())
        return {{"", 0, indexCount}};
    std::vector<MeshPart> runs;
    for (const MeshPart& part : parts) {
        // A skipped part leaves a gap in the indices, so the parts around it are not merged.
        if (part.name == collisionPartName || part.indexCount == 0 || (shown && !shown(part)))
            continue;
        // A run of 30 indices from 0 absorbs a part starting at 30. joinable sees the whole run so
        // far, under its first part's name.
        if (!runs.empty() && runs.back().firstIndex + runs.back().indexCount == part.firstIndex &&
            (!joinable || joinable(runs.back(), part)))
            runs.back().indexCount += part.indexCount;
        else
            runs.push_back(part);
    }
    return runs;
}
