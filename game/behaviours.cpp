#include "game/behaviours.h"
#include "game/distance.h"
#include "game/game.h"
#include "physics/body_ids.h"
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

// What picking a room's riddle cube reveals.
struct RiddleReveal {
    bool revealsWall; // false: the cube only changes its own texture (room 2's wall waits for K)
    Texture* Level::*cubeTexture;
};

// By room, 1 to 6.
constexpr RiddleReveal riddleReveals[levelRoomCount] = {
    {true, &Level::cubeRiddleTexture},  {false, &Level::cubeRiddleTexture2}, {true, &Level::cubeRiddleTexture},
    {true, &Level::cubeRiddleTexture},  {true, &Level::cubeRiddleTexture},   {true, &Level::cubeRiddleTexture},
};

constexpr int monkeyRiddleRoom = 2;

// The room the player is in, by the doors open as the rules count it.
int currentRoomOf(const Game& game) {
    std::array<bool, roomCount> doorOpen{};
    for (std::size_t i = 0; i < doorOpen.size() && i < game.doors.size(); ++i)
        doorOpen[i] = game.doors[i].opened;
    return currentRoom(doorOpen);
}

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

void revealWall(Game& game, int room) {
    std::size_t index = std::size_t(room - 1);
    game.facts.riddleRevealed[index] = true;
    game.level->riddleWalls[index]->setTexture(game.level->riddleWallTextures[index]);
}

void collectNearbyStars(Game& game, double dt) {
    const ObjectList& stars = game.level->starObjects;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i]->update(dt);
        if (distanceToCamera(game, stars[i]) < starReach)
            game.facts.starCollected[i] = true;
    }
}

// A press from too far away is simply used up.
void switchOnNotebookWithP(Game& game, bool pressed) {
    if (!pressed || !laptopSwitchesOnWithP(game))
        return;
    game.facts.laptopOn = true;
    game.level->notebookMonitor->setTexture(game.level->notebookOnTexture);
}

void revealRiddleOfCube(Game& game, int room, LoadedObject* cube) {
    const RiddleReveal& reveal = riddleReveals[room - 1];
    if (reveal.revealsWall)
        revealWall(game, room);
    cube->setTexture((*game.level).*reveal.cubeTexture);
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
    case ballBodyId:
        return level.ball;
    case sodaCanBodyId:
        return level.sodaCan;
    case vaseBodyId:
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

bool laptopSwitchesOnWithP(const Game& game) {
    const LoadedObject* monitor = game.level->notebookMonitor;
    return !game.facts.laptopOn && monitor && distanceToCamera(game, monitor) < notebookReach;
}

bool laptopJustOutOfReach(const Game& game) {
    constexpr float laptopNearby = 2.5f; // within this of the laptop a player is taken to be seeking it
    constexpr int laptopRoom = 6;
    const LoadedObject* monitor = game.level->notebookMonitor;
    if (game.facts.laptopOn || !monitor || currentRoomOf(game) != laptopRoom)
        return false;
    float distance = distanceToCamera(game, monitor);
    return distance >= notebookReach && distance <= laptopNearby;
}

bool playerAtMonkey(const Game& game) {
    return distanceBetween(game.camera.viewDirection, monkeyViewDirection) < monkeyViewTolerance &&
           distanceToCamera(game, game.level->monkey) < monkeyReach;
}

MonkeyApproach monkeyApproach(const Game& game) {
    // Within this of the monkey a player is taken to be seeking it.
    constexpr float monkeyNearby = 2.5f;
    const LoadedObject* monkey = game.level->monkey;
    if (!monkey)
        return MonkeyApproach::away;
    if (playerAtMonkey(game))
        return MonkeyApproach::asks;
    // Room 1 lies behind the monkey's wall: near it through the wall is not near.
    if (currentRoomOf(game) != monkeyRiddleRoom || distanceToCamera(game, monkey) > monkeyNearby)
        return MonkeyApproach::away;
    if (distanceToCamera(game, monkey) >= monkeyReach)
        return MonkeyApproach::stepCloser;
    const glm::vec3 view = game.camera.viewDirection;
    glm::vec3 level(view.x, 0.0f, view.z);
    bool facesAlong = glm::length(level) > 0.0f && glm::normalize(level).x > 0.97f; // within 14 degrees
    if (!facesAlong) {
        glm::vec3 right = glm::cross(view, game.camera.up());
        return right.x > 0.0f ? MonkeyApproach::turnRight : MonkeyApproach::turnLeft;
    }
    return view.y > 0.0f ? MonkeyApproach::lookDown : MonkeyApproach::lookUp;
}

bool handleKeyK(Game& game, const PlayerCommand& command) {
    if (!command.monkey || !playerAtMonkey(game))
        return false;
    revealWall(game, monkeyRiddleRoom);
    return true;
}

void updateRiddleCubes(Game& game) {
    std::vector<PhysicsBody*> records = game.physics->getRiddleCubeBodies();
    for (std::size_t i = 0; i < records.size(); ++i) {
        LoadedObject* cube = game.level->riddleCubeObjects[i];
        btTransform transform = motionStateTransform(records[i]->getRigidBody());
        cube->setModelMatrix(glm::translate(glm::mat4(1.0f), toGlm(transform.getOrigin())));
        if (game.facts.riddleCubePicked[i])
            revealRiddleOfCube(game, int(i) + 1, cube);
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
