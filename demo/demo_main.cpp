// vexallor-demo: record a game, play it back, play hand-written scripts, and time playback.
#include "app/demo_file.h"
#include "demo/demo_options.h"
#include "demo/line_tap.h"
#include "demo/playback.h"
#include "demo/player_trace.h"
#include "app/recording_reader.h"
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "app/input_file.h"
#include "demo/installed_data_dir.h"
#include "demo/mix_recorder.h"
#include "app/best_times_file.h"
#include "game/game.h"
#include "platform/replaced_file.h"
#include "platform/scripted_platform.h"
#include "platform/standard_streams.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Exit statuses: 2 for a problem found before the game runs, 3 when playback stopped matching its
// recording, 4 when the game ran but a file could not be written.
constexpr int badInputStatus = 2;
constexpr int divergedStatus = 3;
constexpr int unwrittenOutputStatus = 4;

void complain(const std::string& message) {
    std::cerr << "vexallor-demo: " << message << "\n";
}

// The directory given, else an installed copy's data directory, else assets/ here, else the
// source tree's assets.
std::string defaultAssetsDir() {
    fs::path installed = installedDataDir(runningProgram(), VEXALLOR_DATA_FROM_BIN);
    if (!installed.empty())
        return installed.string();
    // This test is relative to the working directory, so it has to run before enterAssets()
    // changes it. It looks for Shaders/ inside assets/ because enterAssets() refuses a directory
    // without one.
    return fs::exists("assets/Shaders") ? "assets" : VEXALLOR_DEFAULT_ASSETS_DIR;
}

// The game reads its files relative to the working directory; one without the game's shaders
// would end the game at its first program with a console message.
bool enterAssets(const std::string& assetsDir) {
    std::string dir = assetsDir.empty() ? defaultAssetsDir() : assetsDir;
    std::error_code error;
    if (!fs::is_directory(fs::path(dir) / "Shaders", error)) {
        complain(dir + " is not the game's data directory (it has no Shaders/)");
        return false;
    }
    // The change holds for the whole process. File names from the command line still work
    // afterwards because parseDemoOptions() has made them absolute.
    if (chdir(dir.c_str()) != 0) {
        complain("cannot enter the assets directory " + dir + ": " + std::strerror(errno));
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

// One size limit covers both formats, the larger of the two, because the text has to be read
// before looksLikeDemo() can tell which it is. A recording goes into `demo`, a script into
// `frames`, and `recorded` says which one to use. False comes back only after the reason was
// printed.
bool loadInput(const std::string& path, LoadedInput& input) {
    std::string error, text;
    if (!fs::exists(path)) {
        complain(path + ": no such file");
        return false;
    }
    bool ok = readInputFile(path, std::max(maxDemoFileBytes, maxScriptFileBytes), text, error);
    input.recorded = ok && looksLikeDemo(text);
    if (ok)
        ok = input.recorded ? parseDemo(text, path, input.demo, error)
                            : parseDemoScript(text, path, input.frames, error);
    if (!ok)
        complain(error);
    return ok;
}

// Where the game's output goes, each place checked before the game starts.
struct Outputs {
    ReplacedFile audio;
    std::unique_ptr<MixRecorder> mix;
};

bool prepareOutputs(const DemoOptions& options, Outputs& outputs) {
    std::string error;
    if (!options.shotsDir.empty() && !directoryTakesFiles(options.shotsDir, error)) {
        complain("--shots: " + error);
        return false;
    }
    if (options.audioFile.empty())
        return true;
    std::error_code same;
    if (options.audioFile == options.file || fs::equivalent(options.audioFile, options.file, same)) {
        complain("--audio: " + options.audioFile + " is the file being played; it is left as it is");
        return false;
    }
    if (!outputs.audio.open(options.audioFile, error)) {
        complain("--audio: " + error);
        return false;
    }
    outputs.mix = std::make_unique<MixRecorder>(outputs.audio.writePath(), ScriptedPlatform::audioSampleRate);
    if (!outputs.mix->isOpen()) {
        complain("--audio: cannot write " + options.audioFile + ": " + outputs.mix->problem());
        return false;
    }
    return true;
}

// Writes what was made once the game has run: false, after saying why, when any of it could not
// be written (the old files then stay as they were).
bool finishOutputs(const SessionResult& result, const DemoOptions& options, Outputs& outputs) {
    bool written = true;
    for (const std::string& failure : result.failedShots) {
        complain(failure);
        written = false;
    }
    std::string error;
    if (outputs.mix && !(outputs.mix->close() && outputs.audio.replaceTarget(error))) {
        complain(
            (error.empty() ? "cannot write " + options.audioFile + ": " + outputs.mix->problem() : error) +
            "; it is left as it was");
        written = false;
    }
    return written;
}

int record(const DemoOptions& options) {
    SessionOptions session;
    session.fullScreen = options.fullScreen == 1;
    if (options.width > 0) {
        session.width = options.width;
        session.height = options.height;
    }
    ReplacedFile file;
    std::string error;
    if (!file.open(options.file, error)) {
        complain(error);
        return badInputStatus;
    }
    std::ofstream out(file.writePath());
    if (!out) {
        complain("cannot write " + file.writePath() + ": " + std::strerror(errno));
        return badInputStatus;
    }
    if (!enterAssets(""))
        return badInputStatus;
    std::unique_ptr<Platform> real = makeRealPlatform();
    PlatformReader live(*real);
    RecordingReader recorder(live, out, session.width, session.height, session.fullScreen);
    session.afterStep = [&recorder](const Game& game) { recorder.afterStep(game); };
    SessionResult result;
    {
        LineTap tap(std::cout, [&](const std::string& line) { recorder.consoleLine(line); });
        result = runSession(*real, session, &recorder);
    }
    recorder.finish();
    std::cout << describeSession(result) << std::flush;
    if (result.status != 0) {
        complain("the game did not start: nothing recorded, " + options.file + " is left as it was");
        return result.status & 0xff;
    }
    out.flush();
    bool written = out.good();
    int writeError = recorder.writeError() != 0 ? recorder.writeError() : errno;
    out.close();
    if (!written || out.fail() || !file.replaceTarget(error)) {
        complain((error.empty() ? "cannot write " + options.file + ": " + std::strerror(writeError) : error) +
                 "; " + options.file + " is left as it was");
        return unwrittenOutputStatus;
    }
    std::cout << "recorded: " << options.file << "\n";
    return 0;
}

// Where the player stands and looks, for writing scripts (on standard error, so playback of a
// recording still compares the game's own lines only).
void tracePlayer(std::size_t frame, std::size_t every, const Game& game) {
    if (frame % every == 0)
        std::fprintf(stderr, "%s\n", playerTraceLine(frame, game).c_str());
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
        // The position is cut to a whole index into the sorted times. With 10 frames p50 takes
        // index 5, while p95 (9.5) and p99 (9.9) both take index 9, the slowest frame.
        std::size_t index = std::min(times.size() - 1, std::size_t(p / 100.0 * double(times.size())));
        return times[index] * 1000.0;
    };
    std::printf("frames: %zu\nseconds: %.3f\naverage fps: %.2f\n", times.size(), total,
                total > 0 ? double(times.size()) / total : 0.0);
    std::printf("frame time p50: %.2f ms\nframe time p95: %.2f ms\nframe time p99: %.2f ms\n", percentile(50),
                percentile(95), percentile(99));
}

// The timedemo's figures are its output: one that cannot be written (a full disk, /dev/full) says
// why, and the status says so.
bool figuresReachedStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    complain(std::string("cannot write the timedemo's figures to standard output: ") +
             std::strerror(errno != 0 ? errno : EIO));
    return false;
}

