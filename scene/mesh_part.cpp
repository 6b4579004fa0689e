#include "scene/mesh_part.h"

#include <cstdlib>

const char* const collisionPartName = "collision";

namespace {
const std::string cellPrefix = "cell";
}

std::string cellPartName(int cell) {
    return cellPrefix + std::to_string(cell);
}

int cellOfPart(const std::string& name) {
    if (name.size() <= cellPrefix.size() || name.compare(0, cellPrefix.size(), cellPrefix) != 0)
        return -1;
    char* end = nullptr;
    long cell = std::strtol(name.c_str() + cellPrefix.size(), &end, 10);
    return (*end == '\0' && cell >= 0 && cell < 1000) ? int(cell) : -1;
}

std::vector<MeshPart> drawnRuns(const std::vector<MeshPart>& parts, std::size_t indexCount,
                                const std::function<bool(const MeshPart&)>& shown) {
    if (parts.empty())
        return {{"", 0, indexCount}};
    std::vector<MeshPart> runs;
    for (const MeshPart& part : parts) {
        if (part.name == collisionPartName || part.indexCount == 0 || (shown && !shown(part)))
            continue;
        if (!runs.empty() && runs.back().firstIndex + runs.back().indexCount == part.firstIndex)
            runs.back().indexCount += part.indexCount;
        else
            runs.push_back({"", part.firstIndex, part.indexCount});
    }
    return runs;
}
