// Playing again from the ending: Enter there begins a new game at the opening picture in the same
// process, and that game is as new as a fresh process's first: the same trace as the demo tool
// prints for the script alone, the same lines, and no file read again.
#include "demo/player_trace.h"
#include "game/game.h"
#include "tests/support/played_script.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <dlfcn.h>
#include <fcntl.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every path the process opens while `watching`, whoever opens it (Assimp, FreeImage, FreeType,
// libsndfile, the standard streams): the calls below stand in front of the C library's.
std::mutex openedLock;
std::vector<std::string> openedPaths;
bool watching = false;

void noteOpen(const char* path) {
    std::lock_guard<std::mutex> hold(openedLock);
    if (watching && path)
        openedPaths.push_back(path);
}

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
FILE* fopen(const char* path, const char* mode) {
    noteOpen(path);
    static auto real = next<FILE* (*)(const char*, const char*)>("fopen");
    return real(path, mode);
}
FILE* fopen64(const char* path, const char* mode) {
    noteOpen(path);
    static auto real = next<FILE* (*)(const char*, const char*)>("fopen64");
    return real(path, mode);
}
int open(const char* path, int flags, ...) {
    noteOpen(path);
    va_list rest;
    va_start(rest, flags);
    mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    static auto real = next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}
int open64(const char* path, int flags, ...) {
    noteOpen(path);
    va_list rest;
    va_start(rest, flags);
    mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    static auto real = next<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}
int openat(int dir, const char* path, int flags, ...) {
    noteOpen(path);
    va_list rest;
    va_start(rest, flags);
    mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    static auto real = next<int (*)(int, const char*, int, ...)>("openat");
    return real(dir, path, flags, mode);
}
int openat64(int dir, const char* path, int flags, ...) {
    noteOpen(path);
    va_list rest;
    va_start(rest, flags);
    mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    static auto real = next<int (*)(int, const char*, int, ...)>("openat64");
    return real(dir, path, flags, mode);
}
}
constexpr bool opensCounted = true;
#else
constexpr bool opensCounted = false; // the sanitizers stand in front of the same calls
#endif

