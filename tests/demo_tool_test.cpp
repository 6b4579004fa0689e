// What a user hands the demo tool and the benchmarks, through the real programs: bad options and
// values named with what is wrong, output places refused before any game starts, and files that
// stay as they were when an output cannot be written whole.
#include "tests/support/process.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeWhole(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string benchProgram(const std::string& name) {
#ifdef VEXALLOR_BENCH_DIR
    return std::string(VEXALLOR_BENCH_DIR) + "/" + name;
#else
    return "";
#endif
}

struct OptionCase {
    std::string program; // the demo tool, or a benchmark's name
    std::vector<std::string> arguments;
    std::string message; // the whole first line on standard error
};

TEST(CommandOptions, BadOptionsAndValuesAreNamedWithWhatIsWrong) {
    const std::string demo = VEXALLOR_DEMO_BINARY;
    const std::string script = std::string(VEXALLOR_SOURCE_DIR) + "/demos/lose-room1.vxs";
    const std::string pixels = "must be a whole number of pixels";
    const OptionCase cases[] = {
        {demo, {"fly"}, "vexallor-demo: The following argument was not expected: fly"},
        {demo, {"play"}, "vexallor-demo: FILE is required"},
        {demo,
         {"play", script, "--trace", "0"},
         "vexallor-demo: --trace: Value 0 not in range 1 to 100000000"},
        {demo,
         {"play", script, "--shots", "x", "--every", "0"},
         "vexallor-demo: --every: Value 0 not in range 1 to 100000000"},
        {demo, {"play", script, "--every", "5"}, "vexallor-demo: --every requires --shots"},
        {demo,
         {"play", script, "--size", "-5", "7"},
         "vexallor-demo: --size: the width " + pixels + " from 1 to 16384, not -5"},
        {demo,
         {"play", script, "--size", "640", "32767"},
         "vexallor-demo: --size: the height " + pixels + " from 1 to 16384, not 32767"},
        {demo,
         {"play", script, "--size", "640", "tall"},
         "vexallor-demo: --size: the height " + pixels + ", not 'tall'"},
        {demo,
         {"play", script, "--size", "640"},
         "vexallor-demo: --size: At least 2 required but received 1"},
        {demo, {"play", script, "--wat"}, "vexallor-demo: The following argument was not expected: --wat"},
        {demo, {"record", "r.vxd", "640"}, "vexallor-demo: width requires height"},
        {demo,
         {"record", "r.vxd", "0", "480"},
         "vexallor-demo: width: the width " + pixels + " from 1 to 16384, not 0"},
        {demo, {"record", "r.vxd", "640", "480", "2"}, "vexallor-demo: fullscreen: 2 not in {0,1}"},
        {demo,
         {"timedemo", script, "100000", "600"},
         "vexallor-demo: width: the width " + pixels + " from 1 to 16384, not 100000"},
        {"game_bench", {"--frames", "0"}, "game_bench: --frames: Value 0 not in range 1 to 100000000"},
        {"game_bench", {"nowhere.vxs"}, "game_bench: script: File does not exist: nowhere.vxs"},
        {"texture_use_bench", {"--every", "0"}, "texture_use_bench: --every: Value 0 not in range 1 to 100000"},
        {"frame_bench", {"800"}, "frame_bench: width requires height"},
        {"frame_bench", {"800", "600", "0"}, "frame_bench: runs: Value 0 not in range 1 to 100"},
        {"frame_bench",
         {"800", "-600"},
         "frame_bench: height: the height " + pixels + " from 1 to 16384, not -600"},
        {"soak_bench", {"5", "320", "abc"}, "soak_bench: height: the height " + pixels + ", not 'abc'"},
        {"physics_step_bench",
         {"extra"},
         "physics_step_bench: The following argument was not expected: extra"},
    };
    for (const OptionCase& c : cases) {
        std::string program = c.program == demo ? demo : benchProgram(c.program);
        if (program.empty())
            continue; // built without the benchmarks
        ProcessResult result = runProcess(program, c.arguments, VEXALLOR_ASSETS_DIR, 60);
        std::string label = c.program + " " + (c.arguments.empty() ? "" : c.arguments.back());
        EXPECT_EQ(result.exitStatus, 2) << label << ": " << result.err;
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.message) << label;
        EXPECT_EQ(result.out, "") << label << ": nothing may start";
    }
}

