#include "render/room_visibility.h"
#include "physics/door_body.h"
#include "physics/physics_world.h"
#include "render/screen_cover.h"
#include "platform/hud_state.h"
#include "scene/level_areas.h"
#include "scene/scene.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// The six rooms, then the corridor; the renderer's cells.
constexpr std::array<LevelArea, visibilityCellCount> cells{{roomAreas[0], roomAreas[1], roomAreas[2], roomAreas[3],
                                                           roomAreas[4], roomAreas[5], exitCorridorArea}};

// The player's capsule keeps the eye 0.5 from a wall; further out than that it is in a doorway.
constexpr float reach = 0.6f;
// A door whose body has left its resting place by more than this no longer closes its doorway.
constexpr float restTolerance = 1e-4f;

bool inside(const LevelArea& area, glm::vec3 point, float margin) {
    return point.x > area.x0 - margin && point.x < area.x1 + margin && point.z > area.z0 - margin &&
           point.z < area.z1 + margin;
}

bool skipping = true;
bool skippingThisFrame = false;
CellSet seenThisFrame{};
std::unordered_map<const tovu::scene::LoadedObject*, glm::vec3> centres;

glm::vec3 meshCentre(const tovu::scene::LoadedObject& object) {
    Box bounds = boundsOf(object.positions);
    return (bounds.lo + bounds.hi) * 0.5f;
}

void remember(const tovu::scene::LoadedObject* object) {
    if (object)
        centres[object] = meshCentre(*object);
}

bool doorStandsOpen(const DoorBody& door, const tovu::scene::LoadedObject* object) {
    if (door.opened)
        return true;
    const btTransform& now = door.getRigidBody()->getWorldTransform();
    glm::vec3 rest = object ? glm::vec3(object->initialModelMatrix[3]) : glm::vec3(0.0f);
    btVector3 origin = now.getOrigin();
    if (glm::length(glm::vec3(origin.x(), origin.y(), origin.z()) - rest) > restTolerance)
        return true;
    btQuaternion turn = now.getRotation();
    return std::abs(std::abs(turn.w()) - 1.0f) > restTolerance;
}

DoorSet openDoors() {
    DoorSet open{};
    std::vector<DoorBody*> doors = physicsWorld->getDoorBodies();
    for (std::size_t i = 0; i < doors.size() && i < open.size(); ++i)
        open[i] = doorStandsOpen(*doors[i], i < doorObjects.size() ? doorObjects[i] : nullptr);
    return open;
}

} // namespace

int cellAt(glm::vec3 point) {
    for (int cell = 0; cell < visibilityCellCount; ++cell)
        if (inside(cells[std::size_t(cell)], point, 0.0f))
            return cell;
    return -1;
}

CellSet visibleCells(glm::vec3 camera, const DoorSet& doorOpen) {
    CellSet seen{};
    bool anywhere = false;
    for (int cell = 0; cell < visibilityCellCount; ++cell)
        if (inside(cells[std::size_t(cell)], camera, reach))
            seen[std::size_t(cell)] = anywhere = true;
    if (!anywhere) {
        seen.fill(true);
        return seen;
    }
    // The cells form a chain, so spreading along it until nothing changes reaches every cell
    // behind open doors.
    for (bool spread = true; spread;) {
        spread = false;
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

void rememberObjectCentres() {
    centres.clear();
    for (const auto* list : {&floorObjects, &riddleCubeObjects, &starObjects, &stepObjects,
                             &furnitureObjects, &decorationObjects})
        for (const LoadedObject* object : *list)
            remember(object);
    for (const LoadedObject* object :
         {riddleWall1, riddleWall2, riddleWall3, riddleWall4, riddleWall5, riddleWall6, sodaCan, vase, ball,
          tree, glass, notebookMonitor})
        remember(object);
}

void updateVisibleCells() {
    skippingThisFrame = skipping && !wireframe && !blendWholeFrame && physicsWorld;
    if (!skippingThisFrame) {
        seenThisFrame.fill(true);
        return;
    }
    seenThisFrame = visibleCells(physicsWorld->getCameraPosition(), openDoors());
}

bool hiddenPartsLeftOut() {
    return skippingThisFrame;
}

bool cellCanBeSeen(int cell) {
    return cell < 0 || cell >= visibilityCellCount || seenThisFrame[std::size_t(cell)];
}

bool canBeSeen(const tovu::scene::LoadedObject* object) {
    auto found = centres.find(object);
    if (found == centres.end())
        return true; // never classified: drawn
    return cellCanBeSeen(cellAt(glm::vec3(object->modelMatrix * glm::vec4(found->second, 1.0f))));
}

void setSkippingUnseenRooms(bool skip) {
    skipping = skip;
}

void drawSeenParts(tovu::scene::LoadedObject& object) {
    if (object.parts.empty()) {
        object.draw();
        return;
    }
    auto seen = [](const MeshPart& part) {
        return roomOfRiddleBacking(part.name) < 0 && cellCanBeSeen(cellOfPart(part.name));
    };
    for (const MeshPart& run : drawnRuns(object.parts, object.indices.size(), seen))
        object.drawIndexRange(run.firstIndex, run.indexCount);
}
