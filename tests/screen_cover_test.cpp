// What solid boxes surely cover of the window: the part of a box in front of a surface, rows of
// boxes joined into longer ones, the largest covered rectangle and the rectangles drawn round it.
// And the step model, whose boxes the frame leaves out of the riddle walls and floors.
#include "render/screen_cover.h"
#include "scene/mesh_import.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <iterator>
#include <string>

namespace {

bool same(const Box& a, const Box& b) {
    return glm::all(glm::lessThan(glm::abs(a.lo - b.lo), glm::vec3(1e-6f))) &&
           glm::all(glm::lessThan(glm::abs(a.hi - b.hi), glm::vec3(1e-6f)));
}

std::string text(const Box& box) {
    auto v = [](glm::vec3 p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
    };
    return v(box.lo) + " - " + v(box.hi);
}

// A point is covered by a box when the straight line from the eye to it meets the box first.
bool rayMeetsBox(glm::vec3 eye, glm::vec3 point, const Box& box) {
    glm::vec3 direction = point - eye;
    float near = 0.0f, far = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-9f) {
            if (eye[axis] < box.lo[axis] || eye[axis] > box.hi[axis])
                return false;
            continue;
        }
        float t0 = (box.lo[axis] - eye[axis]) / direction[axis], t1 = (box.hi[axis] - eye[axis]) / direction[axis];
        near = std::max(near, std::min(t0, t1));
        far = std::min(far, std::max(t0, t1));
    }
    return near <= far;
}

} // namespace

// A floor slab below y = 0 and a wall slab at z 8 to 8.1, each with a step that reaches below the
// floor: the part kept is the one between the eye and the surface, and none where the eye is on
// the surface's far side or the step stands beyond it.
TEST(ScreenCover, PartInFrontOfASurfaceLiesBetweenItAndTheEye) {
    const Box floor{{0, -0.2f, 0}, {8, 0, 8}};
    const Box wall{{0, 0, 8}, {8, 3, 8.1f}};
    const Box step{{6, -0.6f, 4}, {7, 0.5f, 5}};
    struct Case {
        const char* name;
        Box surface;
        glm::vec3 eye;
        Box expected; // empty: none
    };
    const Case cases[] = {
        {"floor, eye above", floor, {6.5f, 1.6f, 1}, {{6, 0, 4}, {7, 0.5f, 5}}},
        {"floor, eye below", floor, {6.5f, -1, 1}, {{6, -0.6f, 4}, {7, -0.2f, 5}}},
        {"wall, eye in front", wall, {6.5f, 1.6f, 1}, step},
        {"wall, eye behind", wall, {6.5f, 1.6f, 9}, {}},
        {"wall, eye beside it and above", wall, {9, 4, 8.05f}, {}},
        {"wall, step beyond it", {{0, 0, 3}, {8, 3, 3.1f}}, {6.5f, 1.6f, 1}, {}},
    };
    for (const Case& c : cases) {
        Box part = partInFrontOf(step, c.surface, c.eye);
        if (isEmpty(c.expected))
            EXPECT_TRUE(isEmpty(part)) << c.name << ": " << text(part);
        else
            EXPECT_TRUE(same(part, c.expected)) << c.name << ": " << text(part);
    }
}

