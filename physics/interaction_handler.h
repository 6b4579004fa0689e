#pragma once
// Polls E (pick) and R (open the picked door) once per fixed step.
struct GLFWwindow;
class PhysicsWorld;

class InteractionHandler {
  public:
    explicit InteractionHandler(PhysicsWorld* world);
    void handleKeys();

    PhysicsWorld* world;
    GLFWwindow* window;
};

extern InteractionHandler* interactionHandler;
