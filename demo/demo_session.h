#pragma once
// Runs the real game on any platform (recording, playback, script) and reports how it went:
// the ending, screenshots, and the time each frame took.
#include "app/game_loop.h"
#include "platform/platform.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct SessionOptions {
    int width = 1280, height = 768;
    bool fullScreen = false;
    bool visible = true;        // off: the window stays hidden (checks that only replay)
    std::string shotsDir;       // where screenshots go; empty for none
    std::size_t shotEvery = 0;  // also a screenshot every N frames (0: none)
    bool roomShots = false;     // a screenshot of each room once its riddle is revealed
    bool keepFrameTimes = true; // off for long runs, whose memory must not grow
    // Called before each buffer swap with the frame's index and the game being played (probes in
    // tests and tools).
    std::function<void(std::size_t, GameProgram&)> beforeSwap;
    // The player's settings and where best times go: the defaults and nowhere, unless a test asks.
    ProgramOptions program;
    // Called right after shutdown, while the window and its GL context still stand.
    std::function<void()> afterShutdown;
    // Called after every step (a recording's checksums).
    std::function<void(const Game&)> afterStep;
    // Called when the player chose to play again, with the next game made.
    std::function<void(GameProgram&)> onNewGame;
};

struct SessionResult {
    int status = 0;         // what the game's entry would return
    bool won = false;       // reached the exit
    bool lost = false;      // a countdown ran out
    double gameSeconds = 0; // simulated time since the game started
    int doorsOpened = 0;
    int starsCollected = 0;
    int riddlesRevealed = 0;
    std::size_t frames = 0;
    int gamesStarted = 1;   // more when the ending's Enter began another game
    std::vector<double> frameSeconds; // wall time of each frame shown after the game started
    std::vector<std::string> shots;
    std::vector<std::string> failedShots; // for each screenshot not written, the line that says why
};

// Opens the window, builds the scene, runs the loop on `input` with its input read by `reader`
// (by a reader of `input` itself when null), fills the result, shuts down.
SessionResult runSession(Platform& input, const SessionOptions& options, InputReader* reader = nullptr);

// The summary lines printed after a demo.
std::string describeSession(const SessionResult& result);
