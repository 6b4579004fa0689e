#include "render/cell_windows.h"

#include <algorithm>
#include <cmath>

namespace {

// The doorway is taken this much larger on every side than the hole in the wall.
constexpr float doorwayMargin = 0.02f;
constexpr float inFrontOfEye = 1e-4f;

std::array<glm::vec3, 4> cornersOf(const Doorway& doorway) {
    float from = doorway.from - doorwayMargin, to = doorway.to + doorwayMargin;
    float bottom = -doorwayMargin, top = doorHeight + doorwayMargin;
    auto at = [&](float along, float y) {
        return doorway.alongZ ? glm::vec3(doorway.plane, y, along) : glm::vec3(along, y, doorway.plane);
    };
    return {at(from, bottom), at(to, bottom), at(to, top), at(from, top)};
}

} // namespace

PixelRect doorwayOnWindow(const Doorway& doorway, const glm::mat4& viewProjection, int width, int height) {
    const PixelRect window{0, 0, width, height};
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (glm::vec3 corner : cornersOf(doorway)) {
        glm::vec4 clip = viewProjection * glm::vec4(corner, 1.0f);
        if (!(clip.w > inFrontOfEye))
            return window;
        glm::vec2 pixel((clip.x / clip.w * 0.5f + 0.5f) * float(width), (clip.y / clip.w * 0.5f + 0.5f) * float(height));
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    // Far outside the window the float bounds may not fit an int; the overlap keeps them in.
    lo = glm::clamp(lo, glm::vec2(-2.0f), glm::vec2(float(width) + 2.0f, float(height) + 2.0f));
    hi = glm::clamp(hi, glm::vec2(-2.0f), glm::vec2(float(width) + 2.0f, float(height) + 2.0f));
    PixelRect touched{int(std::floor(lo.x)) - 1, int(std::floor(lo.y)) - 1, int(std::ceil(hi.x)) + 1,
                      int(std::ceil(hi.y)) + 1};
    return overlapOf(touched, window);
}

CellWindows cellWindows(const CellSet& cameraCells, const DoorSet& doorOpen, const glm::mat4& viewProjection,
                        int width, int height) {
    CellWindows windows{};
    for (std::size_t cell = 0; cell < windows.size(); ++cell)
        if (cameraCells[cell])
            windows[cell] = {0, 0, width, height};
    std::array<PixelRect, visibilityDoorCount> doorways{};
    for (std::size_t door = 0; door < doorways.size(); ++door)
        if (doorOpen[door])
            doorways[door] = doorwayOnWindow(doorwayOf(levelDoors[door]), viewProjection, width, height);
    // The cells form a chain (door k joins cell k and cell k + 1), so a pass each way along it
    // carries every window from the camera's cells to the cells beyond.
    for (std::size_t door = 0; door < doorways.size(); ++door)
        if (!cameraCells[door + 1])
            windows[door + 1] = boundsOf(windows[door + 1], overlapOf(windows[door], doorways[door]));
    for (std::size_t door = doorways.size(); door-- > 0;)
        if (!cameraCells[door])
            windows[door] = boundsOf(windows[door], overlapOf(windows[door + 1], doorways[door]));
    return windows;
}