// Steps side by side along x, one a little apart: the rows joined are those whose boxes touch,
// as high as the lowest of them; a box across the row's line is never joined with it.
TEST(ScreenCover, RowsOfTouchingBoxesAreJoinedAsHighAsTheLowest) {
    const std::vector<Box> steps = {
        {{0, 0, 0}, {1, 0.3f, 1}},
        {{1, 0, 0}, {2, 0.7f, 1}},
        {{2.00001f, 0, 0}, {3, 0.5f, 1}}, // touching, up to rounding
        {{3.5f, 0, 0}, {4, 0.9f, 1}},     // a gap before it
        {{0, 0, 2}, {1, 1, 3}},           // behind the first, not touching on z
    };
    std::vector<Box> boxes = withJoinedRows(steps, 1e-4f);
    ASSERT_GE(boxes.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_TRUE(same(boxes[i], steps[i])) << "given box " << i << " kept first";
    std::vector<Box> joined(boxes.begin() + long(steps.size()), boxes.end());
    const Box expected[] = {{{0, 0, 0}, {2, 0.3f, 1}}, {{0, 0, 0}, {3, 0.3f, 1}}, {{1, 0, 0}, {3, 0.5f, 1}}};
    EXPECT_EQ(joined.size(), std::size(expected));
    for (const Box& box : expected)
        EXPECT_TRUE(std::any_of(joined.begin(), joined.end(), [&](const Box& b) { return same(b, box); }))
            << "missing " << text(box);
    // Every joined box lies inside the boxes it was made of: sampled, every point is in one.
    for (const Box& box : joined)
        for (float x = box.lo.x + 0.01f; x < box.hi.x; x += 0.05f)
            for (float y = box.lo.y + 0.01f; y < box.hi.y; y += 0.05f) {
                glm::vec3 point(x, y, (box.lo.z + box.hi.z) * 0.5f);
                bool inOne = std::any_of(steps.begin(), steps.end(), [&](const Box& s) {
                    return glm::all(glm::greaterThanEqual(point + glm::vec3(1e-4f, 0, 0), s.lo)) &&
                           glm::all(glm::lessThanEqual(point - glm::vec3(1e-4f, 0, 0), s.hi));
                });
                EXPECT_TRUE(inOne) << text(box) << " at " << x << ", " << y;
            }
}

// Boxes seen from eyes near and far, straight and at an angle: every pixel of the rectangle
// found is covered by a box along the line of sight through each of its corners and its centre,
// and the rectangle is not a sliver.
TEST(ScreenCover, LargestCoveredRectLiesWhereTheBoxesAreSeen) {
    constexpr int width = 640, height = 480;
    const glm::mat4 projection = glm::perspective(glm::radians(45.0f), 4.0f / 3.0f, 0.1f, 100.0f);
    const std::vector<Box> row = withJoinedRows({{{6.25f, 0, 4.15f}, {6.95f, 0.3f, 4.85f}},
                                                  {{6.95f, 0, 4.15f}, {7.65f, 0.5f, 4.85f}},
                                                  {{7.65f, 0, 4.15f}, {8.35f, 0.7f, 4.85f}}},
                                                 1e-4f);
    struct Case {
        const char* name;
        glm::vec3 eye, target;
        int leastArea;
    };
    const Case cases[] = {
        {"straight on", {7.3f, 0.8f, 1.5f}, {7.3f, 0.3f, 4.5f}, width * height / 20},
        {"from the side", {4.5f, 0.8f, 2.5f}, {7.3f, 0.3f, 4.5f}, width * height / 50},
        {"from above", {7.3f, 3, 3.5f}, {7.3f, 0, 4.5f}, width * height / 20},
        {"close up", {7.3f, 0.6f, 3.6f}, {7.3f, 0.3f, 4.5f}, width * height / 10},
    };
    for (const Case& c : cases) {
        glm::mat4 view = glm::lookAt(c.eye, c.target, glm::vec3(0, 1, 0));
        glm::mat4 inverse = glm::inverse(projection * view);
        std::vector<std::vector<glm::vec2>> outlines;
        for (const Box& box : row)
            outlines.push_back(windowOutline(box, projection * view, width, height));
        PixelRect rect = largestCoveredRect(outlines, width, height, 16);
        EXPECT_GE(rect.area(), c.leastArea) << c.name;
        auto covered = [&](float x, float y) {
            glm::vec4 far = inverse * glm::vec4(x / width * 2 - 1, y / height * 2 - 1, 1, 1);
            glm::vec3 point = glm::vec3(far) / far.w;
            return std::any_of(row.begin(), row.end(), [&](const Box& b) { return rayMeetsBox(c.eye, point, b); });
        };
        for (float x : {float(rect.x0), (rect.x0 + rect.x1) * 0.5f, float(rect.x1)})
            for (float y : {float(rect.y0), (rect.y0 + rect.y1) * 0.5f, float(rect.y1)})
                EXPECT_TRUE(covered(x, y)) << c.name << " at " << x << ", " << y;
    }
}

// A box reaching behind the eye or beyond the far plane has no outline: its faces are cut there.
TEST(ScreenCover, BoxCutByTheNearOrFarPlaneHasNoOutline) {
    const glm::mat4 projection = glm::perspective(glm::radians(45.0f), 1.0f, 0.1f, 100.0f);
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 1, 0), glm::vec3(0, 1, -1), glm::vec3(0, 1, 0));
    EXPECT_GE(windowOutline({{-1, 0, -5}, {1, 2, -3}}, projection * view, 100, 100).size(), 4u);
    EXPECT_TRUE(windowOutline({{-1, 0, -5}, {1, 2, 0.5f}}, projection * view, 100, 100).empty());
    EXPECT_TRUE(windowOutline({{-1, 0, -200}, {1, 2, -3}}, projection * view, 100, 100).empty());
}