namespace {

namespace fs = std::filesystem;

std::vector<ScriptedFrame> joined(std::initializer_list<std::vector<ScriptedFrame>> parts) {
    std::vector<ScriptedFrame> all;
    for (const std::vector<ScriptedFrame>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Waits out room 1's countdown where the player stands; the game is lost before the script ends
// and the ending is still up when it does.
const std::string loseRoomOne = "tap Enter\nwait 1s\nturn 90\nhold W 1s\nwait 61s\n";
const std::string enterInTheEnding = "wait 10f\ntap Enter\nwait 5f\n";

// The countdowns read the platform's clock in whole milliseconds. A fresh process's clock starts
// on a whole millisecond; a game begun on the same one (a short frame on the ending brings the
// clock there) reads the same milliseconds as a fresh process's first. Begun elsewhere, its
// countdown would run a millisecond apart at times, as a player's does on any real clock.
std::vector<ScriptedFrame> endingOnAWholeMillisecond(std::vector<ScriptedFrame> frames) {
    double seconds = 0;
    for (const ScriptedFrame& frame : frames)
        for (std::size_t shown = 0; shown < frame.repeat; ++shown)
            seconds += frame.seconds; // as the scripted clock adds them up
    ScriptedFrame shortFrame;
    // A ten-thousandth of a millisecond past it: the sums on either side stay on the same side.
    shortFrame.seconds = (std::floor(seconds * 1000.0) + 1.0001) / 1000.0 - seconds;
    frames.push_back(shortFrame);
    return frames;
}

// A game's frames of play as `vexallor-demo play --trace 1` prints them, without the frame's
// number (a played-again game's frames are counted on from the last game's).
struct GameTrace {
    std::vector<std::string> frames;
    std::string console; // from the game's first frame on (loading lines are the program's)
    bool won = false, lost = false;
};

std::string withoutFrameNumber(const std::string& line) {
    std::size_t colon = line.find(": ");
    return colon == std::string::npos ? line : line.substr(colon + 2);
}

struct Session {
    std::vector<GameTrace> games;
    SessionResult result;
    std::vector<std::string> openedInLaterGames; // files opened after the first game ended
};

std::size_t printedSoFar() {
    std::cout.flush();
    return std::size_t(std::cout.tellp()); // standard output is the session's string meanwhile
}

Session play(const std::vector<ScriptedFrame>& script) {
    Session session;
    session.games.emplace_back();
    SessionOptions options = smallSession();
    std::size_t consoleFrom = 0;
    bool ended = false;
    options.beforeSwap = [&](std::size_t frame, GameProgram& program) {
        if (!program.started())
            return;
        const Game& game = program.game();
        GameTrace& trace = session.games.back();
        if (trace.frames.empty())
            consoleFrom = printedSoFar();
        trace.frames.push_back(withoutFrameNumber(playerTraceLine(frame, game)));
        trace.won = game.rules.exitReached;
        trace.lost = game.rules.gameOver;
        if (game.ended() && !ended) {
            ended = true;
            std::lock_guard<std::mutex> hold(openedLock);
            watching = true; // from the first ending on, nothing is to be read
        }
    };
    std::vector<std::size_t> gameEnds;
    options.onNewGame = [&](GameProgram&) {
        gameEnds.push_back(consoleFrom);
        gameEnds.push_back(printedSoFar());
        session.games.emplace_back();
    };
    PlayedScript played = playScript(script, options);
    session.result = played.result;
    gameEnds.push_back(consoleFrom);
    gameEnds.push_back(played.console.size());
    for (std::size_t game = 0; game < session.games.size(); ++game)
        session.games[game].console =
            played.console.substr(gameEnds[2 * game], gameEnds[2 * game + 1] - gameEnds[2 * game]);
    std::lock_guard<std::mutex> hold(openedLock);
    watching = false;
    session.openedInLaterGames.swap(openedPaths);
    return session;
}

// The same script played by the demo tool in a process of its own, traced frame by frame.
struct FreshProcess {
    std::vector<std::string> frames;
    std::string console; // the game's lines, without the tool's summary
    ProcessResult process;
};

FreshProcess playInAFreshProcess(const std::string& scriptPath) {
    FreshProcess fresh;
    fresh.process = runProcess(VEXALLOR_DEMO_BINARY, {"play", scriptPath, "--size", "320", "200", "--trace", "1"},
                               VEXALLOR_ASSETS_DIR, 900);
    std::istringstream lines(fresh.process.err);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("frame ", 0) == 0)
            fresh.frames.push_back(withoutFrameNumber(line));
    fresh.console = fresh.process.out.substr(0, fresh.process.out.rfind("result: "));
    return fresh;
}

std::string countdownOf(const std::string& traceLine) {
    std::istringstream words(traceLine.substr(traceLine.find(" countdown ") + 11));
    std::string seconds;
    words >> seconds;
    return seconds;
}

long firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return long(i);
    return a.size() == b.size() ? -1 : long(std::min(a.size(), b.size()));
}

bool underAssets(const std::string& path) {
    std::error_code error;
    fs::path full = fs::weakly_canonical(fs::absolute(path), error);
    fs::path assets = fs::weakly_canonical(VEXALLOR_ASSETS_DIR, error);
    std::string text = full.string(), root = assets.string() + "/";
    return text.compare(0, root.size(), root) == 0;
}

class PlayAgain : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string dir = makeTempDir();
        std::string losing = dir + "/lose-room1.vxs";
        std::ofstream(losing) << loseRoomOne;
        freshWin = new FreshProcess(playInAFreshProcess(std::string(VEXALLOR_SOURCE_DIR) + "/demos/walkthrough.vxs"));
        freshLoss = new FreshProcess(playInAFreshProcess(losing));
        fs::remove_all(dir);
        // Won, then lost, then won again, each game begun from the last one's ending.
        std::vector<ScriptedFrame> won = joined({demosScript("walkthrough.vxs"), scriptFromText(enterInTheEnding)});
        std::vector<ScriptedFrame> wonAndLost = joined({endingOnAWholeMillisecond(won), scriptFromText(loseRoomOne),
                                                        scriptFromText(enterInTheEnding)});
        threeGames = new Session(
            play(joined({endingOnAWholeMillisecond(wonAndLost), demosScript("walkthrough.vxs")})));
    }
    static void TearDownTestSuite() {
        delete freshWin;
        delete freshLoss;
        delete threeGames;
    }
    static FreshProcess* freshWin;
    static FreshProcess* freshLoss;
    static Session* threeGames;
};
FreshProcess* PlayAgain::freshWin = nullptr;
FreshProcess* PlayAgain::freshLoss = nullptr;
Session* PlayAgain::threeGames = nullptr;