TEST(CommandOptions, HelpForEveryProgramAndCommand) {
    std::vector<std::pair<std::string, std::vector<std::string>>> runs = {
        {VEXALLOR_DEMO_BINARY, {"--help"}},
        {VEXALLOR_DEMO_BINARY, {"record", "--help"}},
        {VEXALLOR_DEMO_BINARY, {"play", "--help"}},
        {VEXALLOR_DEMO_BINARY, {"timedemo", "--help"}},
    };
    for (const char* bench : {"game_bench", "frame_bench", "soak_bench", "physics_step_bench", "texture_use_bench"})
        if (!benchProgram(bench).empty())
            runs.push_back({benchProgram(bench), {"--help"}});
    for (const auto& [program, arguments] : runs) {
        ProcessResult result = runProcess(program, arguments, VEXALLOR_ASSETS_DIR, 60);
        std::string label = program + " " + arguments.front();
        EXPECT_EQ(result.exitStatus, 0) << label << result.err;
        EXPECT_NE(result.out.find("Usage: "), std::string::npos) << label << result.out;
        EXPECT_NE(result.out.find("--help"), std::string::npos) << label;
    }
    ProcessResult play = runProcess(VEXALLOR_DEMO_BINARY, {"play", "--help"}, VEXALLOR_ASSETS_DIR, 60);
    for (const char* option : {"--size", "--shots", "--every", "--trace", "--assets", "--audio"})
        EXPECT_NE(play.out.find(option), std::string::npos) << option;
}

// Output places that cannot be written are refused before the game starts (status 2, the path
// and the reason), and no file is touched: --shots at a file or under /proc aborted with an
// uncaught filesystem_error, and --audio over the script being played overwrote it with WAV data.
TEST(DemoOutputs, PlacesThatCannotBeWrittenAreRefusedFirst) {
    const std::string dir = makeTempDir("vexallor-outputs");
    const std::string script = dir + "/victim.vxs", file = dir + "/a-file";
    const std::string scriptText = "tap Enter\nwait 2f\ntap Escape\n";
    writeWhole(script, scriptText);
    writeWhole(file, "keep me\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--shots", file}, "vexallor-demo: --shots: cannot write into " + file + ": Not a directory"},
        {{"--shots", "/proc/vexallor-shots"},
         "vexallor-demo: --shots: cannot write into /proc/vexallor-shots: "},
        {{"--audio", script},
         "vexallor-demo: --audio: " + script + " is the file being played; it is left as it is"},
        {{"--audio", dir + "/../" + fs::path(dir).filename().string() + "/victim.vxs"},
         "vexallor-demo: --audio: " + dir + "/../"},
        {{"--audio", dir}, "vexallor-demo: --audio: cannot write " + dir + ": it is a directory"},
        {{"--audio", "/proc/vexallor.wav"}, "vexallor-demo: --audio: cannot write /proc/vexallor.wav: "},
        {{"--assets", dir},
         "vexallor-demo: " + dir + " is not the game's data directory (it has no Shaders/)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"play", script, "--size", "320", "200"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ProcessResult result = runProcess(VEXALLOR_DEMO_BINARY, arguments, VEXALLOR_ASSETS_DIR, 120);
        EXPECT_EQ(result.signal, 0) << c.message;
        EXPECT_EQ(result.exitStatus, 2) << c.message << ": " << result.err;
        EXPECT_EQ(result.err.substr(0, c.message.size()), c.message) << result.err;
        EXPECT_EQ(result.out, "") << c.message << ": the game must not start";
        EXPECT_EQ(readWhole(script), scriptText) << c.message;
        EXPECT_EQ(readWhole(file), "keep me\n") << c.message;
    }
    EXPECT_EQ(fs::directory_iterator(dir) != fs::directory_iterator(), true);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 2u) << "no temporary file is left beside the outputs";
    fs::remove_all(dir);
}

