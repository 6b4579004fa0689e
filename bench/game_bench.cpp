// The game's figures in one table: the walkthrough played as a timedemo at two window sizes,
// each beside a bare clear-and-swap in the same window, timed between the game's frames all
// through the walkthrough, so a change of load on the machine touches both alike; start-up to
// the first game frame beside opening the window alone; the cost of one fixed step (rules and
// physics, no rendering) during the walkthrough; peak memory beside a bare window's resident
// memory at the same size, so that the game's own share shows. After the table, what the frames
// above the p95 did (steps, doors turning, shadow maps drawn, texture uploads, a room entered, a
// riddle shown, a star taken) beside how often all frames did it; --slow-frames lists each one.
//
//   cd assets && xvfb-run -a -s "-screen 0 1280x1024x24" ../build/bench/game_bench [script] [--frames N]
//       [--slow-frames]
#include "gl/window_clear.h"
#include "demo/command_options.h"
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "app/game_loop.h"
#include "platform/platform.h"
#include "platform/scripted_platform.h"
#include "gl/gl.h"
#include "render/renderer.h"
#include "render/room_spot_lights.h"
#include "scene/level.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

// Every texture image the game hands the driver, counted: the bench is linked with these two
// calls wrapped (bench/CMakeLists.txt).
std::uint64_t textureUploads = 0;
extern "C" {
void __real_glTexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
void __real_glTexSubImage2D(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
void __wrap_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                         GLint border, GLenum format, GLenum type, const void* pixels) {
    ++textureUploads;
    __real_glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}
void __wrap_glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                            GLenum format, GLenum type, const void* pixels) {
    ++textureUploads;
    __real_glTexSubImage2D(target, level, x, y, width, height, format, type, pixels);
}
}

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p / 100.0 * double(values.size())))];
}

// Times the steps of each frame: the loop reads the clock right before its steps and sets the
// title right after them.
class StepTimer : public ScriptedPlatform {
  public:
    using ScriptedPlatform::ScriptedPlatform;
    double timeSeconds() override {
        stepsBefore = stepsRun();
        started = Clock::now();
        return ScriptedPlatform::timeSeconds();
    }
    void setWindowTitle(const std::string& title) override {
        std::uint64_t steps = stepsRun() - stepsBefore;
        if (steps > 0 && steps < 4)
            stepMs.push_back(msSince(started) / double(steps));
        ScriptedPlatform::setWindowTitle(title);
    }
    std::vector<double> stepMs;
    GameProgram* program = nullptr; // the game being played, from its first frame on

  private:
    std::uint64_t stepsRun() const { return program ? program->game().stepsRun : 0; }
    std::uint64_t stepsBefore = 0;
    Clock::time_point started;
};

// Xvfb resets itself when its last client leaves; wait until it takes connections again.
bool waitForDisplay() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (glfwInit())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Every this many game frames, the bench times a few bare frames of its own in the game's window.
constexpr std::size_t bareFrameEvery = 20;
constexpr int bareFramesEachTime = 2;

double bareFrameMs() {
    auto start = Clock::now();
    clearWindow();
    glfwPollEvents();
    glfwSwapBuffers(gameWindow());
    glFinish();
    return msSince(start);
}

// Times the game's frames from hook to hook, and between them now and then bare frames. A frame
// with bare frames after it, and the one after that (which swaps what the bare frames left), are
// not counted.
class InterleavedTimer {
  public:
    void onSwap(bool gameStarted) {
        auto now = Clock::now();
        bool counted = gameStarted && seenGame && !lastHadBareFrames;
        seenGame = seenGame || gameStarted;
        lastHadBareFrames = false;
        if (gameStarted && ++gameFrames % bareFrameEvery == 0) {
            glFinish();
            for (int i = 0; i < bareFramesEachTime; ++i)
                bareMs.push_back(bareFrameMs());
            lastHadBareFrames = true;
            counted = false;
        }
        if (counted)
            frameMs.push_back(std::chrono::duration<double, std::milli>(now - lastExit).count());
        lastExit = Clock::now();
    }
    std::vector<double> frameMs, bareMs;

  private:
    bool seenGame = false, lastHadBareFrames = false;
    std::size_t gameFrames = 0;
    Clock::time_point lastExit = Clock::now();
};