int play(const DemoOptions& options, bool timedemo) {
    LoadedInput input;
    if (!loadInput(options.file, input) || !enterAssets(options.assetsDir))
        return badInputStatus;
    Outputs outputs;
    if (!prepareOutputs(options, outputs))
        return badInputStatus;

    SessionOptions session;
    session.shotsDir = options.shotsDir;
    session.shotEvery = options.every;
    session.roomShots = !options.shotsDir.empty();
    if (options.trace > 0)
        session.beforeSwap = [&](std::size_t frame, GameProgram& program) {
            if (program.started()) // the opening picture has no player in it yet
                tracePlayer(frame, options.trace, program.game());
        };
    if (input.recorded) {
        session.width = input.demo.width;
        session.height = input.demo.height;
        session.fullScreen = input.demo.fullScreen;
        session.program.settings = input.demo.playedWith.value_or(Settings{}); // as it was played
    }
    if (options.width > 0) {
        session.width = options.width;
        session.height = options.height;
    }
    // The mix of the whole game, as the loopback device renders it on the game's clock.
    AudioSink mixSink;
    if (outputs.mix)
        mixSink = [&outputs](const std::vector<std::int16_t>& samples) { outputs.mix->write(samples); };

    SessionResult result;
    std::string divergence;
    if (input.recorded) {
        Playback playback(input.demo);
        playback.audioSink = mixSink;
        session.afterStep = [&playback](const Game& game) { playback.afterStep(game); };
        {
            LineTap tap(std::cout, [&](const std::string& line) { playback.consoleLine(line); });
            result = runSession(playback, session, &playback);
        }
        divergence = playback.divergence();
    } else {
        ScriptedPlatform script(input.frames);
        script.audioSink = mixSink;
        result = runSession(script, session);
    }
    bool figuresWritten = true;
    if (timedemo) {
        printTimedemo(result);
        figuresWritten = figuresReachedStandardOutput();
    }
    std::cout << describeSession(result) << std::flush;
    if (result.status != 0) {
        if (outputs.mix)
            complain("the game did not start: " + options.audioFile + " is left as it was");
        return result.status & 0xff;
    }
    bool written = finishOutputs(result, options, outputs);
    if (!divergence.empty()) {
        complain(divergence);
        return divergedStatus;
    }
    return written && figuresWritten ? 0 : unwrittenOutputStatus;
}

