#pragma once
// The game as the program runs it: the window, then one loop over one current screen (the
// opening picture, play, the pause, the ending) with its renderer and sounds, on whatever
// platform and reader are installed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/ending_hold.h"
#include "app/game_window.h"
#include "game/captions.h"
#include "app/menu.h"
#include "app/menu_controls.h"
#include "app/kept_run.h"
#include "app/replay_reader.h"
#include "app/room_splits.h"
#include "game/game.h"
#include "game/sound_events.h"
#include "platform/input_reader.h"
#include "platform/settings.h"
#include "render/frame_rate_text.h"
#include "render/menu_layout.h"
#include "scene/object_placement.h"

class OpeningScreen;
class PhysicsWorld;
struct Level;
class Platform;
class Renderer;
class SoundPlayer;
class StartUpReading;

// What the player's files say for one game. Demos and tests play with the defaults and keep no
// best times.
struct ProgramOptions {
    Settings settings;
    bool applyVsync = false;   // ask for the settings' swap interval (the real game does)
    std::string bestTimesPath; // where a won run's times go; empty for nowhere
    std::string bestTimesNowhere; // with no path, the line said on a win, when the player should know
    std::string settingsPath;  // where the menu and G keep the settings; empty for nowhere
    std::string picturesDir;   // where F12's screenshots go; empty for nowhere
    // Between writing the best run's file and renaming it over the old one (tests end there).
    std::function<void()> beforeBestRunRename;
};

// Opens the window, sets up the opening screen and the game, runs the main loop until it ends
// and shuts down. Returns 0 after a normal end, -1 when the window system, the window or the GL
// entry points cannot be initialised.
int runGame(const WindowRequest& request, const ProgramOptions& options = {});

// The program's screens: each frame the current one takes the frame's input, draws, and says
// which comes next.
enum class Screen { opening, playing, paused, menu, ending, done };

// One game from the opening picture to its end, drawn into the open window.
class GameProgram {
  public:
    // The opening screen, the level, its physics, the game, the renderer and the sounds, the
    // sticky keys, the cursor at the centre, the clear colour. `width` x `height` is the size
    // drawn into. Input comes from `reader` (a recording's playback, say), else from `input`
    // itself. The images and models come from `reading` (read ahead since before the window
    // opened); without one, the program reads them itself.
    GameProgram(Platform& input, int width, int height, ProgramOptions options = {},
                StartUpReading* reading = nullptr, InputReader* reader = nullptr);
    ~GameProgram(); // releases what the set-up made, once
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    void runMainLoop();           // until Escape, close, or the ending's end
    // One frame of the loop: reads the frame's input, runs the current screen, swaps.
    void runFrame();
    void fixedStep(double dt);    // one command read, one step of the game, its sounds
    void drawFrame();             // the game as it stands, into the back buffer
    // A new game at the opening picture, with nothing read from the disk again (the ending's
    // Enter, the menu's "Start again").
    void startAgain();
    // A kept run played in the window from its opening picture (the menu's "Watch the best
    // run"); at its end, or at the player's Escape, a new game waits at the opening picture.
    // `run` must stand until then.
    void watchRun(const Demo& run);
    bool watching() const { return replay != nullptr; }
    // The best run on the clock the player plays on, watched as above; without one, a line on
    // standard error and the menu.
    void watchBestRun();

    Game& game() { return *current; }
    Renderer& renderer() { return *drawer; }
    int drawingWidth() const { return width; }
    int drawingHeight() const { return height; }
    Screen screen() const { return shown; }
    bool started() const { return playStarted; }
    bool paused() const { return shown == Screen::paused; }
    const Settings& settings() const { return options.settings; }
    const Menu& menu() const { return menuShown; }
    MenuOverlay menuOverlay() const; // the menu's page as it is drawn, at the player's text scale
    // The last message the menu's save gave (empty when it was written).
    const std::string& saveProblem() const { return lastSaveProblem; }

