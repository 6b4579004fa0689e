#include "physics/body_ids.h"
#include "physics/physics_world.h"
#include "scene/level.h"

namespace {

const glm::vec3 riddleCubeHalfExtents(0.35f, 0.35f, 0.35f);
const glm::vec3 playerStart(6.0f, 0.8f, 2.0f);

// The last three steps (room 6) are registered after the level meshes, the others before.
constexpr std::size_t lateStepCount = 3;

// Tests the size before subtracting because an unsigned result would wrap: 10 steps give 7, while
// 2 give 0.
std::size_t earlyStepCount(const Level& level) {
    const ObjectList& steps = level.stepObjects;
    return steps.size() >= lateStepCount ? steps.size() - lateStepCount : 0;
}

} // namespace

// The order fixes the order of every list the game rules walk in parallel with the objects.
void registerPhysicsBodies(PhysicsWorld& world, const Level& level) {
    world.addBoxBody(level.riddleCubes[0], riddleCubeBodyIds[0], riddleCubeHalfExtents, true);
    world.addBoxBody(level.riddleCubes[1], riddleCubeBodyIds[1], riddleCubeHalfExtents, true);
    world.addDecorationMesh(level.boxA);
    world.addDecorationMesh(level.boxB);
    world.addDecorationMesh(level.monkey);
    world.addBoxBody(level.riddleCubes[2], riddleCubeBodyIds[2], riddleCubeHalfExtents, true);
    world.addBoxBody(level.ball, ballBodyId, riddleCubeHalfExtents, false);
    world.addDecorationMesh(level.tree);
    world.addDecorationMesh(level.desk);
    world.addBoxBody(level.riddleCubes[3], riddleCubeBodyIds[3], riddleCubeHalfExtents, true);
    for (std::size_t i = 0; i < earlyStepCount(level); ++i)
        world.addDecorationMesh(level.stepObjects[i]);
    world.addBoxBody(level.riddleCubes[4], riddleCubeBodyIds[4], riddleCubeHalfExtents, true);
    world.addDecorationMesh(level.skeleton);
    world.addDecorationMesh(level.cupboard);
    world.addBoxBody(level.riddleCubes[5], riddleCubeBodyIds[5], riddleCubeHalfExtents, true);
    world.addGroundPlane();
    for (LoadedObject* floor : level.floorObjects)
        world.addFloorMesh(floor);
    world.addCeilingMesh(level.ceiling);
    world.addWallMesh(level.levelShell);
    world.addWallMesh(level.exitWalls);
    world.addWallMesh(level.exitPlane);
    world.addFloorMesh(level.exitFloor);
    if (level.stepObjects.size() >= lateStepCount)
        for (std::size_t i = earlyStepCount(level); i < level.stepObjects.size(); ++i)
            world.addDecorationMesh(level.stepObjects[i]);
    for (std::size_t i = 0; i < level.doorObjects.size(); ++i)
        world.addDoorBody(level.doorObjects[i], firstDoorBodyId + int(i));
    world.addBoxBody(level.sodaCan, sodaCanBodyId, glm::vec3(0.15f, 0.25f, 0.15f), false);
    world.addBoxBody(level.vase, vaseBodyId, glm::vec3(0.35f, 0.25f, 0.35f), false);
    world.setupPlayer(playerStart);
}
