#include "game/game.h"
#include "game/behaviours.h"
#include "game/distance.h"
#include "game/render_modes.h"
#include "physics/physics_world.h"
#include "scene/level.h"
#include "scene/level_table.h"

#include <algorithm>
#include <iostream>

namespace {

// True once a fact turns on.
bool turnedOn(bool was, bool now) {
    return now && !was;
}

glm::vec3 toGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

glm::vec3 originOf(btRigidBody* body) {
    btTransform transform;
    body->getMotionState()->getWorldTransform(transform);
    return toGlm(transform.getOrigin());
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

// Where the click of picking body `id` is heard: the door or riddle cube it is; nowhere else.
bool clickedAt(const PhysicsWorld& physics, int id, glm::vec3& where) {
    int door = physics.findDoorIndex(id);
    int cube = physics.findRiddleCubeIndex(id);
    if (door != -1)
        where = originOf(physics.doorBodies[std::size_t(door)]->getRigidBody());
    else if (cube != -1)
        where = originOf(physics.riddleCubeBodies[std::size_t(cube)]->getRigidBody());
    return door != -1 || cube != -1;
}

} // namespace

Game::Game(std::unique_ptr<Level> builtLevel, std::unique_ptr<PhysicsWorld> builtPhysics, int windowWidth,
           int windowHeight, TickClock tickClock)
    : level(std::move(builtLevel)), physics(std::move(builtPhysics)), starTimeBonus(starTimeBonuses()),
      clock(std::move(tickClock)) {
    camera.windowWidth = windowWidth;
    camera.windowHeight = windowHeight;
    // Any screen before the first step (a pause, say) shows room 1 from where the player stands.
    camera.placeAt(physics->playerPosition());
    rules = rulesFor(CountdownKind::standard);
}

Game::~Game() {
    physics.reset(); // its teardown removes every body from the world once, before the objects go
    level.reset();
}

void Game::start() {
    startRoomRules(rules, clock);
}

Game::CentreAim Game::aimAtCentre() const {
    CentreAim aim;
    aim.body = physics->bodyHitAtCentre(camera.viewMatrix, camera.projectionMatrix, camera.windowWidth,
                                        camera.windowHeight);
    aim.withinReach = aim.body != 0 && physics->isBodyWithinReach(pickReach, aim.body, camera.position);
    return aim;
}

int Game::pick() {
    CentreAim aim = aimAtCentre();
    if (!aim.withinReach)
        return 0;
    int id = aim.body;
    pickedBodyId = id;
    for (std::size_t i = 0; i < doors.size(); ++i)
        doors[i].picked = physics->findDoorIndex(id) == int(i);
    if (!pickActsOn(aim))
        return 0;
    lastReportedBodyId = id;

    int door = physics->findDoorIndex(id);
    if (door != -1) {
        std::cout << "a door: " << door << std::endl;
        physics->resetDoorBody(door);
        return id;
    }
    int cube = physics->findRiddleCubeIndex(id);
    if (cube != -1) {
        facts.riddleCubePicked[std::size_t(cube)] = true;
        return id;
    }
    std::cout << "not a door nor a cube" << std::endl;
    return id;
}
void Game::openPickedDoor() {
    for (std::size_t i = 0; i < doors.size(); ++i) {
        if (!openTurns(i))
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
        inputs.starCollected[i] = facts.starCollected[i];
        inputs.starTimeBonus[i] = starTimeBonus[i];
    }
    inputs.cameraPosition = camera.position;
    applyRoomRules(rules, inputs, clock);
}

Game::Before Game::before() const {
    Before was;
    was.facts = facts;
    for (std::size_t i = 0; i < doors.size(); ++i)
        was.doorOpened[i] = doors[i].opened;
    was.lost = rules.gameOver;
    was.won = rules.exitReached;
    return was;
}

// In the order the player hears them: steps, the click, things in the level, then the screen's.
void Game::noteWhatWasHeard(const Before& was, int clickedBody, bool monkeyReplied, StepEvents& events) {
    std::vector<StepEvent>& heard = events.happened;
    if (stepsRun == 1)
        heard.push_back({StepEventKind::PlayBegan});
    events.listener = {camera.position, camera.viewDirection, camera.up()};
    footsteps.follow(camera.position, physics->playerOnGround(), heard);
    glm::vec3 clickedWhere(0.0f);
    if (clickedBody != 0 && clickedAt(*physics, clickedBody, clickedWhere))
        heard.push_back({StepEventKind::Click, clickedWhere});
    for (std::size_t i = 0; i < level->starObjects.size() && i < std::size_t(roomCount); ++i)
        if (turnedOn(was.facts.starCollected[i], facts.starCollected[i]))
            heard.push_back({StepEventKind::StarCollected, translationOf(level->starObjects[i]->getModelMatrix()),
                             int(i) + 1});
    for (std::size_t i = 0; i < level->riddleWalls.size(); ++i)
        if (level->riddleWalls[i] && turnedOn(was.facts.riddleRevealed[i], facts.riddleRevealed[i]))
            heard.push_back({StepEventKind::RiddleRevealed, middleOf(level->riddleWalls[i]), int(i) + 1});
    std::vector<DoorBody*> doorBodies = physics->getDoorBodies();
    for (std::size_t i = 0; i < doorBodies.size() && i < doors.size(); ++i)
        if (turnedOn(was.doorOpened[i], doors[i].opened))
            heard.push_back({StepEventKind::DoorOpened, toGlm(doorBodies[i]->transform.getOrigin()), int(i) + 1});
    if (level->notebookMonitor && turnedOn(was.facts.laptopOn, facts.laptopOn))
        heard.push_back({StepEventKind::LaptopSwitchedOn, translationOf(level->notebookMonitor->getModelMatrix())});
    if (level->monkey && monkeyReplied)
        heard.push_back({StepEventKind::MonkeyReply, translationOf(level->monkey->getModelMatrix())});
    // Without a countdown there is nothing to tick down to.
    if (ticks.tickNow(rules.remainingSeconds, ended() || rules.clock == CountdownKind::off))
        heard.push_back({StepEventKind::CountdownTick});
    if (turnedOn(was.lost, rules.gameOver))
        heard.push_back({StepEventKind::Lost});
    if (turnedOn(was.won, rules.exitReached))
        heard.push_back({StepEventKind::Won});
}

StepEvents Game::step(const PlayerCommand& command, double dt) {
    ++stepsRun;
    Before was = before();
    applyRenderModeKeys(toggles, command.modeKeyWentDown);
    // The camera takes this step's turn at once; the walk still follows the capsule's turn from
    // the step before.
    camera.turn(command.lookX, command.lookY);
    camera.placeAt(physics->movePlayer(command.walk, command.jump, camera.horizontalAngle, float(dt)));
    int clickedBody = 0;
    if (command.pick) // polled, not edge-detected: a held key acts in every step, E before R
        clickedBody = pick();
    if (command.open)
        openPickedDoor();
    updateStars(*this, command, dt);
    // The monkey replies once as K begins to act at it, however long K is held.
    bool kAtMonkey = handleKeyK(*this, command);
    bool monkeyReplied = kAtMonkey && !kAtMonkeyLastStep;
    kAtMonkeyLastStep = kAtMonkey;
    updateRiddleCubes(*this);
    updateDynamicProps(*this, dt);
    updateDoors(*this);
    updateRooms();
    physics->getDynamicsWorld()->stepSimulation(float(dt), 1, fixedStepSeconds);
    for (std::size_t i = 0; i < doors.size(); ++i)
        doors[i].standsOpen = doors[i].opened || physics->doorMovedFromRest(int(i));
    StepEvents events;
    noteWhatWasHeard(was, clickedBody, monkeyReplied, events);
    if (events.has(StepEventKind::Won))
        exitReachedAtStep = stepsRun;
    news.follow(events, stepsRun, starTimeBonus);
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
        // A door opened before the previous one, or not at all, gives its room zero time; without
        // the max the unsigned subtraction would wrap. Doors opened at steps 600, 400 and 1500
        // give 10000, 0 and 15000 ms.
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
    view.starCollected = facts.starCollected;
    view.riddleRevealed = facts.riddleRevealed;
    view.hud = rules.hud;
    if (guidanceShown)
        view.guidance = guidanceLines(*this);
    view.toggles = toggles;
    return view;
}
