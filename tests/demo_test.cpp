// Recorded games and scripts: reading them, refusing bad files, and playing a recording back
// to the same console output and ending.
#include "demo/demo_file.h"
#include "demo/demo_platforms.h"
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "demo/installed_data_dir.h"
#include "platform/scripted_platform.h"
#include "tests/support/process.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace {

std::string writeFile(const std::string& dir, const std::string& name, const std::string& text) {
    std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
}

TEST(DemoScript, TurnsCommandsIntoFrames) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    ASSERT_TRUE(parseDemoScript("# start\ntap Enter\nhold W+space 0.5s  # run\nwait 2f\nturn 90\nlook -10\n",
                                "walk.vxs", frames, error))
        << error;
    ASSERT_EQ(frames.size(), 1u + 30u + 2u + 1u + 1u);
    EXPECT_EQ(frames[0].keysDown, std::set<int>{GLFW_KEY_ENTER});
    EXPECT_EQ(frames[1].keysDown, (std::set<int>{GLFW_KEY_W, GLFW_KEY_SPACE}));
    EXPECT_EQ(frames[30].keysDown, (std::set<int>{GLFW_KEY_W, GLFW_KEY_SPACE}));
    EXPECT_TRUE(frames[31].keysDown.empty());
    // 90 degrees at 0.005 rad per pixel, to the right of the centre; looking down moves the cursor down.
    EXPECT_NEAR(frames[33].cursorOffsetX, 314.159, 0.01);
    EXPECT_NEAR(frames[34].cursorOffsetY, 34.9066, 0.001);
    for (const ScriptedFrame& frame : frames)
        EXPECT_DOUBLE_EQ(frame.seconds, double(0.016666668f)) << "one fixed step per frame";
}

TEST(DemoScript, NamesKeys) {
    const std::pair<const char*, int> keys[] = {
        {"w", GLFW_KEY_W},   {"E", GLFW_KEY_E},     {"Space", GLFW_KEY_SPACE},
        {"F3", GLFW_KEY_F3}, {"f12", GLFW_KEY_F12}, {"Escape", GLFW_KEY_ESCAPE},
        {"F13", -1},         {"Banana", -1}};
    for (auto [name, code] : keys)
        EXPECT_EQ(keyFromName(name), code) << name;
}

TEST(DemoScript, RefusesBadLinesNamingFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap Enter\njump 3\n", "s.vxs:2: unknown command 'jump'"},
        {"hold W 2x\n", "s.vxs:1: malformed duration '2x' (use seconds like 2.5s or frames like 30f)"},
        {"wait -1s\n", "s.vxs:1: malformed duration '-1s' (use seconds like 1s or frames like 30f)"},
        {"turn ninety\n", "s.vxs:1: malformed number 'ninety'"},
        {"tap Q+Banana\n", "s.vxs:1: unknown key 'Banana'"},
        {"hold W\n", "s.vxs:1: 'hold' takes KEYS DURATION"},
        {"# only a comment\n\n", "s.vxs: empty script"},
    };
    for (auto [text, message] : cases) {
        std::vector<ScriptedFrame> frames;
        std::string error;
        EXPECT_FALSE(parseDemoScript(text, "s.vxs", frames, error)) << text;
        EXPECT_EQ(error, message);
    }
}

TEST(DemoFile, ReadsWhatTheRecorderWrites) {
    std::string dir = makeTempDir();
    std::string path = writeFile(dir, "ok.vxd",
                                 "vexallor-demo 1\nwindow 800 600 0\nw 800 600\nq 0\nk 257 1\nt 0.25\n"
                                 "m 18446744073709551615\nc 400.5 300\no a door: 0\nf\nend\n");
    Demo demo;
    std::string error;
    ASSERT_TRUE(readDemo(path, demo, error)) << error;
    EXPECT_EQ(demo.width, 800);
    EXPECT_FALSE(demo.fullScreen);
    ASSERT_EQ(demo.records.size(), 8u);
    EXPECT_EQ(demo.records[2].key, 257);
    EXPECT_EQ(demo.records[4].ms, 18446744073709551615ull);
    EXPECT_EQ(demo.records[6].text, "a door: 0");
    for (const DemoRecord& record : demo.records)
        EXPECT_EQ(formatDemoRecord(record), [&] {
            std::ifstream file(path);
            std::string line;
            for (int i = 0; i < record.line; ++i)
                std::getline(file, line);
            return line;
        }()) << "written back the same";
}

