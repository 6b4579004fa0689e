#include "physics/interaction_handler.h"

#include "platform/platform.h"
#include "physics/physics_world.h"

InteractionHandler* interactionHandler = nullptr;

InteractionHandler::InteractionHandler(PhysicsWorld* physics)
    : world(physics), window(physics->getWindow()) {}

// Polled, not edge-detected: a held key acts in every step, E before R.
void InteractionHandler::handleKeys() {
    if (keyPressed(GLFW_KEY_E))
        world->pick();
    if (keyPressed(GLFW_KEY_R))
        world->openPickedDoor();
}
