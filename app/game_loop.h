#pragma once
// The game as the program runs it: the window, the opening picture, then one game with its
// renderer and sounds, on whatever platform is installed.
#include <cstdint>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/game_window.h"
#include "game/game.h"
#include "game/sound_events.h"
#include "platform/player_command.h"
#include "platform/settings.h"
#include "render/frame_rate_text.h"

class OpeningScreen;
class Platform;
class Renderer;
class StartUpReading;

// What the player's files say for one game. Demos and tests play with the defaults and keep no
// best times.
struct ProgramOptions {
    Settings settings;
    bool applyVsync = false;   // ask for the settings' swap interval (the real game does)
    std::string bestTimesPath; // where a won run's times go; empty for nowhere
};

// Opens the window, sets up the opening screen and the game, runs the main loop until it ends
// and shuts down. Returns 0 after a normal end, -1 when the window system, the window or the GL
// entry points cannot be initialised.
int runGame(const WindowRequest& request, const ProgramOptions& options = {});

// One game from the opening picture to its end, drawn into the open window.
class GameProgram {
  public:
    // The opening screen, the level, its physics, the game, the renderer and the sounds, the
    // sticky keys, the cursor at the centre, the clear colour. `width` x `height` is the size
    // drawn into. The images and models come from `reading` (read ahead since before the window
    // opened); without one, the program reads them itself.
    GameProgram(Platform& input, int width, int height, ProgramOptions options = {},
                StartUpReading* reading = nullptr);
    ~GameProgram(); // releases what the set-up made, once
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    void runMainLoop();           // until Escape, close, game over or exit reached
    void followFramebufferSize(); // draws to the window's current size if it changed
    void fixedStep(double dt);    // one command read, one step of the game, its sounds
    void drawFrame();             // the game as it stands, into the back buffer

    Game& game() { return *current; }
    Renderer& renderer() { return *drawer; }
    int drawingWidth() const { return width; }
    int drawingHeight() const { return height; }
    bool started() const { return gameStarted; }
    bool paused() const { return pausedSinceMs >= 0; }

    // The won ending's line of times, once the exit is reached with best times kept.
    const std::string& endingLine() const { return timesLine; }

  private:
    void useSize(int newWidth, int newHeight);
    // Play stops while the window has no focus: no steps, the countdown held, sounds paused, the
    // pointer free. Focus back and a click or Enter go on. True while paused.
    bool pauseWhileAway(bool enterDown);
    void recordWonRun();

    Platform& input;
    int width, height;
    ProgramOptions options;
    std::string timesLine;
    std::unique_ptr<OpeningScreen> opening;
    std::unique_ptr<Game> current;
    std::unique_ptr<Renderer> drawer;
    CommandReader commands;
    SoundEvents sounds;
    bool gameStarted = false;
    double pausedSinceMs = -1; // the tick the pause began, or -1
    double frameSeconds = 0;
};

// At most a quarter second of game time in one frame.
constexpr int maxFixedStepsPerFrame = 15;

// Adds a frame's time to the float accumulator and returns how many whole fixed steps it pays
// for, leaving the remainder in the accumulator. Past maxFixedStepsPerFrame the rest is dropped.
int takeFixedSteps(float& accumulator, double frameSeconds);
