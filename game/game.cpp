#include "game/game.h"
#include "game/behaviours.h"
#include "game/render_modes.h"
#include "physics/physics_world.h"
#include "scene/level.h"

#include <algorithm>
#include <iostream>

namespace {

// The level's flags that, turning on, make a sound.
struct Flags {
    std::array<bool, roomCount> stars{}, walls{}, doors{};
    bool laptop = false, lost = false, won = false;
};

Flags flagsOf(const Game& game) {
    Flags flags;
    for (std::size_t i = 0; i < std::size_t(roomCount); ++i) {
        flags.stars[i] = i < game.level->starObjects.size() && game.level->starObjects[i]->triggered;
        flags.walls[i] = game.level->riddleWalls[i] && game.level->riddleWalls[i]->activated;
        flags.doors[i] = game.doors[i].opened;
    }
    flags.laptop = game.level->notebookMonitor && game.level->notebookMonitor->triggered;
    flags.lost = game.rules.gameOver;
    flags.won = game.rules.exitReached;
    return flags;
}

void noteWhatTurnedOn(const Flags& before, const Flags& after, StepEvents& events) {
    for (std::size_t i = 0; i < std::size_t(roomCount); ++i) {
        events.starCollected[i] = after.stars[i] && !before.stars[i];
        events.riddleRevealed[i] = after.walls[i] && !before.walls[i];
        events.doorOpened[i] = after.doors[i] && !before.doors[i];
    }
    events.laptopSwitchedOn = after.laptop && !before.laptop;
    events.lost = after.lost && !before.lost;
    events.won = after.won && !before.won;
}

} // namespace

Game::Game(std::unique_ptr<Level> builtLevel, std::unique_ptr<PhysicsWorld> builtPhysics, int windowWidth,
           int windowHeight, TickClock tickClock)
    : level(std::move(builtLevel)), physics(std::move(builtPhysics)), clock(std::move(tickClock)) {
    camera.windowWidth = windowWidth;
    camera.windowHeight = windowHeight;
    // Any screen before the first step (a pause, say) shows room 1 from where the player stands.
    camera.placeAt(physics->playerPosition());
    rules.hud.status = countdownStatus(1, roomDurationSeconds[0]);
}

Game::~Game() {
    physics.reset(); // its teardown removes every body from the world once, before the objects go
    level.reset();
}

void Game::start() {
    startRoomRules(rules, clock);
}

void Game::pick(StepEvents& events) {
    int id = physics->bodyAtCentre(camera.viewMatrix, camera.projectionMatrix, camera.position,
                                   camera.windowWidth, camera.windowHeight);
    if (id == 0)
        return;
    pickedBodyId = id;
    for (std::size_t i = 0; i < doors.size(); ++i)
        doors[i].picked = physics->findDoorIndex(id) == int(i);
    if (id == lastReportedBodyId)
        return;
    lastReportedBodyId = id;
    events.newlyPickedBody = id;

    int door = physics->findDoorIndex(id);
    if (door != -1) {
        std::cout << "a door: " << door << std::endl;
        physics->resetDoorBody(door);
        return;
    }
    int cube = physics->findRiddleCubeIndex(id);
    if (cube != -1) {
        PhysicsBody* record = physics->getRiddleCubeBodies()[std::size_t(cube)];
        if (!record->isPicked())
            record->setPicked(true);
        return;
    }
    std::cout << "not a door nor a cube" << std::endl;
}

void Game::openPickedDoor() {
    for (std::size_t i = 0; i < doors.size(); ++i) {
        if (!doors[i].picked)
            continue;
        physics->turnDoor(int(i));
        if (!doors[i].opened)
            doorOpenedAtStep[i] = stepsRun;
        doors[i].opened = true;
    }
}

void Game::updateRooms() {
    RoomInputs inputs;
    for (std::size_t i = 0; i < std::size_t(roomCount); ++i) {
        inputs.doorOpen[i] = doors[i].opened;
        inputs.starCollected[i] = level->starObjects[i]->triggered;
        inputs.starTimeBonus[i] = level->starObjects[i]->getTimeBonus();
    }
    inputs.cameraPosition = camera.position;
    applyRoomRules(rules, inputs, clock);
}

StepEvents Game::step(const PlayerCommand& command, double dt) {
    ++stepsRun;
    StepEvents events;
    Flags before = flagsOf(*this);
    applyRenderModeKeys(toggles, command.modeKeyWentDown);
    // The camera takes this step's turn at once; the walk still follows the capsule's turn from
    // the step before.
    camera.turn(command.lookX, command.lookY);
    camera.placeAt(physics->movePlayer(command.walk, command.jump, camera.horizontalAngle, float(dt)));
    if (command.pick) // polled, not edge-detected: a held key acts in every step, E before R
        pick(events);
    if (command.open)
        openPickedDoor();
    updateStars(*this, command, dt);
    handleKeyK(*this, command);
    updateRiddleCubes(*this);
    updateDynamicProps(*this, dt);
    updateDoors(*this);
    updateRooms();
    physics->getDynamicsWorld()->stepSimulation(float(dt), 1, fixedStepSeconds);
    for (std::size_t i = 0; i < doors.size(); ++i)
        doors[i].standsOpen = doors[i].opened || physics->doorMovedFromRest(int(i));
    noteWhatTurnedOn(before, flagsOf(*this), events);
    if (events.won)
        exitReachedAtStep = stepsRun;
    return events;
}

RunTimes Game::runTimes() const {
    auto milliseconds = [](std::uint64_t steps) {
        return Milliseconds(double(steps) * double(fixedStepSeconds) * 1000.0);
    };
    RunTimes times;
    times.total = milliseconds(exitReachedAtStep);
    std::uint64_t entered = 0;
    for (std::size_t room = 0; room < times.rooms.size(); ++room) {
        std::uint64_t left = std::max(doorOpenedAtStep[room], entered);
        times.rooms[room] = milliseconds(left - entered);
        entered = left;
    }
    return times;
}

FrameView Game::view() const {
    FrameView view;
    view.level = level.get();
    view.physics = physics.get();
    view.view = camera.viewMatrix;
    view.projection = camera.projectionMatrix;
    view.eye = camera.position;
    std::vector<DoorBody*> bodies = physics->getDoorBodies();
    for (std::size_t i = 0; i < doors.size() && i < bodies.size(); ++i) {
        view.doorOpen[i] = doors[i].standsOpen;
        view.doorMatrix[i] = bodies[i]->getModelMatrix();
    }
    view.hud = rules.hud;
    view.toggles = toggles;
    return view;
}
