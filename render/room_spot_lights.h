#pragma once
// The six rooms' spot lights: where the camera switches each on, where it sits for the wall
// and for the floor, which way it looks, and what casts shadows under it.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "scene/level.h"

// Open box on x and z: the camera must lie strictly inside.
struct CameraRegion {
    float minX, maxX, minZ, maxZ;
};

// A level object by name, or a room's entry of a per-room array.
struct LevelObjectRef {
    LoadedObject* Level::*member = nullptr;
    PerRoom Level::*perRoom = nullptr;
    int room = 0; // 1 to 6
    LoadedObject* in(const Level& level) const {
        if (member)
            return level.*member;
        return perRoom ? (level.*perRoom)[std::size_t(room - 1)] : nullptr;
    }
};

struct ShadowCaster {
    LevelObjectRef object;
    bool vanishesWhenCollected = false; // the room's star: once collected it no longer casts a shadow
};

// The most shadow casters one room's light has.
constexpr int maxShadowCasters = 4;

struct RoomSpotLight {
    int room; // 1 to 6: its riddle wall lights up
    int floorIndex; // in floorObjects
    CameraRegion region;
    glm::vec3 wallLightPosition;
    glm::vec3 floorLightPosition;
    glm::vec3 toLight; // from the aim point back to the light
    std::array<ShadowCaster, maxShadowCasters> casters; // a ref naming nothing stands for none
};

using RoomSpotLights = std::array<RoomSpotLight, 6>;

// Rooms 1 to 6, in order.
const RoomSpotLights& roomSpotLights();

bool cameraInRegion(const CameraRegion& region, glm::vec3 camera);
// Active once the room's riddle is shown and while the camera stands in the room.
bool spotLightActive(const Level& level, const RoomSpotLight& room, glm::vec3 camera, bool riddleRevealed);
// A fresh list for this frame, collected stars (by room) left out.
std::vector<tovu::scene::SceneObject*> shadowCastersOf(const Level& level, const RoomSpotLight& room,
                                                       const std::array<bool, levelRoomCount>& starCollected);
LoadedObject* riddleWallOf(const Level& level, const RoomSpotLight& room);
