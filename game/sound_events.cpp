#include "game/sound_events.h"
#include "game/behaviours.h"
#include "game/distance.h"
#include "game/rooms.h"
#include "physics/physics_world.h"
#include "platform/globals.h"
#include "platform/platform.h"
#include "scene/scene.h"
#include "sound/sound_player.h"

#include <cmath>
#include <vector>

namespace {

// A footstep every this many units walked on a floor (about two a second at walking pace).
constexpr float strideLength = 0.55f;
// Walking this far from a standstill gives the first step.
constexpr float firstStepLength = 0.12f;
// Less than this per step is standing still (or level).
constexpr float standingStill = 0.001f;
// Air time before touching down counts as a landing: more than stepping up a stair.
constexpr int landingAirSteps = 12;
constexpr float feetBelowEye = 0.7f;

struct StepState {
    bool started = false;
    glm::vec3 lastPosition{0.0f};
    float walkedSinceStep = 0.0f;
    int airSteps = 0;
    int lastPickedId = 0;
    bool kHeld = false;
    bool notebookOn = false;
    bool lost = false, won = false;
    int tickSlot = -1;
    std::vector<bool> starCollected, wallRevealed, doorOpen;
};
StepState last;

std::vector<LoadedObject*> riddleWalls() {
    return {riddleWall1, riddleWall2, riddleWall3, riddleWall4, riddleWall5, riddleWall6};
}

// True once when `now` turns on; `was` follows it.
bool turnedOn(bool now, bool& was) {
    bool on = now && !was;
    was = now;
    return on;
}

bool turnedOnAt(std::vector<bool>& flags, std::size_t index, bool now) {
    if (flags.size() <= index)
        flags.resize(index + 1, false);
    bool on = now && !flags[index];
    flags[index] = now;
    return on;
}

// The camera's up, as the view matrix has it: looking straight up or down still has one.
glm::vec3 cameraUp() {
    float yaw = physicsWorld->horizontalAngle;
    glm::vec3 right(std::sin(yaw - 1.57f), 0.0f, std::cos(yaw - 1.57f));
    return glm::cross(right, physicsWorld->viewDirection);
}

// The middle of an object's mesh in the level: a riddle wall's vertices are placed in the
// level itself, so its model matrix alone says nothing of where it hangs.
glm::vec3 middleOf(const LoadedObject* object) {
    if (object->positions.empty())
        return translationOf(object->getModelMatrix());
    glm::vec3 low = object->positions.front(), high = low;
    for (const glm::vec3& p : object->positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return glm::vec3(object->getModelMatrix() * glm::vec4((low + high) * 0.5f, 1.0f));
}

glm::vec3 originOf(btRigidBody* body) {
    btTransform transform;
    body->getMotionState()->getWorldTransform(transform);
    const btVector3& o = transform.getOrigin();
    return glm::vec3(o.x(), o.y(), o.z());
}

void playWalking(const glm::vec3& position) {
    glm::vec3 moved = position - last.lastPosition;
    float walked = std::sqrt(moved.x * moved.x + moved.z * moved.z);
    glm::vec3 feet = position - glm::vec3(0.0f, feetBelowEye, 0.0f);
    // The controller counts the player as standing at the top of a jump that meets the ceiling;
    // a jump has only landed once the feet are on a floor and the height has stopped changing.
    bool risingOrFalling = std::fabs(moved.y) > standingStill;
    if (!physicsWorld->characterController->onGround() || (last.airSteps > 0 && risingOrFalling)) {
        ++last.airSteps;
        return;
    }
    if (last.airSteps >= landingAirSteps) {
        playSoundAt(Sound::Landing, feet);
        last.walkedSinceStep = 0.0f;
    }
    last.airSteps = 0;
    if (walked < standingStill) {
        last.walkedSinceStep = strideLength - firstStepLength;
        return;
    }
    last.walkedSinceStep += walked;
    if (last.walkedSinceStep >= strideLength) {
        last.walkedSinceStep -= strideLength;
        playSoundAt(Sound::Footstep, feet);
    }
}

void playPicking() {
    int picked = physicsWorld->lastReportedBodyId;
    if (picked == last.lastPickedId)
        return;
    last.lastPickedId = picked;
    int door = physicsWorld->findDoorIndex(picked);
    int cube = physicsWorld->findRiddleCubeIndex(picked);
    if (door != -1)
        playSoundAt(Sound::Click, originOf(physicsWorld->doorBodies[std::size_t(door)]->getRigidBody()));
    else if (cube != -1)
        playSoundAt(Sound::Click, originOf(physicsWorld->riddleCubeBodies[std::size_t(cube)]->getRigidBody()));
}

void playThingsInTheLevel() {
    for (std::size_t i = 0; i < starObjects.size(); ++i)
        if (turnedOnAt(last.starCollected, i, starObjects[i]->triggered))
            playSoundAt(Sound::StarChime, translationOf(starObjects[i]->getModelMatrix()));
    std::vector<LoadedObject*> walls = riddleWalls();
    for (std::size_t i = 0; i < walls.size(); ++i)
        if (walls[i] && turnedOnAt(last.wallRevealed, i, walls[i]->activated))
            playSoundAt(Sound::RiddleChime, middleOf(walls[i]));
    std::vector<DoorBody*> doors = physicsWorld->getDoorBodies();
    for (std::size_t i = 0; i < doors.size(); ++i)
        if (turnedOnAt(last.doorOpen, i, doors[i]->opened))
            playSoundAt(Sound::DoorCreak, glm::vec3(doors[i]->transform.getOrigin().x(),
                                                    doors[i]->transform.getOrigin().y(),
                                                    doors[i]->transform.getOrigin().z()));
    if (notebookMonitor && turnedOn(notebookMonitor->triggered, last.notebookOn))
        playSoundAt(Sound::LaptopBeep, translationOf(notebookMonitor->getModelMatrix()));
    if (monkey && turnedOn(keyPressed(GLFW_KEY_K), last.kHeld) && playerAtMonkey())
        playSoundAt(Sound::MonkeyReply, translationOf(monkey->getModelMatrix()));
}

void playScreenSounds() {
    int slot = (gameOver || exitReached) ? -1 : countdownTickSlot(remainingSeconds);
    if (slot != -1 && slot != last.tickSlot)
        playSoundFlat(Sound::Tick);
    last.tickSlot = slot;
    if (turnedOn(gameOver, last.lost))
        playSoundFlat(Sound::GameOverSting);
    if (turnedOn(exitReached, last.won))
        playSoundFlat(Sound::WinFanfare);
}

} // namespace

int countdownTickSlot(double remaining) {
    if (remaining <= 0.0 || remaining > 10.0)
        return -1;
    if (remaining > 5.0)
        return int(std::ceil(remaining));
    return 100 + int(std::ceil(remaining * 2.0));
}

void resetSoundEvents() {
    last = StepState();
}

void playSoundsOfStep(double) {
    glm::vec3 position = physicsWorld->getCameraPosition();
    if (!last.started) {
        last.started = true;
        last.lastPosition = position;
        last.walkedSinceStep = strideLength - firstStepLength;
        last.lastPickedId = physicsWorld->lastReportedBodyId;
        startRoomTone();
    }
    placeListener(position, physicsWorld->viewDirection, cameraUp());
    playWalking(position);
    playPicking();
    playThingsInTheLevel();
    playScreenSounds();
    last.lastPosition = position;
}