// Runs the demo tool with writes limited to `kilobytes` (SIGXFSZ ignored, so a write past the
// limit fails as on a full disk), from a shell that may drive it further.
ProcessResult withFullDisk(int kilobytes, const std::string& shellScript,
                           const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {
        "-c", "trap '' XFSZ; ulimit -f " + std::to_string(kilobytes) + "; " + shellScript,
        VEXALLOR_DEMO_BINARY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runProcess("/bin/bash", all, VEXALLOR_ASSETS_DIR, 300);
}

// The mix and the screenshots of a game that ran: a write that fails on a full disk ends with status
// 4 and the reason, and the old file stays.
TEST(DemoOutputs, AFullDiskLeavesTheOldFileAndSaysSo) {
    const std::string dir = makeTempDir("vexallor-full");
    const std::string script = dir + "/three-seconds.vxs", audio = dir + "/mix.wav";
    writeWhole(script, "tap Enter\nwait 3s\ntap Escape\n");
    writeWhole(audio, "the old mix\n");
    ProcessResult result =
        withFullDisk(40, "exec \"$0\" \"$@\"", {"play", script, "--size", "320", "200", "--audio", audio});
    EXPECT_EQ(result.exitStatus, 4) << result.err;
    EXPECT_NE(result.err.find("vexallor-demo: cannot write " + audio + ": "), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("; it is left as it was"), std::string::npos) << result.err;
    EXPECT_EQ(readWhole(audio), "the old mix\n");

    // Without the limit the same run writes the whole mix over it: a WAV of three seconds and more.
    ProcessResult whole =
        runProcess(VEXALLOR_DEMO_BINARY, {"play", script, "--size", "320", "200", "--audio", audio},
                   VEXALLOR_ASSETS_DIR, 300);
    EXPECT_EQ(whole.exitStatus, 0) << whole.err;
    std::string wav = readWhole(audio);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_GT(wav.size(), std::size_t(3 * 44100 * 4));

    // A screenshot that cannot be written makes the status non-zero.
    const std::string shots = dir + "/shots";
    ProcessResult shot = withFullDisk(
        0, "exec \"$0\" \"$@\"", {"play", script, "--size", "320", "200", "--shots", shots, "--every", "60"});
    EXPECT_EQ(shot.exitStatus, 4) << shot.err;
    EXPECT_NE(shot.err.find("vexallor-demo: cannot write the screenshot " + shots + "/frame-000000.png"),
              std::string::npos)
        << shot.err;
    fs::remove_all(dir);
}

// `record` replaced its file before the game started: with no display it left an empty recording
// in place of a good one, killed midway a truncated one, on a full disk a cut one with status 0.
TEST(DemoOutputs, RecordingOverAFileKeepsItUntilTheNewOneIsWhole) {
    const std::string dir = makeTempDir("vexallor-record");
    const std::string recording = dir + "/good.vxd";
    const std::string good = readWhole(std::string(VEXALLOR_SOURCE_DIR) + "/demos/walkthrough.vxs");
    writeWhole(recording, good);

    ProcessResult noDisplay =
        runProcess("/usr/bin/env", {"-u", "DISPLAY", VEXALLOR_DEMO_BINARY, "record", recording},
                   VEXALLOR_ASSETS_DIR, 120);
    EXPECT_EQ(noDisplay.exitStatus, 255) << noDisplay.err;
    EXPECT_NE(noDisplay.err.find("vexallor-demo: the game did not start: nothing recorded, " + recording +
                                 " is left as it was"),
              std::string::npos)
        << noDisplay.err;
    EXPECT_EQ(noDisplay.out.find("recorded:"), std::string::npos) << noDisplay.out;
    EXPECT_EQ(readWhole(recording), good);

    // Killed while it records (SIGKILL after eight seconds on the opening picture).
    ProcessResult killed =
        runProcess(VEXALLOR_DEMO_BINARY, {"record", recording, "320", "200"}, VEXALLOR_ASSETS_DIR, 8);
    EXPECT_TRUE(killed.timedOut);
    EXPECT_EQ(killed.signal, SIGKILL);
    EXPECT_EQ(readWhole(recording), good) << "the previous recording stays as it was";
    bool recordedBeside = false;
    for (const auto& entry : fs::directory_iterator(dir))
        recordedBeside |= entry.path() != recording;
    EXPECT_TRUE(recordedBeside) << "the killed recording was being written beside it";
    fs::remove_all(dir);
}

// A full disk while recording: the game ends normally on Escape, the recording cannot be written.
// It presses a key on the game's window, so the test runs alone (RUN_SERIAL).
TEST(DemoOutputs, RecordingOnAFullDiskEndsWithItsReason) {
    if (runProcess("/bin/sh", {"-c", "command -v xdotool"}, "/", 10).exitStatus != 0)
        GTEST_SKIP() << "xdotool is not installed";
    const std::string dir = makeTempDir("vexallor-record-full");
    const std::string recording = dir + "/good.vxd";
    writeWhole(recording, "the old recording\n");
    ProcessResult result = withFullDisk(
        2,
        "\"$0\" \"$@\" & game=$!; "
        "id=$(timeout 240 xdotool search --sync --name '^Vexallor$' | head -n 1); sleep 1; "
        "xdotool windowfocus --sync \"$id\" 2>/dev/null; xdotool key --window \"$id\" Escape; wait $game",
        {"record", recording, "320", "200", "0"});
    EXPECT_EQ(result.exitStatus, 4) << result.out << result.err;
    EXPECT_NE(result.err.find("vexallor-demo: cannot write " + recording + ": File too large; " + recording +
                              " is left as it was"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.out.find("recorded:"), std::string::npos);
    EXPECT_EQ(readWhole(recording), "the old recording\n");
    fs::remove_all(dir);
}

} // namespace