    // The won ending's line of times, once the exit is reached with best times kept.
    const std::string& endingLine() const { return timesLine; }
    // The line under the hints that says what just happened outside the game (a screenshot
    // kept), while it shows; empty otherwise.
    std::string noticeShown() const { return lastFrame.seconds < noticeUntil ? notice : std::string(); }
    // With hud.splits on: the rooms' splits of this game, and the won ending's rooms line.
    const RoomSplits& roomSplits() const { return splits; }
    // The HUD's lines as the last frame of play drew them.
    const HudLines& hudShown() const { return hudLastDrawn; }
    const std::string& roomsLine() const { return roomTimes; }
    // Called after every step with the game as it stands (a recording's checks).
    std::function<void(const Game&)> afterStep;
    // Called when startAgain() has made the next game.
    std::function<void()> onNewGame;

  private:
    void openingFrame(const FrameInput& frame);
    void playingFrame(const FrameInput& frame);
    void pausedFrame(const FrameInput& frame);
    void endingFrame(const FrameInput& frame);
    void menuFrame(const FrameInput& frame);
    void openMenu(const FrameInput& frame);
    void closeMenu(const FrameInput& frame);
    void holdUntilLetGo(const FrameInput& frame);
    void applySettings();
    void saveSettings();
    void saveOnClosing(); // the window closes, or the game quits, in the menu
    void drawMenu();
    void drawOpening();
    void startPlay(const FrameInput& frame);
    void pause(const FrameInput& frame);
    void goOn(const FrameInput& frame);
    void followDrawingSize(const FrameInput& frame);
    void useSize(int newWidth, int newHeight);
    void endGame();
    void stopWatching();
    void recordWonRun();
    void makeGame(std::unique_ptr<Level> level, std::unique_ptr<PhysicsWorld> physics, int windowWidth,
                  int windowHeight);
    void beginRunRecording();
    void toggleGuidance();
    void takeScreenshot(const FrameInput& frame);
    double gameSeconds() const; // game time played: the captions' clock

    Platform& input;
    std::unique_ptr<InputReader> ownReader;
    InputReader* source;                      // what the player does
    std::unique_ptr<RunRecording> recording;  // this game's run, while best times are kept
    InputReader* reader;                      // the source, through the recording when there is one
    std::unique_ptr<ReplayReader> replay;     // a kept run being watched
    std::optional<Settings> watchedSettings;  // what it was played with, while it is watched
    Demo watchedRun;                          // the best run, read for the menu's replay
    int width, height;
    ProgramOptions options;
    std::string timesLine;
    std::string roomTimes;
    RoomSplits splits;
    std::unique_ptr<OpeningScreen> opening;
    std::unique_ptr<Game> current;
    std::unique_ptr<Renderer> drawer;
    HudLines hudLastDrawn;
    std::unique_ptr<SoundPlayer> sounds;
    Screen shown = Screen::opening;
    FrameInput lastFrame;    // the frame being run: its tick is the countdowns' clock
    bool readWithSteps = false; // it was read for play: the keys and pointer steps read left out
    bool playStarted = false;
    double pausedSinceMs = 0; // the tick the pause began
    float accumulator = 0;
    double lastTime = 0;
    double frameSeconds = 0;
    bool collisionLines = false;
    bool guidanceKeyHeld = false; // G in the last frame: a held G turns guidance once
    EndingHold endingHold;
    Captions captions;
    Menu menuShown{options.settings};
    MenuControlReader menuControls;
    Screen beforeMenu = Screen::opening; // where the menu goes back to
    // Held when the menu closed or play began: they do not act again until let go.
    bool menuKeyHeld = false, quitKeyHeld = false;
    float mouseSpeedAtOne = 0;          // the camera's mouse speed at sensitivity 1
    std::string lastSaveProblem;
    bool screenshotKeyHeld = false; // F12 takes one picture a press
    std::string notice;             // a line under the hints for a while (the screenshot's name)
    double noticeUntil = 0;         // until this frame time
    bool enterLetGo = true;  // the opening takes Enter once it has been up since the last game
    bool escapeLetGo = true; // the Escape that left a watched run does not quit as well
    bool menuAfterWatching = false; // Escape left a watched run: the menu opens on the next frame
    LevelPlacement placement; // the objects as the level was built
};

// At most a quarter second of game time in one frame.
constexpr int maxFixedStepsPerFrame = 15;

// Adds a frame's time to the float accumulator and returns how many whole fixed steps it pays
// for, leaving the remainder in the accumulator. Past maxFixedStepsPerFrame the rest is dropped.
int takeFixedSteps(float& accumulator, double frameSeconds);
