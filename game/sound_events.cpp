#include "game/sound_events.h"
#include "game/behaviours.h"
#include "game/distance.h"
#include "game/game.h"
#include "physics/physics_world.h"
#include "scene/level.h"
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

// True once when `now` turns on; `was` follows it.
bool turnedOn(bool now, bool& was) {
    bool on = now && !was;
    was = now;
    return on;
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

} // namespace

void SoundEvents::playWalking(const Game& game, const glm::vec3& position) {
    glm::vec3 moved = position - lastPosition;
    float walked = std::sqrt(moved.x * moved.x + moved.z * moved.z);
    glm::vec3 feet = position - glm::vec3(0.0f, feetBelowEye, 0.0f);
    // The controller counts the player as standing at the top of a jump that meets the ceiling;
    // a jump has only landed once the feet are on a floor and the height has stopped changing.
    bool risingOrFalling = std::fabs(moved.y) > standingStill;
    if (!game.physics->playerOnGround() || (airSteps > 0 && risingOrFalling)) {
        ++airSteps;
        return;
    }
    if (airSteps >= landingAirSteps) {
        playSoundAt(Sound::Landing, feet);
        walkedSinceStep = 0.0f;
    }
    airSteps = 0;
    if (walked < standingStill) {
        walkedSinceStep = strideLength - firstStepLength;
        return;
    }
    walkedSinceStep += walked;
    if (walkedSinceStep >= strideLength) {
        walkedSinceStep -= strideLength;
        playSoundAt(Sound::Footstep, feet);
    }
}

void SoundEvents::playPicking(const Game& game, const StepEvents& events) {
    int picked = events.newlyPickedBody;
    if (picked == 0)
        return;
    int door = game.physics->findDoorIndex(picked);
    int cube = game.physics->findRiddleCubeIndex(picked);
    if (door != -1)
        playSoundAt(Sound::Click, originOf(game.physics->doorBodies[std::size_t(door)]->getRigidBody()));
    else if (cube != -1)
        playSoundAt(Sound::Click, originOf(game.physics->riddleCubeBodies[std::size_t(cube)]->getRigidBody()));
}

void SoundEvents::playThingsInTheLevel(const Game& game, const PlayerCommand& command, const StepEvents& events) {
    const Level& level = *game.level;
    for (std::size_t i = 0; i < level.starObjects.size() && i < events.starCollected.size(); ++i)
        if (events.starCollected[i])
            playSoundAt(Sound::StarChime, translationOf(level.starObjects[i]->getModelMatrix()));
    for (std::size_t i = 0; i < level.riddleWalls.size(); ++i)
        if (level.riddleWalls[i] && events.riddleRevealed[i])
            playSoundAt(Sound::RiddleChime, middleOf(level.riddleWalls[i]));
    std::vector<DoorBody*> doors = game.physics->getDoorBodies();
    for (std::size_t i = 0; i < doors.size() && i < events.doorOpened.size(); ++i)
        if (events.doorOpened[i])
            playSoundAt(Sound::DoorCreak, glm::vec3(doors[i]->transform.getOrigin().x(),
                                                    doors[i]->transform.getOrigin().y(),
                                                    doors[i]->transform.getOrigin().z()));
    if (level.notebookMonitor && events.laptopSwitchedOn)
        playSoundAt(Sound::LaptopBeep, translationOf(level.notebookMonitor->getModelMatrix()));
    if (level.monkey && turnedOn(command.monkey, kHeld) && playerAtMonkey(game))
        playSoundAt(Sound::MonkeyReply, translationOf(level.monkey->getModelMatrix()));
}

void SoundEvents::playScreenSounds(const Game& game, const StepEvents& events) {
    bool ended = game.rules.gameOver || game.rules.exitReached;
    int slot = ended ? -1 : countdownTickSlot(game.rules.remainingSeconds);
    if (slot != -1 && slot != tickSlot)
        playSoundFlat(Sound::Tick);
    tickSlot = slot;
    if (events.lost)
        playSoundFlat(Sound::GameOverSting);
    if (events.won)
        playSoundFlat(Sound::WinFanfare);
}

int countdownTickSlot(double remaining) {
    if (remaining <= 0.0 || remaining > 10.0)
        return -1;
    if (remaining > 5.0)
        return int(std::ceil(remaining));
    return 100 + int(std::ceil(remaining * 2.0));
}

void SoundEvents::playStep(const Game& game, const PlayerCommand& command, const StepEvents& events) {
    glm::vec3 position = game.camera.position;
    if (!started) {
        started = true;
        lastPosition = position;
        walkedSinceStep = strideLength - firstStepLength;
        startRoomTone();
    }
    placeListener(position, game.camera.viewDirection, game.camera.up());
    playWalking(game, position);
    playPicking(game, events);
    playThingsInTheLevel(game, command, events);
    playScreenSounds(game, events);
    lastPosition = position;
}
