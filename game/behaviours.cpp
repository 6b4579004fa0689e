#include "game/behaviours.h"
#include "game/distance.h"
#include "game/game.h"
#include "physics/body_matrix.h"
#include "physics/physics_world.h"
#include "scene/level.h"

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
    int wallOfRoom; // 0: the cube only changes its own texture
    Texture* Level::*cubeTexture;
};

const RiddleReveal riddleReveals[] = {
    {6, 1, &Level::cubeRiddleTexture},  {14, 3, &Level::cubeRiddleTexture}, {15, 4, &Level::cubeRiddleTexture},
    {16, 5, &Level::cubeRiddleTexture}, {17, 6, &Level::cubeRiddleTexture}, {20, 0, &Level::cubeRiddleTexture2},
};

float distanceToCamera(const Game& game, const LoadedObject* object) {
    return distanceBetween(translationOf(object->getModelMatrix()), game.camera.position);
}

glm::vec3 toGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

btTransform motionStateTransform(btRigidBody* body) {
    btTransform transform;
    body->getMotionState()->getWorldTransform(transform);
    return transform;
}

void revealWall(Level& level, int room) {
    std::size_t index = std::size_t(room - 1);
    level.riddleWalls[index]->activated = true;
    level.riddleWalls[index]->setTexture(level.riddleWallTextures[index]);
}

void collectNearbyStars(Game& game, double dt) {
    for (LoadedObject* star : game.level->starObjects) {
        star->update(dt);
        if (distanceToCamera(game, star) < starReach)
            star->triggered = true;
    }
}

// A press from too far away is simply used up.
void switchOnNotebookWithP(Game& game, bool pressed) {
    LoadedObject* monitor = game.level->notebookMonitor;
    if (monitor->triggered || !pressed)
        return;
    if (distanceToCamera(game, monitor) < notebookReach) {
        monitor->triggered = true;
        monitor->setTexture(game.level->notebookOnTexture);
    }
}

void revealRiddleOfCube(Level& level, int cubeId, LoadedObject* cube) {
    for (const RiddleReveal& reveal : riddleReveals) {
        if (reveal.cubeId != cubeId)
            continue;
        if (reveal.wallOfRoom != 0)
            revealWall(level, reveal.wallOfRoom);
        cube->setTexture(level.*reveal.cubeTexture);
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

LoadedObject* propObject(const Level& level, int id) {
    switch (id) {
    case ballId:
        return level.ball;
    case sodaCanId:
        return level.sodaCan;
    case vaseId:
        return level.vase;
    default:
        return nullptr;
    }
}

} // namespace

void updateStars(Game& game, const PlayerCommand& command, double dt) {
    collectNearbyStars(game, dt);
    switchOnNotebookWithP(game, command.laptop);
    game.level->rotatingCan->update(dt);
}

bool playerAtMonkey(const Game& game) {
    return distanceBetween(game.camera.viewDirection, monkeyViewDirection) < monkeyViewTolerance &&
           distanceToCamera(game, game.level->monkey) < monkeyReach;
}

void handleKeyK(Game& game, const PlayerCommand& command) {
    if (command.monkey && playerAtMonkey(game))
        revealWall(*game.level, 2);
}

void updateRiddleCubes(Game& game) {
    std::vector<PhysicsBody*> records = game.physics->getRiddleCubeBodies();
    for (std::size_t i = 0; i < records.size(); ++i) {
        LoadedObject* cube = game.level->riddleCubeObjects[i];
        btTransform transform = motionStateTransform(records[i]->getRigidBody());
        cube->setModelMatrix(glm::translate(glm::mat4(1.0f), toGlm(transform.getOrigin())));
        if (records[i]->isPicked())
            revealRiddleOfCube(*game.level, records[i]->getId(), cube);
    }
}

void updateDynamicProps(Game& game, double dt) {
    std::vector<PhysicsBody*> props = game.physics->getPropBodies();
    if (!props.empty())
        spinAboutVertical(props.front()->getRigidBody(), dt);
    for (PhysicsBody* prop : props) {
        LoadedObject* object = propObject(*game.level, prop->getId());
        if (object)
            object->setModelMatrix(modelMatrixOf(motionStateTransform(prop->getRigidBody())));
    }
}

void updateDoors(Game& game) {
    std::vector<DoorBody*> doors = game.physics->getDoorBodies();
    for (DoorBody* door : doors) {
        door->getRigidBody()->getMotionState()->getWorldTransform(door->transform);
        door->updateModelMatrix();
    }
}
