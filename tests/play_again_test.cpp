// Playing again from the ending: Enter there begins a new game at the opening picture in the same
// process, and that game is as new as a fresh program's first: the same trace, the same lines,
// and no file read again.
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "platform/scripted_platform.h"
#include "scene/level.h"

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <dlfcn.h>
#include <fcntl.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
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

std::vector<ScriptedFrame> fromText(const std::string& text) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    EXPECT_TRUE(parseDemoScript(text, "inline", frames, error)) << error;
    return frames;
}

std::vector<ScriptedFrame> fromFile(const std::string& name) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    EXPECT_TRUE(readDemoScript(std::string(VEXALLOR_SOURCE_DIR) + "/demos/" + name, frames, error)) << error;
    return frames;
}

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

struct TraceLine {
    float x, y, z, yaw, pitch;
    int stars;
    bool operator==(const TraceLine& o) const {
        return x == o.x && y == o.y && z == o.z && yaw == o.yaw && pitch == o.pitch && stars == o.stars;
    }
};

struct GameTrace {
    std::vector<TraceLine> frames;
    std::string console; // from the game's first frame on (loading lines are the program's)
    bool won = false, lost = false;
};

struct Session {
    std::vector<GameTrace> games;
    SessionResult result;
    std::vector<std::string> openedInLaterGames; // files opened after the first game ended
};

int starsOf(const Game& game) {
    int stars = 0;
    for (bool collected : game.facts.starCollected)
        stars += collected;
    return stars;
}

Session play(const std::vector<ScriptedFrame>& script) {
    Session session;
    session.games.emplace_back();
    ScriptedPlatform input(script);
    SessionOptions options;
    options.width = 320;
    options.height = 200;
    options.keepFrameTimes = false;
    std::ostringstream console;
    std::size_t consoleFrom = 0;
    bool ended = false;
    options.beforeSwap = [&](std::size_t, GameProgram& program) {
        if (!program.started())
            return;
        const Game& game = program.game();
        GameTrace& trace = session.games.back();
        if (trace.frames.empty())
            consoleFrom = console.str().size();
        const Camera& eye = game.camera;
        trace.frames.push_back(
            {eye.position.x, eye.position.y, eye.position.z, eye.horizontalAngle, eye.verticalAngle, starsOf(game)});
        trace.won = game.rules.exitReached;
        trace.lost = game.rules.gameOver;
        if (game.ended() && !ended) {
            ended = true;
            std::lock_guard<std::mutex> hold(openedLock);
            watching = true; // from the first ending on, nothing is to be read
        }
    };
    options.onNewGame = [&](GameProgram&) {
        session.games.back().console = console.str().substr(consoleFrom);
        session.games.emplace_back();
    };
    std::streambuf* previous = std::cout.rdbuf(console.rdbuf());
    session.result = runSession(input, options);
    std::cout.rdbuf(previous);
    session.games.back().console = console.str().substr(consoleFrom);
    std::lock_guard<std::mutex> hold(openedLock);
    watching = false;
    session.openedInLaterGames.swap(openedPaths);
    return session;
}

long firstDifference(const std::vector<TraceLine>& a, const std::vector<TraceLine>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (!(a[i] == b[i]))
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
        freshWin = new Session(play(fromFile("walkthrough.vxs")));
        freshLoss = new Session(play(fromText(loseRoomOne)));
        // Won, then lost, then won again, each game begun from the last one's ending.
        threeGames = new Session(play(joined({fromFile("walkthrough.vxs"), fromText(enterInTheEnding),
                                              fromText(loseRoomOne), fromText(enterInTheEnding),
                                              fromFile("walkthrough.vxs")})));
    }
    static void TearDownTestSuite() {
        delete freshWin;
        delete freshLoss;
        delete threeGames;
    }
    static Session* freshWin;
    static Session* freshLoss;
    static Session* threeGames;
};
Session* PlayAgain::freshWin = nullptr;
Session* PlayAgain::freshLoss = nullptr;
Session* PlayAgain::threeGames = nullptr;

TEST_F(PlayAgain, EachGameBegunFromAnEndingPlaysAsAFreshProgramsFirst) {
    ASSERT_EQ(freshWin->games.size(), 1u);
    ASSERT_TRUE(freshWin->games[0].won);
    ASSERT_TRUE(freshLoss->games[0].lost);
    ASSERT_EQ(threeGames->games.size(), 3u);
    EXPECT_EQ(threeGames->result.gamesStarted, 3);
    const Session* fresh[3] = {freshWin, freshLoss, freshWin};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("game " + std::to_string(i + 1));
        const GameTrace& game = threeGames->games[std::size_t(i)];
        const GameTrace& alone = fresh[i]->games[0];
        EXPECT_EQ(game.won, alone.won);
        EXPECT_EQ(game.lost, alone.lost);
        ASSERT_GT(alone.frames.size(), 600u);
        // The played-again game's trace runs on past the fresh one's by the frames of the Enter.
        ASSERT_GE(game.frames.size(), alone.frames.size());
        std::vector<TraceLine> sameLength(game.frames.begin(), game.frames.begin() + long(alone.frames.size()));
        long parted = firstDifference(sameLength, alone.frames);
        EXPECT_EQ(parted, -1) << "parts from a fresh program's game at game frame " << parted;
        EXPECT_EQ(game.console, alone.console);
    }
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
        std::unique_ptr<Session> another = std::make_unique<Session>(play(fromText("tap Enter\nwait 5f\n")));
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