// What the game did in one frame, from the counters it keeps, read at each swap.
struct FrameDeeds {
    std::size_t frame = 0; // the session's frame index
    std::uint64_t steps = 0;
    int doorsTurning = 0; // leaves that moved since the last frame
    std::uint64_t shadowMaps = 0;
    std::uint64_t uploads = 0;
    bool roomEntered = false; // a room's countdown started
    bool riddleShown = false;
    bool starTaken = false;
    int spotLitRoom = 0; // the room whose spot light is on, or 0
};

// The running totals the deeds are differences of.
struct GameCounters {
    std::uint64_t steps = 0, shadowMaps = 0, uploads = 0;
    int roomsStarted = 0, riddlesShown = 0, starsTaken = 0;
    std::array<glm::mat4, frameDoorCount> doors{};
};

GameCounters countersOf(GameProgram& program) {
    Game& game = program.game();
    GameCounters c{game.stepsRun,
                   program.renderer().shadowMapsDrawn(),
                   textureUploads,
                   game.rules.roomsStarted,
                   0,
                   0,
                   game.view().doorMatrix};
    for (bool revealed : game.facts.riddleRevealed)
        c.riddlesShown += revealed;
    for (bool collected : game.facts.starCollected)
        c.starsTaken += collected;
    return c;
}

FrameDeeds deedsBetween(const GameCounters& before, const GameCounters& now, GameProgram& program) {
    FrameDeeds d;
    d.steps = now.steps - before.steps;
    d.shadowMaps = now.shadowMaps - before.shadowMaps;
    d.uploads = now.uploads - before.uploads;
    d.roomEntered = now.roomsStarted != before.roomsStarted;
    d.riddleShown = now.riddlesShown != before.riddlesShown;
    d.starTaken = now.starsTaken != before.starsTaken;
    for (int i = 0; i < frameDoorCount; ++i)
        d.doorsTurning += now.doors[std::size_t(i)] != before.doors[std::size_t(i)];
    const Game& game = program.game();
    for (const RoomSpotLight& room : roomSpotLights())
        if (spotLightActive(*game.level, room, game.camera.position,
                            game.facts.riddleRevealed[std::size_t(room.room - 1)]))
            d.spotLitRoom = room.room;
    return d;
}

struct Floor {
    double openMs = 0;
    double residentMB = 0; // the bare window's resident memory, its frames drawn
};

// A field of /proc/self/status in MB, or 0 where it cannot be read.
double procStatusMB(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    double kb = 0;
    std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            kb = std::atof(line + length + 1);
    std::fclose(status);
    return kb / 1024.0;
}

// Opening the window alone (with the game's window hints), and its memory once drawn into.
Floor measureFloor(int width, int height) {
    Floor floor;
    waitForDisplay();
    auto start = Clock::now();
    int gotWidth = 0, gotHeight = 0;
    if (openWindow(WindowRequest{width, height, false}, gotWidth, gotHeight) != 0)
        return floor;
    glClearColor(0, 0, 0.4f, 0);
    clearWindow();
    glfwSwapBuffers(gameWindow());
    glFinish();
    floor.openMs = msSince(start);
    for (int i = 0; i < 20; ++i) // resident memory as after a while of drawing
        bareFrameMs();
    floor.residentMB = procStatusMB("VmRSS");
    closeWindow();
    return floor;
}

struct Run {
    int width, height;
    Floor floor;
    double startupMs = 0;
    SessionResult result;
    std::vector<double> stepMs;
    std::vector<double> frameMs, bareMs; // the game's frames and the bare frames between them
    // Per counted frame, what it did and what the frame before it did: a frame's time runs from
    // the swap before it, which may still be finishing the frame before's drawing.
    std::vector<FrameDeeds> deeds, deedsBefore;
};

