#include "render/room_spot_lights.h"

#include <limits>

namespace {

// An infinite bound leaves that side of a region open, since every finite coordinate passes the
// strict comparison.
constexpr float unbounded = std::numeric_limits<float>::infinity();

constexpr RoomSpotLights rooms{{
    {1,
     0,
     {4, unbounded, -unbounded, unbounded},
     {8, 4, 4.5f},
     {8, 4, 4},
     {0, 1, -1},
     {{{{nullptr, &Level::riddleCubes, 1}, false},
       {{&Level::sodaCan}, false},
       {{&Level::vase}, false},
       {{nullptr, &Level::stars, 1}, true}}}},
    {2,
     1,
     {-4, 4, 0, unbounded},
     {0, 4, 4.5f},
     {0, 4, 4},
     {0, 1, -1},
     {{{{nullptr, &Level::riddleCubes, 2}, false}}}},
    {3,
     2,
     {-4, 4, -unbounded, 0},
     {0.4f, 4, -4.5f},
     {0.4f, 4, -4},
     {0, 1, 1},
     {{{{nullptr, &Level::riddleCubes, 3}, false}}}},
    {4,
     3,
     {-unbounded, -4, -8, 0},
     {-8, 4, -4.5f},
     {-8, 4, -4},
     {0, 1, 1},
     {{{{nullptr, &Level::riddleCubes, 4}, false}}}},
    {5,
     4,
     {-unbounded, -4, 0, 8},
     {-8, 4, 4},
     {-8, 4, 4},
     {1, 1, 0},
     {{{{nullptr, &Level::riddleCubes, 5}, false}}}},
    {6,
     5,
     {-unbounded, -4, 8, 16},
     {-8, 4, 12},
     {-8, 4, 12},
     {-1, 1, 0},
     {{{{nullptr, &Level::riddleCubes, 6}, false}}}},
}};

} // namespace

const RoomSpotLights& roomSpotLights() {
    return rooms;
}

bool cameraInRegion(const CameraRegion& region, glm::vec3 camera) {
    return camera.x > region.minX && camera.x < region.maxX && camera.z > region.minZ &&
           camera.z < region.maxZ;
}

LoadedObject* riddleWallOf(const Level& level, const RoomSpotLight& room) {
    return level.riddleWalls[std::size_t(room.room - 1)];
}

bool spotLightActive(const Level& level, const RoomSpotLight& room, glm::vec3 camera, bool riddleRevealed) {
    return riddleWallOf(level, room) && riddleRevealed && cameraInRegion(room.region, camera);
}

std::vector<tovu::scene::SceneObject*> shadowCastersOf(const Level& level, const RoomSpotLight& room,
                                                       const std::array<bool, levelRoomCount>& starCollected) {
    std::vector<tovu::scene::SceneObject*> casters;
    for (const ShadowCaster& caster : room.casters) {
        LoadedObject* object = caster.object.in(level);
        bool collected = caster.vanishesWhenCollected && starCollected[std::size_t(caster.object.room - 1)];
        if (object && !collected)
            casters.push_back(object);
    }
    return casters;
}