// With any hole, or none, or one reaching past the window, the rectangles round it and the part
// of the hole inside the window cover every pixel exactly once.
TEST(ScreenCover, RectsAroundAHoleCoverTheRestOfTheWindowOnce) {
    constexpr int width = 40, height = 30;
    const PixelRect holes[] = {{}, {10, 5, 30, 20}, {0, 0, 40, 30}, {0, 10, 40, 20}, {-5, -5, 12, 50}, {35, 25, 60, 60},
                               {50, 50, 60, 60}};
    for (const PixelRect& hole : holes) {
        std::vector<int> count(width * height, 0);
        for (const PixelRect& rect : rectsAround(hole, width, height)) {
            EXPECT_FALSE(rect.empty());
            for (int y = rect.y0; y < rect.y1; ++y)
                for (int x = rect.x0; x < rect.x1; ++x)
                    ++count[std::size_t(y * width + x)];
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                bool inHole = x >= hole.x0 && x < hole.x1 && y >= hole.y0 && y < hole.y1;
                ASSERT_EQ(count[std::size_t(y * width + x)], inHole ? 0 : 1)
                    << "hole " << hole.x0 << "," << hole.y0 << " - " << hole.x1 << "," << hole.y1 << " at " << x
                    << ", " << y;
            }
    }
}

