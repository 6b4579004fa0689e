#include "platform/globals.h"
#include "physics/physics_world.h"
#include "scene/scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

const glm::vec3 riddleCubeHalfExtents(0.35f, 0.35f, 0.35f);
const glm::vec3 playerStart(6.0f, 0.8f, 2.0f);

// The last three steps (room 6) are registered after the level meshes, the others before.
constexpr std::size_t lateStepCount = 3;

std::size_t earlyStepCount() {
    return stepObjects.size() >= lateStepCount ? stepObjects.size() - lateStepCount : 0;
}

} // namespace

// The order fixes the order of every list the game rules walk in parallel with the objects.
void registerPhysicsBodies() {
    PhysicsWorld& world = *physicsWorld;
    world.addBoxBody(riddleCube1, 6, riddleCubeHalfExtents, true);
    world.addBoxBody(riddleCube2, 20, riddleCubeHalfExtents, true);
    world.addDecorationMesh(boxA);
    world.addDecorationMesh(boxB);
    world.addDecorationMesh(monkey);
    world.addBoxBody(riddleCube3, 14, riddleCubeHalfExtents, true);
    world.addBoxBody(ball, 22, riddleCubeHalfExtents, false);
    world.addDecorationMesh(tree);
    world.addDecorationMesh(desk);
    world.addBoxBody(riddleCube4, 15, riddleCubeHalfExtents, true);
    for (std::size_t i = 0; i < earlyStepCount(); ++i)
        world.addDecorationMesh(stepObjects[i]);
    world.addBoxBody(riddleCube5, 16, riddleCubeHalfExtents, true);
    world.addDecorationMesh(skeleton);
    world.addDecorationMesh(cupboard);
    world.addBoxBody(riddleCube6, 17, riddleCubeHalfExtents, true);
    world.addGroundPlane();
    for (LoadedObject* floor : floorObjects)
        world.addFloorMesh(floor);
    world.addCeilingMesh(ceiling);
    world.addWallMesh(levelShell);
    world.addWallMesh(exitWalls);
    world.addWallMesh(exitPlane);
    world.addFloorMesh(exitFloor);
    if (stepObjects.size() >= lateStepCount)
        for (std::size_t i = earlyStepCount(); i < stepObjects.size(); ++i)
            world.addDecorationMesh(stepObjects[i]);
    for (std::size_t i = 0; i < doorObjects.size(); ++i)
        world.addDoorBody(doorObjects[i], 8 + int(i));
    world.addBoxBody(sodaCan, 40, glm::vec3(0.15f, 0.25f, 0.15f), false);
    world.addBoxBody(vase, 41, glm::vec3(0.35f, 0.25f, 0.35f), false);
    world.setupPlayer(glm::translate(glm::mat4(1.0f), playerStart), window);
    world.attachDebugDrawer();
}