// Each bad file through the real tool: its message, status 2, and no game started.
TEST(DemoTool, BadFilesAreRefusedBeforeAnyGameStarts) {
    std::string dir = makeTempDir();
    const std::string header = "vexallor-demo 1\nwindow 800 600 0\n";
    struct Case {
        std::string name, text, message;
    };
    const Case cases[] = {
        {"empty.vxd", "", "empty.vxd: empty script"},
        {"truncated.vxd", header + "q 0\nk 257 1\n", "truncated.vxd:4: truncated demo (no 'end' line)"},
        {"version.vxd", "vexallor-demo 9\n",
         "version.vxd:1: unknown demo version 9 (this game reads version 1)"},
        {"record.vxd", header + "q 0\nz 1\nend\n", "record.vxd:4: unknown record 'z'"},
        {"number.vxd", header + "t 0.5x\nend\n", "number.vxd:3: malformed number in 't 0.5x'"},
        {"command.vxs", "tap Enter\nfly 2s\n", "command.vxs:2: unknown command 'fly'"},
        {"duration.vxs", "hold W two\n", "duration.vxs:1: malformed duration 'two'"},
    };
    for (const Case& c : cases) {
        std::string path = writeFile(dir, c.name, c.text);
        ProcessResult result = runProcess(VEXALLOR_DEMO_BINARY, {"play", path}, dir, 60);
        EXPECT_EQ(result.exitStatus, 2) << c.name << ": " << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
        EXPECT_EQ(result.out, "") << c.name << ": the game must not start";
    }
    ProcessResult missing = runProcess(VEXALLOR_DEMO_BINARY, {"play", dir + "/nowhere.vxd"}, dir, 60);
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_NE(missing.err.find("nowhere.vxd: no such file"), std::string::npos) << missing.err;
}

// A scripted session recorded to text, then played back from that text alone.
std::string recordScript(const std::vector<ScriptedFrame>& frames, std::string& consoleDuringRecording) {
    ScriptedPlatform script(frames);
    std::ostringstream out, console;
    RecordingPlatform recorder(script, out, 640, 480, false);
    SessionOptions options;
    options.width = 640;
    options.height = 480;
    SessionResult result;
    std::streambuf* previous = std::cout.rdbuf(console.rdbuf());
    {
        LineTap tap(std::cout, [&](const std::string& line) { recorder.consoleLine(line); });
        result = runSession(recorder, options);
    }
    std::cout.rdbuf(previous);
    recorder.finish();
    EXPECT_EQ(result.status, 0);
    consoleDuringRecording = console.str() + describeSession(result);
    return out.str();
}

TEST(DemoTool, PlaysARecordingBackToTheSameOutputAndEnding) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    ASSERT_TRUE(parseDemoScript(
        "wait 5f\ntap Enter\nhold W 1s\nturn 45\nhold D+E 0.5s\ntap F2\nwait 10f\ntap Escape\n", "s", frames,
        error));
    std::string console;
    std::string demoText = recordScript(frames, console);
    ASSERT_NE(demoText.find("\nend\n"), std::string::npos);

    std::string dir = makeTempDir();
    std::string path = writeFile(dir, "session.vxd", demoText);
    ProcessResult playback = runProcess(VEXALLOR_DEMO_BINARY, {"play", path}, VEXALLOR_ASSETS_DIR, 600);
    EXPECT_EQ(playback.exitStatus, 0) << playback.err;
    EXPECT_EQ(playback.out, console) << "same console lines and the same summary";

    // Change one recorded console line: the playback must say so.
    std::string altered = demoText;
    std::size_t o = altered.find("\no ");
    if (o == std::string::npos) {
        altered.insert(altered.find("\nend\n"), "\no a line the game never printed");
    } else {
        altered.insert(o + 3, "not ");
    }
    std::string alteredPath = writeFile(dir, "altered.vxd", altered);
    ProcessResult diverged =
        runProcess(VEXALLOR_DEMO_BINARY, {"play", alteredPath}, VEXALLOR_ASSETS_DIR, 600);
    EXPECT_EQ(diverged.exitStatus, 3) << diverged.err;
    EXPECT_NE(diverged.err.find("playback diverged"), std::string::npos) << diverged.err;
}

} // namespace

namespace {

// Benchmarks play several games in one process: a game that ended must not end the next one,
// nor shorten or lengthen it.
TEST(DemoSession, ASecondGameInOneProcessPlaysFromTheStart) {
    std::vector<ScriptedFrame> frames = holdKeys(1, {GLFW_KEY_ENTER});
    appendFrames(frames, holdKeys(140, {}, 0.5)); // 70 s: room 1 is lost after 60
    SessionOptions options;
    options.width = 320;
    options.height = 200;
    options.keepFrameTimes = false;
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        ScriptedPlatform input(frames);
        SessionResult result = runSession(input, options);
        EXPECT_TRUE(result.lost);
        EXPECT_GT(result.gameSeconds, 59.9);
        EXPECT_LT(result.gameSeconds, 61.0);
        EXPECT_FALSE(input.finished()) << "the game ended, not the script";
    }
}

// An installed tool finds <prefix>/share/vexallor from <prefix>/bin; a tool in a build directory,
// or beside a data directory without the game's shaders, finds none and keeps its other defaults.
TEST(DemoTool, FindsTheInstalledDataBesideItsProgram) {
    namespace fs = std::filesystem;
    const fs::path prefix = makeTempDir("vexallor-prefix");
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/vexallor/Shaders");
    fs::create_directories(prefix / "src/build");
    fs::create_directories(prefix / "other/bin");
    fs::create_directories(prefix / "other/share/vexallor/textures");
    struct Case {
        fs::path program;
        fs::path found;
    };
    const Case cases[] = {
        {prefix / "bin/vexallor-demo", prefix / "share/vexallor"},
        {prefix / "src/build/vexallor-demo", {}},
        {prefix / "other/bin/vexallor-demo", {}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(installedDataDir(c.program, "../share/vexallor"), c.found) << c.program;
    EXPECT_TRUE(runningProgram().is_absolute());
    fs::remove_all(prefix);
}

} // namespace