// The frame takes a step's box as what it covers: so the step model's drawn faces must fill
// every side and the top of its bounds (the bottom stands below the floor, never seen), and meet
// edge to edge. Where a long edge runs beside two short ones, pinholes open along it, and through
// them shows whatever is behind, the clear colour where the riddle wall or floor was left out.
TEST(ScreenCover, StepModelIsClosedAndFillsItsBoundsButTheBottom) {
    ParsedMesh step = parseMesh("objects/stepi.obj", false);
    ASSERT_TRUE(step.loaded);
    std::vector<MeshPart> drawn = drawnRuns(step.parts, step.indices.size(), [](const MeshPart&) { return true; });
    const Box bounds = boundsOf(step.positions);
    const glm::vec3 lo = bounds.lo, hi = bounds.hi;
    float areaOnFace[3][2] = {};
    for (const MeshPart& run : drawn)
        for (std::size_t i = run.firstIndex; i + 2 < run.firstIndex + run.indexCount; i += 3) {
            glm::vec3 a = step.positions[step.indices[i]], b = step.positions[step.indices[i + 1]],
                      c = step.positions[step.indices[i + 2]];
            float area = glm::length(glm::cross(b - a, c - a)) * 0.5f;
            for (int axis = 0; axis < 3; ++axis)
                for (int side = 0; side < 2; ++side) {
                    float plane = side ? hi[axis] : lo[axis];
                    if (std::abs(a[axis] - plane) < 1e-5f && std::abs(b[axis] - plane) < 1e-5f &&
                        std::abs(c[axis] - plane) < 1e-5f)
                        areaOnFace[axis][side] += area;
                }
        }
    // Every edge is shared by exactly two drawn triangles, end to end, but the bottom's.
    std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
    auto key = [](glm::vec3 p) {
        return std::array<long, 3>{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    for (const MeshPart& run : drawn)
        for (std::size_t i = run.firstIndex; i + 2 < run.firstIndex + run.indexCount; i += 3)
            for (int corner = 0; corner < 3; ++corner) {
                auto a = key(step.positions[step.indices[i + std::size_t(corner)]]);
                auto b = key(step.positions[step.indices[i + std::size_t((corner + 1) % 3)]]);
                ++edges[{std::min(a, b), std::max(a, b)}];
            }
    for (const auto& [edge, count] : edges) {
        bool onBottom = edge.first[1] == std::lround(lo.y * 1e4f) && edge.second[1] == std::lround(lo.y * 1e4f);
        EXPECT_EQ(count, onBottom ? 1 : 2) << "edge (" << edge.first[0] << ", " << edge.first[1] << ", "
                                           << edge.first[2] << ") - (" << edge.second[0] << ", " << edge.second[1]
                                           << ", " << edge.second[2] << ") in 1e-4";
    }
    glm::vec3 size = hi - lo;
    const float faceArea[3] = {size.y * size.z, size.x * size.z, size.x * size.y};
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            if (axis == 1 && side == 0)
                continue; // the bottom
            EXPECT_NEAR(areaOnFace[axis][side], faceArea[axis], faceArea[axis] * 1e-4f)
                << "axis " << axis << (side ? " high" : " low") << " side";
        }
}

// An outline far larger than the window covers all of it; one wholly outside covers nothing.
TEST(ScreenCover, OutlinesReachingFarOutsideTheWindow) {
    const std::vector<glm::vec2> huge = {{-1e9f, -1e9f}, {1e9f, -1e9f}, {1e9f, 1e9f}, {-1e9f, 1e9f}};
    PixelRect whole = largestCoveredRect({huge}, 100, 70, 16);
    EXPECT_EQ(whole.x0, 0);
    EXPECT_EQ(whole.y0, 0);
    EXPECT_EQ(whole.x1, 100);
    EXPECT_EQ(whole.y1, 70);
    const std::vector<glm::vec2> beside = {{2e9f, 0}, {3e9f, 0}, {3e9f, 1e9f}, {2e9f, 1e9f}};
    EXPECT_TRUE(largestCoveredRect({beside}, 100, 70, 16).empty());
}

// A vase-sized box behind a row of steps, seen from eyes where the row hides it and where it does
// not: where the row is said to hide it, the line of sight to every point of the box's surface
// meets a step first.
TEST(ScreenCover, TilesCoverAnObjectOnlyWhereTheBoxesInFrontHideAllOfIt) {
    constexpr int width = 640, height = 480;
    const glm::mat4 projection = glm::perspective(glm::radians(45.0f), 4.0f / 3.0f, 0.1f, 100.0f);
    const std::vector<Box> steps = {{{6.25f, 0, 4.15f}, {6.95f, 0.3f, 4.85f}},
                                    {{6.95f, 0, 4.15f}, {7.65f, 0.5f, 4.85f}},
                                    {{7.65f, 0, 4.15f}, {8.35f, 0.7f, 4.85f}}};
    const Box behind{{7.1f, 0, 5.0f}, {7.5f, 0.4f, 5.4f}};
    struct Case {
        const char* name;
        glm::vec3 eye;
        Box object;
        bool hidden;
    };
    const Case cases[] = {
        {"straight on, low", {7.3f, 0.3f, 1.5f}, behind, true},
        {"across two steps", {7.3f, 0.3f, 1.5f}, {{6.5f, 0, 5.0f}, {7.5f, 0.1f, 5.4f}}, true},
        {"from above", {7.3f, 2.5f, 3.0f}, behind, false},
        {"from far aside", {2.0f, 0.3f, 4.9f}, behind, false},
        {"taller than the step", {7.3f, 0.3f, 1.5f}, {{7.1f, 0, 5.0f}, {7.5f, 0.9f, 5.4f}}, false},
        {"in front of the row", {7.3f, 0.3f, 1.5f}, {{7.1f, 0, 3.5f}, {7.5f, 0.4f, 3.9f}}, false},
    };
    for (const Case& c : cases) {
        glm::mat4 viewProjection = projection * glm::lookAt(c.eye, glm::vec3(7.3f, 0.3f, 4.5f), glm::vec3(0, 1, 0));
        std::vector<Box> inFront;
        for (const Box& step : steps) {
            Box part = partInFrontOf(step, c.object, c.eye);
            if (!isEmpty(part))
                inFront.push_back(part);
        }
        std::vector<std::vector<glm::vec2>> outlines;
        for (const Box& box : withJoinedRows(inFront, 1e-4f))
            outlines.push_back(windowOutline(box, viewProjection, width, height));
        PixelRect touched = pixelsTouched(windowOutline(c.object, viewProjection, width, height), width, height);
        ASSERT_FALSE(touched.empty()) << c.name;
        bool hidden = tilesCover(outlines, touched, width, height, 16);
        EXPECT_EQ(hidden, c.hidden) << c.name;
        if (!hidden)
            continue;
        for (float u = 0; u <= 1.0f; u += 0.125f)
            for (float v = 0; v <= 1.0f; v += 0.125f)
                for (float w : {0.0f, 1.0f})
                    for (int axis = 0; axis < 3; ++axis) {
                        glm::vec3 t(u, v, w);
                        t = axis == 0 ? t : axis == 1 ? glm::vec3(w, u, v) : glm::vec3(u, w, v);
                        glm::vec3 point = c.object.lo + t * (c.object.hi - c.object.lo);
                        EXPECT_TRUE(std::any_of(steps.begin(), steps.end(),
                                                [&](const Box& step) { return rayMeetsBox(c.eye, point, step); }))
                            << c.name << " at " << text({point, point});
                    }
    }
}

// The pixels an outline may touch: its bounds and a pixel more, cut to the window, and none for an
// outline wholly outside it.
TEST(ScreenCover, PixelsTouchedByAnOutline) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> outline;
        PixelRect touched;
    };
    const Case cases[] = {
        {"inside", {{10.5f, 20.2f}, {30.0f, 20.2f}, {30.0f, 40.7f}}, {9, 19, 31, 42}},
        {"over the corner", {{-50, -50}, {20, -50}, {20, 20}}, {0, 0, 21, 21}},
        {"far beyond", {{-1e9f, -1e9f}, {1e9f, -1e9f}, {1e9f, 1e9f}}, {0, 0, 100, 70}},
        {"wholly left of it", {{-30, 10}, {-5, 10}, {-5, 30}}, {}},
        {"wholly above it", {{10, 80}, {20, 80}, {20, 90}}, {}},
        {"no outline", {}, {}},
    };
    for (const Case& c : cases) {
        PixelRect touched = pixelsTouched(c.outline, 100, 70);
        if (c.touched.empty()) {
            EXPECT_TRUE(touched.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(touched.x0, c.touched.x0) << c.name;
        EXPECT_EQ(touched.y0, c.touched.y0) << c.name;
        EXPECT_EQ(touched.x1, c.touched.x1) << c.name;
        EXPECT_EQ(touched.y1, c.touched.y1) << c.name;
    }
    EXPECT_TRUE(tilesCover({}, {}, 100, 70, 16)) << "an empty region";
}