// The run's times the recording holds ('r'), if any.
const DemoRecord* runTimesOf(const Demo& demo) {
    for (const DemoRecord& record : demo.records)
        if (record.kind == 'r')
            return &record;
    return nullptr;
}

Milliseconds tenths(Milliseconds time) {
    return time / 100;
}

// The best total the best-times file keeps for this recording: from --best-times, else from the
// file beside the recording when it names it.
struct ClaimedBest {
    std::string path;
    std::optional<Milliseconds> total;
    std::string problem; // a file asked for that cannot be used, or names another recording
};

ClaimedBest bestTimesFor(const DemoOptions& options, CountdownKind clock) {
    ClaimedBest claimed;
    fs::path recording(options.file);
    // Beside the recording, the file of the clock it was played on.
    claimed.path = options.bestTimesFile.empty()
                       ? bestTimesPathFor((recording.parent_path() / "best-times.toml").string(), clock)
                       : options.bestTimesFile;
    if (options.bestTimesFile.empty() && !fs::exists(claimed.path))
        return claimed;
    BestTimesRead read = readBestTimesFile(claimed.path);
    if (read.unusable || !read.best.total)
        claimed.problem = claimed.path + " holds no usable best total";
    else if (read.best.totalRun != recording.filename().string())
        claimed.problem = claimed.path + " names " +
                          (read.best.totalRun.empty() ? std::string("no recording") : read.best.totalRun) +
                          " for its best total, not " + recording.filename().string();
    else
        claimed.total = read.best.total;
    if (!claimed.problem.empty() && options.bestTimesFile.empty())
        claimed = ClaimedBest{claimed.path, std::nullopt, ""}; // a file beside that is about another run
    return claimed;
}

// Where the replayed times part from the recorded ones, to the tenth; empty when they agree.
std::string timesDiffer(const RunTimes& replayed, const RunTimes& recorded) {
    if (tenths(replayed.total) != tenths(recorded.total))
        return "the replayed total is " + formatRunTime(replayed.total) + ", the recording says " +
               formatRunTime(recorded.total);
    for (int room = 0; room < roomCount; ++room)
        if (tenths(replayed.rooms[room]) != tenths(recorded.rooms[room]))
            return "room " + std::to_string(room + 1) + " took " + formatRunTime(replayed.rooms[room]) +
                   " replayed, the recording says " + formatRunTime(recorded.rooms[room]);
    return "";
}

int verify(const DemoOptions& options) {
    LoadedInput input;
    if (!loadInput(options.file, input))
        return badInputStatus;
    if (!input.recorded) {
        complain(options.file + " is a script, not a recording of a run");
        return badInputStatus;
    }
    const DemoRecord* recorded = runTimesOf(input.demo);
    ClaimedBest best = bestTimesFor(options, input.demo.playedWith.value_or(Settings{}).game.countdown);
    if (!best.problem.empty()) {
        complain(best.problem);
        return badInputStatus;
    }
    if (!recorded && !best.total) {
        complain(options.file + " holds no run times ('r'), and no best-times file names it");
        return badInputStatus;
    }
    if (!enterAssets(options.assetsDir))
        return badInputStatus;

    SessionOptions session;
    session.width = input.demo.width;
    session.height = input.demo.height;
    session.visible = false;
    session.program.settings = input.demo.playedWith.value_or(Settings{});
    session.keepFrameTimes = false;
    std::optional<RunTimes> replayed;
    session.beforeSwap = [&](std::size_t, GameProgram& program) {
        if (!replayed && program.game().rules.exitReached)
            replayed = program.game().runTimes();
    };
    Playback playback(input.demo);
    session.afterStep = [&playback](const Game& game) { playback.afterStep(game); };
    SessionResult result;
    {
        LineTap tap(std::cout, [&](const std::string& line) { playback.consoleLine(line); });
        result = runSession(playback, session, &playback);
    }
    if (result.status != 0)
        return result.status & 0xff;
    std::string differs;
    if (!playback.divergence().empty())
        differs = playback.divergence();
    else if (!replayed)
        differs = std::string("the replayed run ") + (result.lost ? "was lost" : "did not reach the exit");
    else if (recorded)
        differs = timesDiffer(*replayed, recorded->run);
    if (differs.empty() && replayed && best.total && tenths(replayed->total) != tenths(*best.total))
        differs = "the replayed total is " + formatRunTime(replayed->total) + ", " + best.path + " says " +
                  formatRunTime(*best.total);
    if (!differs.empty()) {
        std::cout << "differs: " << differs << "\n";
        return divergedStatus;
    }
    std::cout << "verified: won in " << formatRunTime(replayed->total) << ", as "
              << (recorded ? "the recording" : "") << (recorded && best.total ? " and " : "")
              << (best.total ? best.path : "") << " say" << (recorded && best.total ? "" : "s") << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    openClosedStandardStreams();
    DemoOptions options;
    int status = parseDemoOptions(argc, argv, options, std::cout, std::cerr);
    if (status >= 0)
        return status;
    if (options.command == "record")
        return record(options);
    if (options.command == "verify")
        return verify(options);
    return play(options, options.command == "timedemo");
}