Run playAt(int width, int height, const std::vector<ScriptedFrame>& frames) {
    Run run{width, height, measureFloor(width, height), 0, {}, {}, {}, {}, {}, {}};
    StepTimer input(frames);
    SessionOptions options;
    options.width = width;
    options.height = height;
    waitForDisplay();
    InterleavedTimer timer;
    GameCounters counters;
    FrameDeeds lastDeeds;
    auto start = Clock::now();
    options.beforeSwap = [&](std::size_t frame, GameProgram& program) {
        input.program = &program;
        if (program.started() && run.startupMs == 0)
            run.startupMs = msSince(start);
        GameCounters now = countersOf(program);
        FrameDeeds deeds = deedsBetween(counters, now, program);
        deeds.frame = frame;
        counters = now;
        std::size_t counted = timer.frameMs.size();
        timer.onSwap(program.started());
        if (timer.frameMs.size() > counted) {
            run.deeds.push_back(deeds);
            run.deedsBefore.push_back(lastDeeds);
        }
        lastDeeds = deeds;
    };
    run.result = runSession(input, options);
    run.stepMs = input.stepMs;
    run.frameMs = timer.frameMs;
    run.bareMs = timer.bareMs;
    return run;
}

std::string describe(const FrameDeeds& d) {
    std::string text = std::to_string(d.steps) + " step" + (d.steps == 1 ? "" : "s");
    if (d.doorsTurning > 0)
        text +=
            ", " + std::to_string(d.doorsTurning) + " door" + (d.doorsTurning == 1 ? "" : "s") + " turning";
    if (d.shadowMaps > 0)
        text += ", " + std::to_string(d.shadowMaps) + " shadow map" + (d.shadowMaps == 1 ? "" : "s");
    if (d.uploads > 0)
        text += ", " + std::to_string(d.uploads) + " texture upload" + (d.uploads == 1 ? "" : "s");
    if (d.roomEntered)
        text += ", room entered";
    if (d.riddleShown)
        text += ", riddle shown";
    if (d.starTaken)
        text += ", star taken";
    if (d.spotLitRoom > 0)
        text += ", room " + std::to_string(d.spotLitRoom) + " spot-lit";
    return text;
}

// How many of the frames did each thing, in the frames themselves or in the frame before them.
struct DeedShares {
    std::size_t frames = 0, severalSteps = 0, doors = 0, shadowMaps = 0, uploads = 0, roomEntered = 0,
                riddleShown = 0, starTaken = 0, spotLit = 0, shadowMapsBefore = 0, doorsBefore = 0;
    void add(const FrameDeeds& d, const FrameDeeds& before) {
        ++frames;
        severalSteps += d.steps > 1;
        doors += d.doorsTurning > 0;
        shadowMaps += d.shadowMaps > 0;
        uploads += d.uploads > 0;
        roomEntered += d.roomEntered || before.roomEntered;
        riddleShown += d.riddleShown || before.riddleShown;
        starTaken += d.starTaken || before.starTaken;
        spotLit += d.spotLitRoom > 0;
        shadowMapsBefore += before.shadowMaps > 0;
        doorsBefore += before.doorsTurning > 0;
    }
};

void printShare(const char* what, std::size_t slow, const DeedShares& s, std::size_t all,
                const DeedShares& a) {
    auto percent = [](std::size_t n, std::size_t of) { return of ? 100.0 * double(n) / double(of) : 0.0; };
    std::printf("  %-34s %6.1f %%  %6.1f %%\n", what, percent(slow, s.frames), percent(all, a.frames));
}

void printSlowFrames(const Run& r, bool listEach) {
    double p95 = percentile(r.frameMs, 95);
    DeedShares slow, all;
    for (std::size_t i = 0; i < r.frameMs.size(); ++i) {
        all.add(r.deeds[i], r.deedsBefore[i]);
        if (r.frameMs[i] > p95)
            slow.add(r.deeds[i], r.deedsBefore[i]);
    }
    std::printf("\n%dx%d: %zu frames above the p95 (%.2f ms); share of them, and of all frames, that\n",
                r.width, r.height, slow.frames, p95);
    printShare("ran more than one step", slow.severalSteps, slow, all.severalSteps, all);
    printShare("turned a door", slow.doors, slow, all.doors, all);
    printShare("followed a frame that turned a door", slow.doorsBefore, slow, all.doorsBefore, all);
    printShare("drew a shadow map", slow.shadowMaps, slow, all.shadowMaps, all);
    printShare("followed a frame that drew one", slow.shadowMapsBefore, slow, all.shadowMapsBefore, all);
    printShare("uploaded a texture", slow.uploads, slow, all.uploads, all);
    printShare("entered a room (or followed that)", slow.roomEntered, slow, all.roomEntered, all);
    printShare("showed a riddle (or followed that)", slow.riddleShown, slow, all.riddleShown, all);
    printShare("took a star (or followed that)", slow.starTaken, slow, all.starTaken, all);
    printShare("was spot-lit", slow.spotLit, slow, all.spotLit, all);
    if (!listEach)
        return;
    std::printf("%8s %8s  %s\n", "frame", "ms", "what it did; the frame before");
    for (std::size_t i = 0; i < r.frameMs.size(); ++i)
        if (r.frameMs[i] > p95)
            std::printf("%8zu %8.2f  %s; %s\n", r.deeds[i].frame, r.frameMs[i], describe(r.deeds[i]).c_str(),
                        describe(r.deedsBefore[i]).c_str());
}

} // namespace

