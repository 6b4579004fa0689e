#include "game/behaviours.h"
#include "platform/platform.h"
#include "game/distance.h"
#include "physics/body_matrix.h"
#include "physics/physics_world.h"
#include "scene/scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float starReach = 0.5f;
constexpr float notebookReach = 0.8f;
constexpr float monkeyReach = 0.8f;
// How far the view may stray from +X for K: 0.5 between unit vectors is about 29 degrees.
constexpr float monkeyViewTolerance = 0.5f;
const glm::vec3 monkeyViewDirection(1.0f, 0.0f, 0.0f);

// The ball's spin: dt * 50 * 0.3 radians per step about the vertical.
constexpr double ballSpinPerSecond = 50.0 * 0.3;

constexpr int ballId = 22;
constexpr int sodaCanId = 40;
constexpr int vaseId = 41;

// What picking a riddle cube reveals, by its body id.
struct RiddleReveal {
    int cubeId;
    LoadedObject** wall; // null: the cube only changes its own texture
    Texture** wallTexture;
    Texture** cubeTexture;
};

const RiddleReveal riddleReveals[] = {
    {6, &riddleWall1, &riddleWallTexture1, &cubeRiddleTexture},
    {14, &riddleWall3, &riddleWallTexture3, &cubeRiddleTexture},
    {15, &riddleWall4, &riddleWallTexture4, &cubeRiddleTexture},
    {16, &riddleWall5, &riddleWallTexture5, &cubeRiddleTexture},
    {17, &riddleWall6, &riddleWallTexture6, &cubeRiddleTexture},
    {20, nullptr, nullptr, &cubeRiddleTexture2},
};

glm::vec3 cameraPosition() {
    return physicsWorld->getCameraPosition();
}

float distanceToCamera(const LoadedObject* object) {
    return distanceBetween(translationOf(object->getModelMatrix()), cameraPosition());
}

glm::vec3 toGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

btTransform motionStateTransform(btRigidBody* body) {
    btTransform transform;
    body->getMotionState()->getWorldTransform(transform);
    return transform;
}

void revealWall(LoadedObject* wall, Texture* texture) {
    wall->activated = true;
    wall->setTexture(texture);
}

void collectNearbyStars(double dt) {
    for (LoadedObject* star : starObjects) {
        star->update(dt);
        if (distanceToCamera(star) < starReach)
            star->triggered = true;
    }
}

// P is only asked while the monitor is off; a press from too far away is simply used up.
void switchOnNotebookWithP() {
    if (notebookMonitor->triggered || keyState(GLFW_KEY_P) == GLFW_RELEASE)
        return;
    if (distanceToCamera(notebookMonitor) < notebookReach) {
        notebookMonitor->triggered = true;
        notebookMonitor->setTexture(notebookOnTexture);
    }
}

void revealRiddleOfCube(int cubeId, LoadedObject* cube) {
    for (const RiddleReveal& reveal : riddleReveals) {
        if (reveal.cubeId != cubeId)
            continue;
        if (reveal.wall)
            revealWall(*reveal.wall, *reveal.wallTexture);
        cube->setTexture(*reveal.cubeTexture);
        return;
    }
}

// Turns the body about the world's vertical through its own origin, straight in the body.
void spinAboutVertical(btRigidBody* body, double dt) {
    btTransform transform = body->getWorldTransform();
    btVector3 axis = btVector3(0, static_cast<btScalar>(dt), 0).normalized();
    btQuaternion step(axis, static_cast<btScalar>(dt * ballSpinPerSecond));
    transform.setRotation(step * transform.getRotation());
    body->setWorldTransform(transform);
}

LoadedObject* propObject(int id) {
    switch (id) {
    case ballId:
        return ball;
    case sodaCanId:
        return sodaCan;
    case vaseId:
        return vase;
    default:
        return nullptr;
    }
}

} // namespace

void updateStars(double dt) {
    collectNearbyStars(dt);
    switchOnNotebookWithP();
    rotatingCan->update(dt);
}

bool playerAtMonkey() {
    return distanceBetween(physicsWorld->viewDirection, monkeyViewDirection) < monkeyViewTolerance &&
           distanceToCamera(monkey) < monkeyReach;
}

void handleKeyK(double) {
    if (keyPressed(GLFW_KEY_K) && playerAtMonkey())
        revealWall(riddleWall2, riddleWallTexture2);
}

void updateRiddleCubes(double) {
    std::vector<PhysicsBody*> records = physicsWorld->getRiddleCubeBodies();
    for (std::size_t i = 0; i < records.size(); ++i) {
        LoadedObject* cube = riddleCubeObjects[i];
        btTransform transform = motionStateTransform(records[i]->getRigidBody());
        cube->setModelMatrix(glm::translate(glm::mat4(1.0f), toGlm(transform.getOrigin())));
        if (records[i]->isPicked())
            revealRiddleOfCube(records[i]->getId(), cube);
    }
}

void updateDynamicProps(double dt) {
    std::vector<PhysicsBody*> props = physicsWorld->getPropBodies();
    if (!props.empty())
        spinAboutVertical(props.front()->getRigidBody(), dt);
    for (PhysicsBody* prop : props) {
        LoadedObject* object = propObject(prop->getId());
        if (object)
            object->setModelMatrix(modelMatrixOf(motionStateTransform(prop->getRigidBody())));
    }
}

void updateDoors(double) {
    std::vector<DoorBody*> doors = physicsWorld->getDoorBodies();
    for (std::size_t i = 0; i < doors.size(); ++i) {
        DoorBody* door = doors[i];
        door->getRigidBody()->getMotionState()->getWorldTransform(door->transform);
        door->updateModelMatrix();
        doorObjects[i]->open = door->opened;
    }
}
