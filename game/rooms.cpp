/*
 * Copies the doors, stars and camera position from the shared scene objects into plain values,
 * then applies the room rules to them once.
 */
#include "game/rooms.h"
#include "physics/physics_world.h"
#include "scene/scene.h"

void updateRooms(double) {
    RoomInputs inputs;
    for (int i = 0; i < roomCount; ++i) {
        inputs.doorOpen[i] = doorObjects[i]->open;
        inputs.starCollected[i] = starObjects[i]->triggered;
        inputs.starTimeBonus[i] = starObjects[i]->getTimeBonus();
    }
    inputs.cameraPosition = physicsWorld->getCameraPosition();
    applyRoomRules(inputs);
}
