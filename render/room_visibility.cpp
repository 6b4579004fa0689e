#include "render/room_visibility.h"
#include "render/cell_windows.h"
#include "render/frame_view.h"
#include "render/screen_cover.h"
#include "scene/level.h"
#include "scene/level_areas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// The six rooms, then the corridor; the renderer's cells.
constexpr std::array<LevelArea, visibilityCellCount> cells{{roomAreas[0], roomAreas[1], roomAreas[2], roomAreas[3],
                                                           roomAreas[4], roomAreas[5], exitCorridorArea}};

// The player's capsule keeps the eye 0.5 from a wall; further out than that it is in a doorway.
constexpr float reach = 0.6f;

// Strict on every side: with margin 0 a point exactly on the edge is outside. Height plays no
// part.
bool inside(const LevelArea& area, glm::vec3 point, float margin) {
    return point.x > area.x0 - margin && point.x < area.x1 + margin && point.z > area.z0 - margin &&
           point.z < area.z1 + margin;
}

using MeshBounds = std::unordered_map<const tovu::scene::LoadedObject*, Box>;

void remember(MeshBounds& meshBounds, const tovu::scene::LoadedObject* object) {
    if (object)
        meshBounds[object] = boundsOf(object->positions);
}

Box worldBoundsOf(const Box& mesh, const glm::mat4& model) {
    std::vector<glm::vec3> corners;
    for (int corner = 0; corner < 8; ++corner)
        corners.push_back(glm::vec3(model * glm::vec4(cornerOf(mesh, corner), 1.0f)));
    return boundsOf(corners);
}

// The cell whose floor area holds the whole box, or -1.
int cellHolding(const Box& box) {
    // The centre picks the only candidate, and then the whole box must fit its floor area. A box
    // reaching through a doorway therefore gets -1 and is not clipped to one room's window.
    int cell = cellAt((box.lo + box.hi) * 0.5f);
    if (cell < 0)
        return -1;
    const LevelArea& area = cells[std::size_t(cell)];
    bool holds = box.lo.x >= area.x0 && box.hi.x <= area.x1 && box.lo.z >= area.z0 && box.hi.z <= area.z1;
    return holds ? cell : -1;
}

} // namespace

int cellAt(glm::vec3 point) {
    for (int cell = 0; cell < visibilityCellCount; ++cell)
        if (inside(cells[std::size_t(cell)], point, 0.0f))
            return cell;
    return -1;
}

CellSet cellsWithinReach(glm::vec3 camera) {
    CellSet within{};
    for (int cell = 0; cell < visibilityCellCount; ++cell)
        within[std::size_t(cell)] = inside(cells[std::size_t(cell)], camera, reach);
    return within;
}

CellSet visibleCells(glm::vec3 camera, const DoorSet& doorOpen) {
    CellSet seen = cellsWithinReach(camera);
    // With no cell to start from, the spreading below would leave everything unseen.
    if (std::find(seen.begin(), seen.end(), true) == seen.end()) {
        seen.fill(true);
        return seen;
    }
    // The cells form a chain, so spreading along it until nothing changes reaches every cell
    // behind open doors.
    for (bool spread = true; spread;) {
        spread = false;
        // Doors are tried in rising order, so one pass can carry sight far up the chain but only
        // one cell down it. From cell 3 with doors 1 and 2 open, the first pass adds cell 2 and
        // the second cell 1. Each change turns a cell from unseen to seen, so the loop ends.
        for (int door = 0; door < visibilityDoorCount; ++door) {
            std::size_t a = std::size_t(door), b = a + 1;
            if (doorOpen[a] && seen[a] != seen[b]) {
                seen[a] = seen[b] = true;
                spread = true;
            }
        }
    }
    return seen;
}

