#include "render/room_spot_lights.h"
#include "scene/scene.h"

#include <limits>

namespace {

constexpr float unbounded = std::numeric_limits<float>::infinity();

std::vector<RoomSpotLight> makeRooms() {
    return {
        {&riddleWall1,
         0,
         {4, unbounded, -unbounded, unbounded},
         {8, 4, 4.5f},
         {8, 4, 4},
         {0, 1, -1},
         {{&riddleCube1, false}, {&sodaCan, false}, {&vase, false}, {&star1, true}}},
        {&riddleWall2,
         1,
         {-4, 4, 0, unbounded},
         {0, 4, 4.5f},
         {0, 4, 4},
         {0, 1, -1},
         {{&riddleCube2, false}}},
        {&riddleWall3,
         2,
         {-4, 4, -unbounded, 0},
         {0.4f, 4, -4.5f},
         {0.4f, 4, -4},
         {0, 1, 1},
         {{&riddleCube3, false}}},
        {&riddleWall4,
         3,
         {-unbounded, -4, -8, 0},
         {-8, 4, -4.5f},
         {-8, 4, -4},
         {0, 1, 1},
         {{&riddleCube4, false}}},
        {&riddleWall5, 4, {-unbounded, -4, 0, 8}, {-8, 4, 4}, {-8, 4, 4}, {1, 1, 0}, {{&riddleCube5, false}}},
        {&riddleWall6,
         5,
         {-unbounded, -4, 8, 16},
         {-8, 4, 12},
         {-8, 4, 12},
         {-1, 1, 0},
         {{&riddleCube6, false}}},
    };
}

} // namespace

const std::vector<RoomSpotLight>& roomSpotLights() {
    static const std::vector<RoomSpotLight> rooms = makeRooms();
    return rooms;
}

bool cameraInRegion(const CameraRegion& region, glm::vec3 camera) {
    return camera.x > region.minX && camera.x < region.maxX && camera.z > region.minZ &&
           camera.z < region.maxZ;
}

bool spotLightActive(const RoomSpotLight& room, glm::vec3 camera) {
    LoadedObject* wall = *room.riddleWall;
    return wall && wall->activated && cameraInRegion(room.region, camera);
}

std::vector<tovu::scene::SceneObject*> shadowCastersOf(const RoomSpotLight& room) {
    std::vector<tovu::scene::SceneObject*> casters;
    for (const ShadowCaster& caster : room.casters) {
        LoadedObject* object = *caster.object;
        if (object && !(caster.vanishesWhenCollected && object->triggered))
            casters.push_back(object);
    }
    return casters;
}