TEST_F(PlayAgain, EachGameBegunFromAnEndingPlaysAsAFreshProcesssFirst) {
    ASSERT_EQ(freshWin->process.exitStatus, 0) << freshWin->process.err.substr(0, 2000);
    ASSERT_EQ(freshLoss->process.exitStatus, 0) << freshLoss->process.err.substr(0, 2000);
    ASSERT_NE(freshWin->process.out.find("result: won"), std::string::npos) << freshWin->process.out;
    ASSERT_NE(freshLoss->process.out.find("result: lost"), std::string::npos) << freshLoss->process.out;
    ASSERT_EQ(threeGames->games.size(), 3u);
    EXPECT_EQ(threeGames->result.gamesStarted, 3);
    const FreshProcess* fresh[3] = {freshWin, freshLoss, freshWin};
    const bool won[3] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("game " + std::to_string(i + 1));
        const GameTrace& game = threeGames->games[std::size_t(i)];
        const FreshProcess& alone = *fresh[i];
        EXPECT_EQ(game.won, won[i]);
        EXPECT_EQ(game.lost, !won[i]);
        ASSERT_GT(alone.frames.size(), 600u);
        // The played-again game's trace runs on past the fresh one's by the frames of the Enter.
        ASSERT_GE(game.frames.size(), alone.frames.size());
        std::vector<std::string> sameLength(game.frames.begin(), game.frames.begin() + long(alone.frames.size()));
        long parted = firstDifference(sameLength, alone.frames);
        EXPECT_EQ(parted, -1) << "parts from a fresh process's game at game frame " << parted << ":\n  "
                              << (parted >= 0 && std::size_t(parted) < alone.frames.size()
                                      ? sameLength[std::size_t(parted)] + "\n  " + alone.frames[std::size_t(parted)]
                                      : std::string());
        // The fresh process prints its loading lines first; the game's own lines end its output.
        ASSERT_GE(alone.console.size(), game.console.size());
        EXPECT_EQ(alone.console.substr(alone.console.size() - game.console.size()), game.console);
    }
    // The countdown and the HUD are in the trace, and they change as the game goes on.
    const std::vector<std::string>& first = threeGames->games[0].frames;
    EXPECT_NE(countdownOf(first.front()), countdownOf(first[600]));
    EXPECT_NE(first.front().substr(first.front().find(" hud ")), first[900].substr(first[900].find(" hud ")));
    EXPECT_TRUE(threeGames->result.won);
}

TEST_F(PlayAgain, NothingIsReadFromTheDiskForTheNextGames) {
    if (!opensCounted)
        GTEST_SKIP() << "opens are not counted under the sanitizers";
    // The count sees the game's own reads: a fresh level opens every asset.
    std::vector<std::string> firstOpens;
    {
        std::lock_guard<std::mutex> hold(openedLock);
        watching = true;
    }
    {
        std::unique_ptr<Session> another = std::make_unique<Session>(play(scriptFromText("tap Enter\nwait 5f\n")));
        std::lock_guard<std::mutex> hold(openedLock);
        firstOpens = another->openedInLaterGames;
    }
    std::size_t assetsOpened = 0;
    for (const std::string& path : firstOpens)
        assetsOpened += underAssets(path);
    EXPECT_GT(assetsOpened, 20u);

    std::vector<std::string> read;
    for (const std::string& path : threeGames->openedInLaterGames)
        if (underAssets(path))
            read.push_back(path);
    EXPECT_TRUE(read.empty()) << read.size() << " files read again, the first " << read.front();
}

} // namespace
