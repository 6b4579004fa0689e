// vexallor-demo: record a game, play it back, play hand-written scripts, and time playback.
#include "demo/demo_file.h"
#include "demo/demo_platforms.h"
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "demo/input_file.h"
#include "demo/installed_data_dir.h"
#include "demo/mix_recorder.h"
#include "platform/globals.h"
#include "platform/scripted_platform.h"
#include "physics/physics_world.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int badInputStatus = 2;
constexpr int divergedStatus = 3;

void usage() {
    std::cerr
        << "usage:\n"
           "  vexallor-demo record FILE [width height fullscreen]\n"
           "  vexallor-demo play FILE [--size W H] [--shots DIR] [--every N] [--trace N] [--assets DIR]\n"
           "                         [--audio OUT.wav]\n"
           "  vexallor-demo timedemo FILE [width height] [--assets DIR]\n"
           "FILE is a recorded demo (first line 'vexallor-demo 1') or a script of commands.\n";
}

bool parsePositive(const std::string& text, long& value) {
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0' && value > 0 && value < 100000;
}

// The directory given, else an installed copy's data directory, else assets/ here, else the
// source tree's assets.
std::string defaultAssetsDir() {
    fs::path installed = installedDataDir(runningProgram(), VEXALLOR_DATA_FROM_BIN);
    if (!installed.empty())
        return installed.string();
    return fs::exists("assets/Shaders") ? "assets" : VEXALLOR_DEFAULT_ASSETS_DIR;
}

// The game reads its files relative to the working directory.
bool enterAssets(const std::string& assetsDir) {
    std::string dir = assetsDir.empty() ? defaultAssetsDir() : assetsDir;
    if (chdir(dir.c_str()) != 0) {
        std::cerr << "vexallor-demo: cannot enter the assets directory " << dir << "\n";
        return false;
    }
    return true;
}

// A demo or a script, checked whole before any game starts.
struct LoadedInput {
    bool recorded = false;
    Demo demo;
    std::vector<ScriptedFrame> frames;
};

bool loadInput(const std::string& path, LoadedInput& input) {
    std::string error, text;
    if (!fs::exists(path)) {
        std::cerr << "vexallor-demo: " << path << ": no such file\n";
        return false;
    }
    bool ok = readInputFile(path, std::max(maxDemoFileBytes, maxScriptFileBytes), text, error);
    input.recorded = ok && looksLikeDemo(text);
    if (ok)
        ok = input.recorded ? parseDemo(text, path, input.demo, error)
                            : text.size() <= maxScriptFileBytes ? parseDemoScript(text, path, input.frames, error)
                                                                : (error = path + ": larger than " +
                                                                           std::to_string(maxScriptFileBytes) +
                                                                           " bytes for a script",
                                                                   false);
    if (!ok)
        std::cerr << "vexallor-demo: " << error << "\n";
    return ok;
}

int finishPlayback(const SessionResult& result, const PlaybackPlatform* playback) {
    std::cout << describeSession(result) << std::flush;
    if (playback && !playback->divergence().empty()) {
        std::cerr << "vexallor-demo: " << playback->divergence() << "\n";
        return divergedStatus;
    }
    return result.status & 0xff;
}

int record(int argc, char** argv) {
    if (argc < 3) {
        usage();
        return badInputStatus;
    }
    std::string path = fs::absolute(argv[2]).string();
    SessionOptions options;
    options.fullScreen = false;
    if (argc >= 6) {
        long w = 0, h = 0;
        if (!parsePositive(argv[3], w) || !parsePositive(argv[4], h) ||
            (std::string(argv[5]) != "0" && std::string(argv[5]) != "1")) {
            std::cerr
                << "vexallor-demo: width and height must be positive whole numbers, fullscreen 0 or 1\n";
            return badInputStatus;
        }
        options.width = int(w);
        options.height = int(h);
        options.fullScreen = std::string(argv[5]) == "1";
    }
    std::ofstream out(path);
    if (!out) {
        std::cerr << "vexallor-demo: cannot write " << path << "\n";
        return badInputStatus;
    }
    if (!enterAssets(""))
        return badInputStatus;
    RecordingPlatform recorder(platform(), out, options.width, options.height, options.fullScreen);
    SessionResult result;
    {
        LineTap tap(std::cout, [&](const std::string& line) { recorder.consoleLine(line); });
        result = runSession(recorder, options);
    }
    recorder.finish();
    std::cout << describeSession(result) << "recorded: " << path << "\n";
    return result.status & 0xff;
}

struct PlayArguments {
    std::string file, shotsDir, assetsDir, audioFile;
    std::size_t every = 0, trace = 0;
    int width = 0, height = 0;
};

