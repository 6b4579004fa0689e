// The window through which a room beyond open doors can be seen: every sight line from the eye
// that passes the doorways on the way lands inside it, and it is no larger than the doorways.
#include "render/cell_windows.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int width = 800, height = 600;

glm::mat4 viewProjectionFrom(glm::vec3 eye, glm::vec3 target) {
    return glm::perspective(glm::radians(45.0f), 4.0f / 3.0f, 0.1f, 100.0f) *
           glm::lookAt(eye, target, glm::vec3(0, 1, 0));
}

bool inside(const PixelRect& rect, glm::ivec2 pixel) {
    return pixel.x >= rect.x0 && pixel.x < rect.x1 && pixel.y >= rect.y0 && pixel.y < rect.y1;
}

// Whether the segment from the eye to the point passes the doorway's opening.
bool passes(const Doorway& doorway, glm::vec3 eye, glm::vec3 point) {
    int across = doorway.alongZ ? 0 : 2, along = doorway.alongZ ? 2 : 0;
    float t = (doorway.plane - eye[across]) / (point[across] - eye[across]);
    if (!(t > 0.0f && t < 1.0f))
        return false;
    glm::vec3 crossing = eye + (point - eye) * t;
    return crossing[along] >= doorway.from && crossing[along] <= doorway.to && crossing.y >= 0.0f &&
           crossing.y <= doorHeight;
}

// Door k joins cell k and cell k + 1: the doors between two cells of the chain.
bool seenThroughDoorways(int fromCell, int toCell, glm::vec3 eye, glm::vec3 point) {
    for (int door = std::min(fromCell, toCell); door < std::max(fromCell, toCell); ++door)
        if (!passes(doorwayOf(levelDoors[std::size_t(door)]), eye, point))
            return false;
    return true;
}

LevelArea areaOf(int cell) {
    return cell < 6 ? roomAreas[std::size_t(cell)] : exitCorridorArea;
}

} // namespace

// Points filling each room beyond the camera's, at a 0.1 grid: where the sight line from the eye
// passes every doorway on the way, the point's pixel is in that room's window.
TEST(CellWindows, EverySightLineThroughTheDoorwaysLandsInTheWindow) {
    struct Case {
        std::string name;
        int cameraCell;
        glm::vec3 eye, target;
    };
    const Case cases[] = {
        {"room 1 towards door 1", 0, {8, 1.5f, 6}, {4, 1.3f, 7}},
        {"room 1 through doors 1 and 2", 0, {10, 1.6f, 7.2f}, {0, 1.0f, 3}},
        {"room 2 towards door 2", 1, {2, 1.6f, 6}, {1, 1.3f, 0}},
        {"room 4 towards door 4", 3, {-8, 1.5f, -4}, {-11, 1.3f, 0}},
        {"room 5 up towards door 5", 4, {-6, 0.5f, 3}, {-7, 2.5f, 8}},
        {"room 6 towards the corridor", 5, {-6, 1.5f, 14}, {-12, 1.3f, 15}},
    };
    DoorSet allOpen;
    allOpen.fill(true);
    for (const Case& c : cases) {
        CellSet cameraCells{};
        cameraCells[std::size_t(c.cameraCell)] = true;
        glm::mat4 viewProjection = viewProjectionFrom(c.eye, c.target);
        CellWindows windows = cellWindows(cameraCells, allOpen, viewProjection, width, height);
        EXPECT_EQ(windows[std::size_t(c.cameraCell)].area(), width * height) << c.name;
        int pointsSeen = 0, windowsCut = 0, outside = 0;
        std::string firstOutside;
        for (int cell = 0; cell < visibilityCellCount; ++cell) {
            if (cell == c.cameraCell)
                continue;
            const PixelRect& window = windows[std::size_t(cell)];
            windowsCut += window.area() < width * height;
            LevelArea area = areaOf(cell);
            for (float x = area.x0; x <= area.x1; x += 0.1f)
                for (float z = area.z0; z <= area.z1; z += 0.1f)
                    for (float y = 0.0f; y <= 3.0f; y += 0.25f) {
                        glm::vec3 point(x, y, z);
                        if (!seenThroughDoorways(c.cameraCell, cell, c.eye, point))
                            continue;
                        glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
                        glm::vec3 ndc = glm::vec3(clip) / clip.w;
                        if (clip.w <= 0.0f || glm::any(glm::greaterThan(glm::abs(ndc), glm::vec3(1.0f))))
                            continue; // not on the window at all
                        glm::ivec2 pixel(int((ndc.x * 0.5f + 0.5f) * width), int((ndc.y * 0.5f + 0.5f) * height));
                        ++pointsSeen;
                        if (!inside(window, pixel) && outside++ == 0)
                            firstOutside = "cell " + std::to_string(cell) + " point " + std::to_string(x) + ", " +
                                           std::to_string(y) + ", " + std::to_string(z);
                    }
        }
        EXPECT_EQ(outside, 0) << c.name << ", first: " << firstOutside;
        EXPECT_GT(pointsSeen, 100) << c.name; // the view does look into the rooms beyond
        EXPECT_GT(windowsCut, 0) << c.name;   // and something is saved
    }
}

// The doorway's own outline bounds its window; a doorway behind the eye gives the whole window,
// one beside the view none, and a closed door closes everything beyond it.
TEST(CellWindows, DoorwaysBoundTheWindowsBeyondThem) {
    const Doorway door1 = doorwayOf(levelDoors[0]);
    const PixelRect whole{0, 0, width, height};

    PixelRect ahead = doorwayOnWindow(door1, viewProjectionFrom({8, 1.5f, 6}, {4, 1.3f, 7}), width, height);
    EXPECT_FALSE(ahead.empty());
    EXPECT_LT(ahead.area(), whole.area() / 2);

    PixelRect behind = doorwayOnWindow(door1, viewProjectionFrom({4.5f, 1.5f, 7}, {12, 1.5f, 7}), width, height);
    EXPECT_EQ(behind.area(), whole.area()); // partly behind the eye: no bounds can be trusted

    PixelRect beside = doorwayOnWindow(door1, viewProjectionFrom({10, 1.5f, 7.5f}, {6, 1.5f, 0}), width, height);
    EXPECT_TRUE(beside.empty());

    CellSet inRoom1{};
    inRoom1[0] = true;
    DoorSet onlySecondOpen{};
    onlySecondOpen[1] = true;
    CellWindows closedFirst =
        cellWindows(inRoom1, onlySecondOpen, viewProjectionFrom({8, 1.5f, 6}, {4, 1.3f, 7}), width, height);
    for (int cell = 1; cell < visibilityCellCount; ++cell)
        EXPECT_TRUE(closedFirst[std::size_t(cell)].empty()) << "cell " << cell;

    // Standing in a doorway the camera is in both rooms: both get the whole window.
    CellSet inDoorway{};
    inDoorway[0] = inDoorway[1] = true;
    DoorSet allOpen;
    allOpen.fill(true);
    CellWindows fromDoorway =
        cellWindows(inDoorway, allOpen, viewProjectionFrom({4, 1.5f, 7}, {0, 1.5f, 7}), width, height);
    EXPECT_EQ(fromDoorway[0].area(), whole.area());
    EXPECT_EQ(fromDoorway[1].area(), whole.area());
}