void RoomVisibility::rememberObjectBounds(const Level& level) {
    meshBounds.clear();
    for (const ObjectList* list : {&level.floorObjects, &level.riddleCubeObjects, &level.starObjects,
                                   &level.stepObjects, &level.furnitureObjects, &level.decorationObjects})
        for (const LoadedObject* object : *list)
            remember(meshBounds, object);
    for (const LoadedObject* wall : level.riddleWalls)
        remember(meshBounds, wall);
    for (const LoadedObject* object :
         {level.sodaCan, level.vase, level.ball, level.tree, level.glass, level.notebookMonitor})
        remember(meshBounds, object);
}

void RoomVisibility::update(const FrameView& view) {
    frameWidth = view.width;
    frameHeight = view.height;
    skippingThisFrame = skipping && !view.toggles.wireframe && !view.toggles.blendWholeFrame && view.physics;
    if (!skippingThisFrame) {
        seenThisFrame.fill(true);
        return;
    }
    glm::vec3 camera = view.eye;
    DoorSet doorOpen{};
    for (std::size_t i = 0; i < doorOpen.size(); ++i)
        doorOpen[i] = view.doorOpen[i];
    seenThisFrame = visibleCells(camera, doorOpen);
    CellSet cameraCells = cellsWithinReach(camera);
    if (std::find(cameraCells.begin(), cameraCells.end(), true) == cameraCells.end())
        cameraCells = seenThisFrame; // outside every cell: all of them, each in the whole window
    glm::mat4 viewProjection = view.projection * view.view;
    windowsThisFrame = cellWindows(cameraCells, doorOpen, viewProjection, view.width, view.height);
    // A room behind open doors whose doorways are all out of view is not seen either.
    for (std::size_t cell = 0; cell < seenThisFrame.size(); ++cell)
        seenThisFrame[cell] = seenThisFrame[cell] && !windowsThisFrame[cell].empty();
}

PixelRect RoomVisibility::cellWindow(int cell) const {
    if (cell < 0 || cell >= visibilityCellCount || !skippingThisFrame)
        return {0, 0, frameWidth, frameHeight};
    return windowsThisFrame[std::size_t(cell)];
}

bool RoomVisibility::cellCanBeSeen(int cell) const {
    return cell < 0 || cell >= visibilityCellCount || seenThisFrame[std::size_t(cell)];
}

bool RoomVisibility::canBeSeen(const tovu::scene::LoadedObject* object) const {
    auto found = meshBounds.find(object);
    if (found == meshBounds.end())
        return true; // never classified: drawn
    glm::vec3 centre = (found->second.lo + found->second.hi) * 0.5f;
    return cellCanBeSeen(cellAt(glm::vec3(object->modelMatrix * glm::vec4(centre, 1.0f))));
}

void RoomVisibility::drawSeenParts(tovu::scene::LoadedObject& object, ScissorClip& scissor) const {
    if (object.parts.empty()) {
        scissor.drawWithin(windowOfObject(object), frameWidth, frameHeight, [&object] { object.draw(); });
        return;
    }
    auto seen = [this](const MeshPart& part) {
        return roomOfRiddleBacking(part.name) < 0 && cellCanBeSeen(cellOfPart(part.name));
    };
    auto sameWindow = [this](const MeshPart& run, const MeshPart& part) {
        return cellWindow(cellOfPart(run.name)) == cellWindow(cellOfPart(part.name));
    };
    for (const MeshPart& run : drawnRuns(object.parts, object.indices.size(), seen, sameWindow))
        scissor.drawWithin(cellWindow(cellOfPart(run.name)), frameWidth, frameHeight,
                           [&object, &run] { object.drawIndexRange(run.firstIndex, run.indexCount); });
}

// An object lying wholly in one cell is drawn within that cell's window.
PixelRect RoomVisibility::windowOfObject(const tovu::scene::LoadedObject& object) const {
    auto found = meshBounds.find(&object);
    if (found == meshBounds.end())
        return cellWindow(-1);
    return cellWindow(cellHolding(worldBoundsOf(found->second, object.modelMatrix)));
}