int main(int argc, char** argv) {
    std::string script = std::string(VEXALLOR_BENCH_SOURCE_DIR) + "/demos/walkthrough.vxs";
    std::size_t frameLimit = 0;
    CLI::App app{"Plays a script (the walkthrough by default) as a timedemo at 1280 x 768 and 800 x 600: frame "
                 "times beside a bare clear-and-swap, start-up, the fixed step and memory.",
                 "game_bench"};
    app.add_option("script", script, "the script to play")->check(CLI::ExistingFile);
    app.add_option("--frames", frameLimit, "play only the script's first N frames")
        ->check(CLI::Range(std::size_t(1), std::size_t(100000000)));
    bool listSlowFrames = false;
    app.add_flag("--slow-frames", listSlowFrames, "list every frame above the p95 with what it did");
    if (int status = parseCommandOptions(app, argc, argv, std::cout, std::cerr); status >= 0)
        return status;
    std::vector<ScriptedFrame> frames;
    std::string error;
    if (!readDemoScript(script, frames, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // The first frame must start the game for the start-up figure to mean anything.
    if (frameLimit > 0)
        keepFirstFrames(frames, frameLimit);

    std::vector<Run> runs;
    for (auto [w, h] : {std::pair{1280, 768}, {800, 600}})
        runs.push_back(playAt(w, h, frames));

    std::printf("\n%-10s %7s %8s %8s %8s %9s %7s %7s %9s %9s %7s\n", "size", "frames", "p50 ms", "p95 ms",
                "p99 ms", "floor ms", "p50 x", "p99 x", "start ms", "window ms", "start x");
    for (const Run& r : runs) {
        double p50 = percentile(r.frameMs, 50);
        double p99 = percentile(r.frameMs, 99);
        double floorMs = percentile(r.bareMs, 50);
        std::printf("%4dx%-5d %7zu %8.2f %8.2f %8.2f %9.2f %7.2f %7.2f %9.0f %9.0f %7.2f\n", r.width, r.height,
                    r.frameMs.size(), p50, percentile(r.frameMs, 95), p99, floorMs,
                    floorMs > 0 ? p50 / floorMs : 0.0, floorMs > 0 ? p99 / floorMs : 0.0, r.startupMs,
                    r.floor.openMs, r.floor.openMs > 0 ? r.startupMs / r.floor.openMs : 0.0);
    }
    std::vector<double> steps;
    for (const Run& r : runs)
        steps.insert(steps.end(), r.stepMs.begin(), r.stepMs.end());
    std::printf(
        "\nfixed step (rules and physics, no rendering): median %.3f ms, p99 %.3f ms over %zu steps\n",
        percentile(steps, 50), percentile(steps, 99), steps.size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double peakMB = usage.ru_maxrss / 1024.0;
    // The first thing the process does is open the bare window at the first size, so its resident
    // memory then is what any window costs; the rest of the peak is the game's own.
    std::printf("peak resident memory: %.1f MB; a bare %dx%d window: %.1f MB; the game's own share: %.1f MB\n",
                peakMB, runs[0].width, runs[0].height, runs[0].floor.residentMB, peakMB - runs[0].floor.residentMB);
    std::printf("walkthrough: %s, doors %d, stars %d\n", runs[0].result.won ? "won" : "not won",
                runs[0].result.doorsOpened, runs[0].result.starsCollected);
    for (const Run& r : runs)
        printSlowFrames(r, listSlowFrames);
    return 0;
}
