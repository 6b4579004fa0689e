#include "render/solid_box_cover.h"
#include "render/room_visibility.h"
#include "render/frame_view.h"
#include "scene/level.h"

#include <algorithm>
#include <cmath>

namespace {

// Steps standing side by side meet face to face, up to the rounding of their placing.
constexpr float touchingTolerance = 1e-4f;

// Tiles of 16 pixels at 1280 wide: the search stays small and the rectangle loses little.
int tileSize(int width) {
    return std::max(8, width / 80);
}

bool inside(const Box& box, glm::vec3 point) {
    return glm::all(glm::greaterThan(point, box.lo)) && glm::all(glm::lessThan(point, box.hi));
}

} // namespace

Box worldBounds(const tovu::scene::LoadedObject& object) {
    if (object.positions.empty())
        return {};
    Box local = boundsOf(object.positions);
    Box world{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    for (int i = 0; i < 8; ++i) {
        glm::vec3 placed = glm::vec3(object.modelMatrix * glm::vec4(cornerOf(local, i), 1.0f));
        world.lo = glm::min(world.lo, placed);
        world.hi = glm::max(world.hi, placed);
    }
    return world;
}

namespace {

struct Occluder {
    Box box;
    bool openBelow; // a step's model has no bottom face: it stands below the floor
};

// The steps and the riddle cubes drawn this frame: models that fill their bounds, placed without
// a turn.
std::vector<Occluder> drawnSolidBoxes(const Level& level, const RoomVisibility& visibility) {
    std::vector<Occluder> boxes;
    for (const auto& [list, openBelow] :
         {std::pair{&level.stepObjects, true}, std::pair{&level.riddleCubeObjects, false}})
        for (const LoadedObject* object : *list)
            if (object && visibility.canBeSeen(object))
                boxes.push_back({worldBounds(*object), openBelow});
    return boxes;
}

// The window outlines of the parts of the drawn solid boxes that stand, seen from the eye, wholly
// in front of `behind`; rows of boxes that touch are joined first, so that they cover as one.
std::vector<std::vector<glm::vec2>> outlinesInFrontOf(const FrameView& view, const RoomVisibility& visibility,
                                                      const Box& behind, const glm::mat4& viewProjection) {
    glm::vec3 eye = view.eye;
    std::vector<Box> inFront;
    for (const Occluder& occluder : drawnSolidBoxes(*view.level, visibility)) {
        // Seen from inside a box shows none of its faces.
        if ((occluder.openBelow && eye.y <= occluder.box.lo.y) || inside(occluder.box, eye))
            continue;
        Box part = partInFrontOf(occluder.box, behind, eye);
        if (!isEmpty(part))
            inFront.push_back(part);
    }
    std::vector<std::vector<glm::vec2>> outlines;
    if (inFront.empty())
        return outlines;
    for (const Box& box : withJoinedRows(inFront, touchingTolerance))
        outlines.push_back(windowOutline(box, viewProjection, view.width, view.height));
    return outlines;
}

glm::mat4 viewProjection(const FrameView& view) {
    return view.projection * view.view;
}

} // namespace

PixelRect solidBoxCoverOf(const FrameView& view, const RoomVisibility& visibility,
                          const tovu::scene::LoadedObject& surface) {
    if (!visibility.hiddenPartsLeftOut())
        return {};
    std::vector<std::vector<glm::vec2>> outlines =
        outlinesInFrontOf(view, visibility, worldBounds(surface), viewProjection(view));
    if (outlines.empty())
        return {};
    return largestCoveredRect(outlines, view.width, view.height, tileSize(view.width));
}

bool solidBoxesHide(const FrameView& view, const RoomVisibility& visibility,
                    const tovu::scene::LoadedObject& object) {
    if (!visibility.hiddenPartsLeftOut())
        return false;
    Box bounds = worldBounds(object);
    glm::mat4 toWindow = viewProjection(view);
    std::vector<glm::vec2> outline = windowOutline(bounds, toWindow, view.width, view.height);
    if (outline.empty())
        return false; // reaches behind the eye or beyond the far plane: no telling
    PixelRect touched = pixelsTouched(outline, view.width, view.height);
    if (touched.empty())
        return true; // wholly outside the window
    std::vector<std::vector<glm::vec2>> outlines = outlinesInFrontOf(view, visibility, bounds, toWindow);
    return !outlines.empty() && tilesCover(outlines, touched, view.width, view.height, tileSize(view.width));
}
