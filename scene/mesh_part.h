#pragma once
// Named runs of a model's triangles, from the "o" lines of its file. The asset tool names the
// triangles only the physics needs ("collision") and, in the level shell, the triangles of each
// room, so the renderer can leave out what cannot be seen.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct MeshPart {
    std::string name;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
};

// Solid for the physics, never seen: inside a body or under its top.
inline constexpr char collisionPartName[] = "collision";

// "cell<k>": the triangles seen only from the renderer's cell k (a room or the corridor).
std::string cellPartName(int cell);
// The cell a part belongs to, or -1 for a part seen from anywhere.
int cellOfPart(const std::string& name);

// "riddle-backing<k>": the wall straight behind room k's riddle wall, which the renderer draws on
// its own, without what the riddle wall hides from the eye.
std::string riddleBackingPartName(int room);
// The room whose riddle wall a part lies behind, or -1 for any other part.
int roomOfRiddleBacking(const std::string& name);

// Runs of indices to draw, neighbours merged where `joinable` lets them (always without it): every
// part `shown` keeps, never a collision-only one. Each run has the name of its first part. Without
// parts, the whole index list.
std::vector<MeshPart> drawnRuns(const std::vector<MeshPart>& parts, std::size_t indexCount,
                                const std::function<bool(const MeshPart&)>& shown = nullptr,
                                const std::function<bool(const MeshPart&, const MeshPart&)>& joinable = nullptr);