bool parsePlayArguments(int argc, char** argv, bool timedemo, PlayArguments& args) {
    if (argc < 3)
        return false;
    args.file = fs::absolute(argv[2]).string();
    int positional = 0;
    for (int i = 3; i < argc; ++i) {
        std::string word = argv[i];
        long value = 0;
        if ((word == "--shots" || word == "--assets") && i + 1 < argc) {
            (word == "--shots" ? args.shotsDir : args.assetsDir) = fs::absolute(argv[++i]).string();
        } else if (word == "--audio" && !timedemo && i + 1 < argc) {
            args.audioFile = fs::absolute(argv[++i]).string();
        } else if ((word == "--every" || word == "--trace") && i + 1 < argc &&
                   parsePositive(argv[i + 1], value)) {
            (word == "--every" ? args.every : args.trace) = std::size_t(value);
            ++i;
        } else if (word == "--size" && i + 2 < argc && parsePositive(argv[i + 1], value)) {
            args.width = int(value);
            if (!parsePositive(argv[i + 2], value))
                return false;
            args.height = int(value);
            i += 2;
        } else if (timedemo && positional < 2 && parsePositive(word, value)) {
            (positional++ == 0 ? args.width : args.height) = int(value);
        } else {
            std::cerr << "vexallor-demo: unexpected argument '" << word << "'\n";
            return false;
        }
    }
    return positional == 0 || positional == 2;
}

// Where the player stands and looks, for writing scripts (on standard error, so playback of a
// recording still compares the game's own lines only).
void tracePlayer(std::size_t frame, std::size_t every) {
    if (frame % every != 0 || !physicsWorld)
        return;
    glm::vec3 p = physicsWorld->getCameraPosition();
    std::fprintf(stderr, "frame %zu: position %.2f %.2f %.2f yaw %.1f pitch %.1f\n", frame, p.x, p.y, p.z,
                 physicsWorld->horizontalAngle * 57.29578f, physicsWorld->verticalAngle * 57.29578f);
}

void printTimedemo(const SessionResult& result) {
    std::vector<double> times = result.frameSeconds;
    double total = 0;
    for (double t : times)
        total += t;
    std::sort(times.begin(), times.end());
    auto percentile = [&](double p) {
        if (times.empty())
            return 0.0;
        std::size_t index = std::min(times.size() - 1, std::size_t(p / 100.0 * double(times.size())));
        return times[index] * 1000.0;
    };
    std::printf("frames: %zu\nseconds: %.3f\naverage fps: %.2f\n", times.size(), total,
                total > 0 ? double(times.size()) / total : 0.0);
    std::printf("frame time p50: %.2f ms\nframe time p95: %.2f ms\nframe time p99: %.2f ms\n", percentile(50),
                percentile(95), percentile(99));
}

int play(int argc, char** argv, bool timedemo) {
    PlayArguments args;
    if (!parsePlayArguments(argc, argv, timedemo, args)) {
        usage();
        return badInputStatus;
    }
    LoadedInput input;
    if (!loadInput(args.file, input))
        return badInputStatus;
    if (!enterAssets(args.assetsDir))
        return badInputStatus;

    SessionOptions options;
    options.shotsDir = args.shotsDir;
    options.shotEvery = args.every;
    options.roomShots = !args.shotsDir.empty();
    if (args.trace > 0)
        options.beforeSwap = [&](std::size_t frame) { tracePlayer(frame, args.trace); };
    if (input.recorded) {
        options.width = input.demo.width;
        options.height = input.demo.height;
        options.fullScreen = input.demo.fullScreen;
    }
    if (args.width > 0) {
        options.width = args.width;
        options.height = args.height;
    }

    // The mix of the whole game, as the loopback device renders it on the game's clock.
    std::unique_ptr<MixRecorder> mix;
    AudioSink mixSink;
    if (!args.audioFile.empty()) {
        mix = std::make_unique<MixRecorder>(args.audioFile, ScriptedPlatform::audioSampleRate);
        if (!mix->isOpen()) {
            std::cerr << "vexallor-demo: cannot write " << args.audioFile << "\n";
            return badInputStatus;
        }
        mixSink = [&mix](const std::vector<std::int16_t>& samples) { mix->write(samples); };
    }

    SessionResult result;
    if (input.recorded) {
        PlaybackPlatform playback(input.demo);
        playback.audioSink = mixSink;
        {
            LineTap tap(std::cout, [&](const std::string& line) { playback.consoleLine(line); });
            result = runSession(playback, options);
        }
        if (timedemo)
            printTimedemo(result);
        return finishPlayback(result, &playback);
    }
    ScriptedPlatform script(input.frames);
    script.audioSink = mixSink;
    result = runSession(script, options);
    if (timedemo)
        printTimedemo(result);
    return finishPlayback(result, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    std::string command = argc >= 2 ? argv[1] : "";
    if (command == "record")
        return record(argc, argv);
    if (command == "play")
        return play(argc, argv, false);
    if (command == "timedemo")
        return play(argc, argv, true);
    usage();
    return badInputStatus;
}
