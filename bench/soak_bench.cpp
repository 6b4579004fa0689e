// Long play: an hour (or the minutes given) of game time on the virtual clock. It first plays
// the walkthrough through rooms 1 to 5 (five doors opened; the sixth stays shut, so the exit
// cannot end the run), then walks, jumps, picks, presses R, holds B and toggles F3, F4 and F9
// in a loop. Reports resident memory each game minute, and any NaN in a body or the camera and
// any GL error it meets.
//
//   cd assets && xvfb-run -a -s "-screen 0 1280x1024x24" ../build/bench/soak_bench [minutes] [width height]
#include "demo/command_options.h"
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "app/game_loop.h"
#include "game/game.h"
#include "physics/physics_world.h"
#include "platform/scripted_platform.h"
#include "physics/physics_world.h"
#include "gl/gl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// One lap of play, about 20 s: walks the room, looks around, jumps, picks and opens, toggles modes.
const char* lap = R"(
hold W 2s
turn 70
hold W+Space 1s
tap E
tap R
hold B 1s
tap F3
wait 30f
tap F3
turn -140
hold S 1s
hold A 1.5s
tap F4
hold D 1.5s
tap F4
tap F9
look 20
hold E 10f
look -20
tap F9
hold W+E+R 2s
turn 250
hold W 3s
)";

// The countdown clock stands still, so no room is lost however long the soak runs.
class SoakPlatform : public ScriptedPlatform {
  public:
    using ScriptedPlatform::ScriptedPlatform;
    std::uint64_t tickMilliseconds() override { return 1000000; }
};

// The committed walkthrough up to where it enters room 6; empty when it cannot be read.
std::string walkthroughToRoomSix() {
    std::ifstream file(std::string(VEXALLOR_BENCH_SOURCE_DIR) + "/demos/walkthrough.vxs");
    std::string text, line;
    if (!file)
        return text;
    while (std::getline(file, line) && line.rfind("# ---- Room 6", 0) != 0)
        text += line + "\n";
    return text;
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

bool finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.w());
}

// Counts NaN or infinite values in the camera and every rigid body.
int nonFiniteValues(const Game& game) {
    int bad = 0;
    glm::vec3 camera = game.camera.position;
    bad += !std::isfinite(camera.x) + !std::isfinite(camera.y) + !std::isfinite(camera.z);
    bad += !std::isfinite(game.camera.horizontalAngle) + !std::isfinite(game.camera.verticalAngle);
    for (btRigidBody* body : game.physics->rigidBodies)
        bad += !finite(body->getWorldTransform());
    return bad;
}

} // namespace

int main(int argc, char** argv) {
    double minutes = 60.0;
    SessionOptions options;
    options.width = 320;
    options.height = 200;
    CLI::App app{"Plays for an hour of game time (countdowns held) and reports memory each game minute, NaN "
                 "values and GL errors.",
                 "soak_bench"};
    app.add_option("minutes", minutes, "game minutes to play")->check(CLI::Range(0.1, 10000.0));
    addWindowSize(app, options.width, options.height);
    if (int status = parseCommandOptions(app, argc, argv, std::cout, std::cerr); status >= 0)
        return status;

    std::vector<ScriptedFrame> script, lapFrames;
    std::string error, walkthrough = walkthroughToRoomSix();
    if (walkthrough.empty()) {
        std::fprintf(stderr, "cannot read demos/walkthrough.vxs from %s\n", VEXALLOR_BENCH_SOURCE_DIR);
        return 1;
    }
    if (!parseDemoScript(walkthrough, "walkthrough", script, error) ||
        !parseDemoScript(lap, "lap", lapFrames, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::size_t totalFrames = std::size_t(minutes * 60.0 * 60.0);
    std::size_t firstLapFrame = countFrames(script);
    appendFrames(script, lapFrames);
    SoakPlatform input(std::move(script));
    // The laps repeat from the same frames: the soak itself holds no more memory as it goes.
    input.repeatFrom(firstLapFrame, std::max(totalFrames, firstLapFrame + countFrames(lapFrames)));
    options.keepFrameTimes = false;

    // Until the walkthrough part is over, rooms and textures are still shown for the first time;
    // the baseline is the first minute mark once a whole minute of laps has run.
    long firstMinuteKb = -1, lapBaselineKb = -1, peakAfterBaselineKb = 0;
    int glErrors = 0, nonFinite = 0;
    std::uint64_t lastMinuteStep = 0, stepsRun = 0;
    std::printf("game minute  resident MB  steps\n");
    options.beforeSwap = [&](std::size_t, GameProgram& program) {
        stepsRun = program.game().stepsRun;
        if (GLenum e = glGetError(); e != GL_NO_ERROR) {
            if (glErrors++ < 5)
                std::printf("GL error 0x%x at step %llu\n", e, (unsigned long long)stepsRun);
        }
        if (!program.started())
            return;
        nonFinite += nonFiniteValues(program.game());
        if (stepsRun >= lastMinuteStep + 3600) {
            lastMinuteStep = stepsRun;
            long kb = residentKilobytes();
            std::printf("%11llu  %11.1f  %llu\n", (unsigned long long)(lastMinuteStep / 3600), kb / 1024.0,
                        (unsigned long long)lastMinuteStep);
            std::fflush(stdout);
            if (firstMinuteKb < 0)
                firstMinuteKb = kb;
            if (lapBaselineKb >= 0 && kb > peakAfterBaselineKb)
                peakAfterBaselineKb = kb;
            if (lapBaselineKb < 0 && lastMinuteStep >= firstLapFrame + 3600)
                lapBaselineKb = peakAfterBaselineKb = kb;
        }
    };
    SessionResult result = runSession(input, options);
    std::printf("steps: %llu (%.1f game minutes)\n", (unsigned long long)stepsRun, double(stepsRun) / 3600.0);
    std::printf("resident at the first minute: %.1f MB\n", firstMinuteKb / 1024.0);
    if (lapBaselineKb < 0)
        std::printf("too short to measure the laps: they need a minute beyond the walkthrough part\n");
    else
        std::printf("a minute into the laps: %.1f MB; highest later: %.1f MB; growth over the laps: %.1f MB\n",
                    lapBaselineKb / 1024.0, peakAfterBaselineKb / 1024.0,
                    (peakAfterBaselineKb - lapBaselineKb) / 1024.0);
    std::printf("non-finite body or camera values: %d\nGL errors: %d\ndoors opened: %d\n", nonFinite,
                glErrors, result.doorsOpened);
    return 0;
}
