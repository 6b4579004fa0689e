#include "demo/demo_session.h"
#include "render/window_picture.h"
#include "app/game_loop.h"
#include "app/start_up_reading.h"
#include "game/room_rules.h"
#include "gl/gl.h"
#include "scene/level.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

// Passes everything on to the platform underneath and looks at each frame before it is shown.
class FrameWatcher : public Platform {
  public:
    FrameWatcher(Platform& inner, std::function<void()> onFrame)
        : inner(inner), onFrame(std::move(onFrame)) {}
    int keyState(int key) override { return inner.keyState(key); }
    void cursorPosition(double& x, double& y) override { inner.cursorPosition(x, y); }
    void setCursorPosition(double x, double y) override { inner.setCursorPosition(x, y); }
    void windowSize(int& w, int& h) override { inner.windowSize(w, h); }
    void framebufferSize(int& w, int& h) override { inner.framebufferSize(w, h); }
    double timeSeconds() override { return inner.timeSeconds(); }
    std::uint64_t tickMilliseconds() override { return inner.tickMilliseconds(); }
    std::int64_t calendarSeconds() override { return inner.calendarSeconds(); }
    bool windowShouldClose() override { return inner.windowShouldClose(); }
    void pollEvents() override { inner.pollEvents(); }
    void swapBuffers() override {
        onFrame();
        inner.swapBuffers();
    }
    void setWindowTitle(const std::string& title) override { inner.setWindowTitle(title); }
    void setWindowSize(int width, int height) override { inner.setWindowSize(width, height); }
    void forgetEarlierPresses() override { inner.forgetEarlierPresses(); }
    bool openAudio() override { return inner.openAudio(); }
    void closeAudio() override { inner.closeAudio(); }
    void holdPointer() override { inner.holdPointer(); }
    void releasePointer() override { inner.releasePointer(); }
    bool windowFocused() override { return inner.windowFocused(); }
    bool mouseButtonDown() override { return inner.mouseButtonDown(); }
    void setSwapInterval(int interval) override { inner.setSwapInterval(interval); }
    bool gamepadSticks(GamepadSticks& sticks) override { return inner.gamepadSticks(sticks); }
    int gamepadButton(int button) override { return inner.gamepadButton(button); }
    int takeWheelClicks() override { return inner.takeWheelClicks(); }
    std::vector<int> takeKeyPresses() override { return inner.takeKeyPresses(); }

  private:
    Platform& inner;
    std::function<void()> onFrame;
};

void fillEnding(const Game& game, SessionResult& result) {
    result.won = game.rules.exitReached;
    result.lost = game.rules.gameOver;
    for (const DoorState& door : game.doors)
        result.doorsOpened += door.opened;
    for (std::size_t room = 0; room < game.facts.starCollected.size(); ++room) {
        result.starsCollected += game.level->starObjects[room] && game.facts.starCollected[room];
        result.riddlesRevealed += game.level->riddleWalls[room] && game.facts.riddleRevealed[room];
    }
}

} // namespace

SessionResult runSession(Platform& input, const SessionOptions& options, InputReader* reader) {
    SessionResult result;
    GameProgram* program = nullptr; // while the game stands
    if (!options.shotsDir.empty()) {
        std::error_code unwritable; // shows as the screenshots that fail
        std::filesystem::create_directories(options.shotsDir, unwritable);
    }

    bool roomShotTaken[6] = {};
    int roomShotCountdown[6] = {-1, -1, -1, -1, -1, -1};
    std::uint64_t firstGameStep = 0;
    bool sawGame = false;
    bool endingShotTaken = false;
    auto lastFrame = std::chrono::steady_clock::now();
    auto shoot = [&](const std::string& name) {
        if (!program)
            return;
        std::string path = options.shotsDir + "/" + name + ".png";
        std::string failure = writeScreenshot(path, program->drawingWidth(), program->drawingHeight());
        if (failure.empty())
            result.shots.push_back(path);
        else
            result.failedShots.push_back(failure);
    };

    FrameWatcher watcher(input, [&] {
        std::size_t frame = result.frames++;
        if (!program)
            return;
        if (options.beforeSwap)
            options.beforeSwap(frame, *program);
        auto now = std::chrono::steady_clock::now();
        const Game& game = program->game();
        if (program->started()) {
            if (!sawGame) {
                sawGame = true;
                firstGameStep = game.stepsRun;
            } else if (options.keepFrameTimes) {
                result.frameSeconds.push_back(std::chrono::duration<double>(now - lastFrame).count());
            }
        }
        lastFrame = now;
        if (options.shotsDir.empty())
            return;
        if (options.shotEvery > 0 && frame % options.shotEvery == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%06zu", frame);
            shoot(name);
        }
        if (options.roomShots && program->started()) {
            // Half a second after a riddle is revealed, the player is still looking at it.
            for (int room = 0; room < 6; ++room) {
                const LoadedObject* wall = game.level->riddleWalls[std::size_t(room)];
                if (!wall || roomShotTaken[room])
                    continue;
                if (game.facts.riddleRevealed[std::size_t(room)] && roomShotCountdown[room] < 0)
                    roomShotCountdown[room] = 30;
                if (roomShotCountdown[room] >= 0 && roomShotCountdown[room]-- == 0) {
                    roomShotTaken[room] = true;
                    shoot("room-" + std::to_string(room + 1));
                }
            }
        }
        // The ending stays up for a while: one picture of the frame in which the game ended.
        if (game.ended() && !endingShotTaken) {
            endingShotTaken = true;
            shoot(game.rules.gameOver ? "game-over" : "exit");
        }
    });

    StartUpReading reading; // decodes and parses while the window opens
    int width = 0, height = 0;
    WindowRequest request{options.width, options.height, options.fullScreen};
    if (openWindow(request, width, height, options.visible) != 0) {
        result.status = -1;
        return result;
    }
    {
        GameProgram game(watcher, width, height, options.program, &reading, reader);
        game.afterStep = options.afterStep;
        // Each game played again is reported on its own: the result is the last one's.
        game.onNewGame = [&] {
            sawGame = false;
            endingShotTaken = false;
            std::fill(std::begin(roomShotTaken), std::end(roomShotTaken), false);
            std::fill(std::begin(roomShotCountdown), std::end(roomShotCountdown), -1);
            ++result.gamesStarted;
            if (options.onNewGame)
                options.onNewGame(game);
        };
        program = &game;
        game.runMainLoop();
        fillEnding(game.game(), result);
        std::uint64_t stepsRun = game.game().stepsRun;
        result.gameSeconds = sawGame ? double(stepsRun - firstGameStep) * double(fixedStepSeconds) : 0.0;
        program = nullptr;
    }
    if (options.afterShutdown)
        options.afterShutdown();
    closeWindow();
    return result;
}

std::string describeSession(const SessionResult& result) {
    std::ostringstream text;
    text << "result: " << (result.won ? "won" : result.lost ? "lost" : "ended before the exit") << "\n";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", result.gameSeconds);
    text << "game time: " << seconds << " s\n";
    text << "doors opened: " << result.doorsOpened << " of 6\n";
    text << "stars collected: " << result.starsCollected << " of 6\n";
    text << "riddles revealed: " << result.riddlesRevealed << " of 6\n";
    for (const std::string& shot : result.shots)
        text << "screenshot: " << shot << "\n";
    return text.str();
}
