#pragma once
// One game: the level, the physics world, the rules' state, what the player has done to the level,
// each door's state and the camera. It advances one fixed step at a time on the player's command;
// a new Game is a new game.
#include <array>
#include <memory>

#include "game/best_times.h"
#include "game/camera.h"
#include "game/countdown_ticks.h"
#include "game/footstep_tracker.h"
#include "game/guidance.h"
#include "game/room_rules.h"
#include "game/step_events.h"
#include "platform/player_command.h"
#include "render/frame_view.h"

struct Level;
class PhysicsWorld;

// The fixed simulation step: the single-precision value nearest to 1/60.
constexpr float fixedStepSeconds = 0.016666668f;

// A door's one state.
struct DoorState {
    bool picked = false; // E made it the door R turns
    bool opened = false; // R turned it
    // Opened, or its leaf moved from where it was placed at all: the rooms behind it can be seen.
    bool standsOpen = false;
};

// What the player has done to the level so far, by room (index room - 1).
struct LevelFacts {
    std::array<bool, roomCount> starCollected{};
    std::array<bool, roomCount> riddleRevealed{};
    std::array<bool, roomCount> riddleCubePicked{}; // E picked the room's riddle cube
    bool laptopOn = false;
};

class Game {
  public:
    // Builds nothing itself: the level and the world with its bodies come built. `windowWidth`
    // and `windowHeight` are the window's size now, which picking aims through the centre of.
    Game(std::unique_ptr<Level> level, std::unique_ptr<PhysicsWorld> physics, int windowWidth, int windowHeight,
         TickClock clock);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The rooms' countdowns run on this kind of clock; before start().
    void useClock(CountdownKind kind) { rules = rulesFor(kind); }
    // The player pressed Enter: room 1's countdown starts now.
    void start();
    // One fixed step: render-mode keys, camera and player, E and R, stars, P, K, riddle cubes,
    // props, doors, rooms, then one physics step.
    StepEvents step(const PlayerCommand& command, double dt);
    // What the renderer draws of the game now (its size, frame time and B are the caller's).
    FrameView view() const;

    bool ended() const { return rules.gameOver || rules.exitReached; }
    // The countdown's end moves on by time the game stood paused.
    void holdCountdown(double milliseconds) { rules.countdownEndMs += milliseconds; }
    // The times of a won game, in steps of game time: from Enter to the exit, and each room from
    // its entry to its door's opening.
    RunTimes runTimes() const;

    // What the ray through the screen's centre meets, and whether E reaches its origin.
    struct CentreAim {
        int body = 0;
        bool withinReach = false;
    };
    CentreAim aimAtCentre() const;
    // Whether E, pressed now, picks the aimed body anew (a body picked last is not picked again).
    bool pickActsOn(const CentreAim& aim) const { return aim.withinReach && aim.body != lastReportedBodyId; }
    // Whether R, pressed now, turns door `index`: the door E picked.
    bool openTurns(std::size_t index) const { return doors[index].picked; }

    std::unique_ptr<Level> level;
    std::unique_ptr<PhysicsWorld> physics;
    RoomRules rules;
    std::array<DoorState, roomCount> doors{};
    LevelFacts facts;
    std::array<double, roomCount> starTimeBonus{}; // the seconds each room's star grants
    Camera camera;
    RenderToggles toggles;
    int pickedBodyId = 0;       // the body E last aimed at within reach
    int lastReportedBodyId = 0; // the last body picking reported on the console
    std::uint64_t stepsRun = 0;
    std::array<std::uint64_t, roomCount> doorOpenedAtStep{}; // the step each door first opened
    std::uint64_t exitReachedAtStep = 0;
    bool guidanceShown = false; // view() tells the keys that would act and what happened
    GuidanceNews news;

  private:
    int pick(); // the body E newly picked, or 0
    void openPickedDoor();
    void updateRooms();
    // What a step compares its end with.
    struct Before {
        LevelFacts facts;
        std::array<bool, roomCount> doorOpened{};
        bool lost = false, won = false;
    };
    Before before() const;
    void noteWhatWasHeard(const Before& was, int clickedBody, bool monkeyReplied, StepEvents& events);

    TickClock clock;
    FootstepTracker footsteps;
    CountdownTicks ticks;
    bool kAtMonkeyLastStep = false;
};
