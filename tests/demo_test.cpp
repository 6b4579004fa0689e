// Recorded games and scripts: reading them, refusing bad files, and playing a recording back
// to the same console output and ending.
#include "demo/demo_file.h"
#include "demo/demo_options.h"
#include "demo/demo_platforms.h"
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "demo/installed_data_dir.h"
#include "app/game_loop.h"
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
    // One entry a command, played as many frames as it lasts.
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(countFrames(frames), 1u + 30u + 2u + 1u + 1u);
    const std::size_t repeats[] = {1, 30, 2, 1, 1};
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i].repeat, repeats[i]) << i;
    EXPECT_EQ(frames[0].keysDown, std::set<int>{GLFW_KEY_ENTER});
    EXPECT_EQ(frames[1].keysDown, (std::set<int>{GLFW_KEY_W, GLFW_KEY_SPACE}));
    EXPECT_TRUE(frames[2].keysDown.empty());
    // 90 degrees at 0.005 rad per pixel, to the right of the centre; looking down moves the cursor down.
    EXPECT_NEAR(frames[3].cursorOffsetX, 314.159, 0.01);
    EXPECT_NEAR(frames[4].cursorOffsetY, 34.9066, 0.001);
    for (const ScriptedFrame& frame : frames)
        EXPECT_DOUBLE_EQ(frame.seconds, double(0.016666668f)) << "one fixed step per frame";
}

// 26 bytes held five keys for a day and took 1.8 GB while parsing; forty such lines threw
// bad_alloc. Each is one entry now, and the platform plays it frame by frame.
TEST(DemoScript, ADayLongHoldIsOneEntry) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "hold W+A+S+D+Space 86400s\n";
    std::vector<ScriptedFrame> frames;
    std::string error;
    ASSERT_TRUE(parseDemoScript(text, "day.vxs", frames, error)) << error;
    EXPECT_EQ(frames.size(), 40u);
    EXPECT_EQ(countFrames(frames), 40u * 86400u * 60u);

    ScriptedPlatform input(frames);
    for (int i = 0; i < 1000; ++i)
        input.swapBuffers();
    EXPECT_EQ(input.frameIndex(), 1000u);
    EXPECT_EQ(input.keyState(GLFW_KEY_SPACE), GLFW_PRESS);
    EXPECT_FALSE(input.finished());
}

// Entries with repeats play frame by frame, also when the script's tail repeats; a script is cut
// to its first frames in the middle of an entry.
TEST(ScriptedInput, PlaysEachEntryForItsFrames) {
    std::vector<ScriptedFrame> script;
    for (auto [key, repeat] : {std::pair{GLFW_KEY_A, 2}, {GLFW_KEY_B, 0}, {GLFW_KEY_C, 3}, {GLFW_KEY_D, 1}}) {
        ScriptedFrame frame;
        frame.keysDown = {key};
        frame.repeat = std::size_t(repeat);
        script.push_back(frame);
    }
    auto play = [](ScriptedPlatform& input) {
        std::string shown;
        while (!input.finished()) {
            for (int key : {GLFW_KEY_A, GLFW_KEY_B, GLFW_KEY_C, GLFW_KEY_D})
                if (input.keyState(key) == GLFW_PRESS)
                    shown += char(key);
            input.swapBuffers();
        }
        return shown;
    };
    ScriptedPlatform whole(script);
    EXPECT_EQ(play(whole), "AACCCD");
    ScriptedPlatform repeated(script);
    repeated.repeatFrom(3, 11);
    EXPECT_EQ(play(repeated), "AACCCDCCDCC");
    std::vector<ScriptedFrame> cut = script;
    keepFirstFrames(cut, 4);
    ScriptedPlatform first(cut);
    EXPECT_EQ(play(first), "AACC");
    keepFirstFrames(cut, 0);
    EXPECT_TRUE(cut.empty());
}

// Files saved by editors elsewhere: a byte-order mark and carriage returns change nothing.
// A gamepad line holds the sticks and buttons it names for its time; a stick not named rests.
TEST(DemoScript, DrivesTheGamepad) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    ASSERT_TRUE(parseDemoScript("pad Start 1f\npad left 0,-1 right 0.5,-0.25 A+x 2s\npad 3f\ntap E\n", "p.vxs",
                                frames, error))
        << error;
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(countFrames(frames), 1u + 120u + 3u + 1u);
    EXPECT_TRUE(frames[0].gamepad);
    EXPECT_EQ(frames[0].buttonsDown, std::set<int>{GLFW_GAMEPAD_BUTTON_START});
    const GamepadSticks& sticks = frames[1].sticks;
    EXPECT_EQ(std::vector<float>({sticks.leftX, sticks.leftY, sticks.rightX, sticks.rightY}),
              std::vector<float>({0.0f, -1.0f, 0.5f, -0.25f}));
    EXPECT_EQ(frames[1].buttonsDown, (std::set<int>{GLFW_GAMEPAD_BUTTON_A, GLFW_GAMEPAD_BUTTON_X}));
    EXPECT_TRUE(frames[2].gamepad);
    EXPECT_TRUE(frames[2].buttonsDown.empty());
    EXPECT_EQ(frames[2].sticks.leftY, 0.0f);
    EXPECT_FALSE(frames[3].gamepad) << "keys alone: no gamepad there";
    EXPECT_TRUE(frames[3].keysDown.count(GLFW_KEY_E));
}

TEST(DemoScript, ReadsAByteOrderMarkAndCarriageReturns) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    ASSERT_TRUE(parseDemoScript("\xEF\xBB\xBFtap Enter\r\nwait 2f\r\n", "bom.vxs", frames, error)) << error;
    EXPECT_EQ(countFrames(frames), 3u);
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
        {"wait 1f\npad\n", "s.vxs:2: 'pad' takes [left X,Y] [right X,Y] [BUTTONS] DURATION"},
        {"pad left 0,-1\n", "s.vxs:1: 'pad' takes [left X,Y] [right X,Y] [BUTTONS] DURATION"},
        {"pad left 0,-1.5 1s\n", "s.vxs:1: malformed stick position '0,-1.5' (X,Y, each from -1 to 1)"},
        {"pad right nan,0 1s\n", "s.vxs:1: malformed stick position 'nan,0' (X,Y, each from -1 to 1)"},
        {"pad right inf,0 1s\n", "s.vxs:1: malformed stick position 'inf,0' (X,Y, each from -1 to 1)"},
        {"pad left 1e400,0 1s\n", "s.vxs:1: malformed stick position '1e400,0' (X,Y, each from -1 to 1)"},
        {"pad left 0.5 1s\n", "s.vxs:1: malformed stick position '0.5' (X,Y, each from -1 to 1)"},
        {"pad left 0,0,0 1s\n", "s.vxs:1: malformed stick position '0,0,0' (X,Y, each from -1 to 1)"},
        {"tap Enter\n\npad A+Z 1s\n", "s.vxs:3: unknown gamepad button 'Z' (A, B, X, Y, Back, Start)"},
        {"pad A 2x\n", "s.vxs:1: malformed duration '2x' (use seconds like 1s or frames like 30f)"},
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

// What the recorder writes reads back as the same records, text lines included: one ending in a
// carriage return went back without it and diverged on playback.
TEST(DemoFile, EveryRecordReadsBackAsWritten) {
    std::vector<DemoRecord> records(11);
    const char kinds[] = "kcwtmqfoopj";
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].kind = kinds[i];
    records[0].key = GLFW_KEY_ESCAPE;
    records[0].a = 1;
    records[1].a = -0.1234567890123;
    records[1].b = 999999.5;
    records[2].a = 1280;
    records[2].b = 0;
    records[3].a = 2.5166666753590107;
    records[4].ms = 18446744073709551615ull;
    records[5].a = 1;
    records[7].text = "a door: 0\r";
    records[8].text = "  both\rends \r";
    records[9].sticks = {-1.0f, 0.1f, 1.0f / 3.0f, -0.0f};
    records[10].key = GLFW_GAMEPAD_BUTTON_START;
    records[10].a = 1;
    std::string text = "vexallor-demo 1\nwindow 640 480 1\n";
    for (const DemoRecord& r : records)
        text += formatDemoRecord(r) + "\n";
    text += "end\n";

    Demo demo;
    std::string error;
    ASSERT_TRUE(parseDemo(text, "d.vxd", demo, error)) << error << "\n" << text;
    ASSERT_EQ(demo.records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const DemoRecord &got = demo.records[i], &wanted = records[i];
        EXPECT_EQ(got.kind, wanted.kind) << i;
        EXPECT_EQ(got.key, wanted.key) << i;
        EXPECT_EQ(got.a, wanted.a) << i;
        EXPECT_EQ(got.b, wanted.b) << i;
        EXPECT_EQ(got.ms, wanted.ms) << i;
        EXPECT_EQ(got.text, wanted.text) << i;
        EXPECT_EQ(formatDemoRecord(got), formatDemoRecord(wanted)) << i;
        for (auto axis : {&GamepadSticks::leftX, &GamepadSticks::leftY, &GamepadSticks::rightX, &GamepadSticks::rightY})
            EXPECT_EQ(got.sticks.*axis, wanted.sticks.*axis) << i;
    }
    EXPECT_EQ(formatDemoRecord(records[7]), "x 6120646f6f723a20300d");
}

// A recording saved with a byte-order mark, carriage returns or blank lines first is still one,
// not a script with an unknown command 'vexallor-demo'.
TEST(DemoFile, ARecordingIsKnownWhateverItsFirstLines) {
    const std::string body = "vexallor-demo 1\r\nwindow 320 200 0\r\nq 1\r\nend\r\n";
    for (const std::string& text :
         {body, "\xEF\xBB\xBF" + body, "\n  \r\n" + body, "\xEF\xBB\xBF\r\n# x\n" + body}) {
        EXPECT_TRUE(looksLikeDemo(text)) << text;
        Demo demo;
        std::string error;
        EXPECT_TRUE(parseDemo(text, "d.vxd", demo, error)) << error;
        EXPECT_EQ(demo.width, 320);
    }
    EXPECT_FALSE(looksLikeDemo("\xEF\xBB\xBF# a script\ntap Enter\n"));
}

// What a recording may tell the game is bounded; past that it is refused with file and line.
TEST(DemoFile, RefusesValuesTheGameCouldNotHaveBeenTold) {
    const std::string header = "vexallor-demo 1\nwindow 800 600 0\n";
    const std::pair<std::string, std::string> cases[] = {
        {header + "c 1e308 -1e308\nend\n",
         "d.vxd:3: cursor out of range (at most 1000000 pixels either way) in 'c 1e308 -1e308'"},
        {header + "w 1e300 600\nend\n",
         "d.vxd:3: window size out of range (whole pixels, 0 to 16384) in 'w 1e300 600'"},
        {header + "w 800.5 600\nend\n",
         "d.vxd:3: window size out of range (whole pixels, 0 to 16384) in 'w 800.5 600'"},
        {header + "w -1 600\nend\n",
         "d.vxd:3: window size out of range (whole pixels, 0 to 16384) in 'w -1 600'"},
        {header + "t 1e300\nend\n", "d.vxd:3: clock out of range (0 to 1e9 seconds) in 't 1e300'"},
        {header + "t -2\nend\n", "d.vxd:3: clock out of range (0 to 1e9 seconds) in 't -2'"},
        {header + "t 2.5\nf\nt 1000000\nend\n",
         "d.vxd:5: the clock jumps more than 0.25 s (what one frame may run) from 2.5 in 't 1000000'"},
        {header + "t 2.5\nt 2.75\nt 2.5\nend\n", "d.vxd:5: the clock goes back from 2.75 in 't 2.5'"},
        {header + "q 2\nend\n", "d.vxd:3: 'q' takes 0 or 1, in 'q 2'"},
        {header + "k 99999 1\nend\n", "d.vxd:3: no key 99999 (0 to 348) in 'k 99999 1'"},
        {header + "p 0 0 1.5 0\nend\n", "d.vxd:3: stick axis out of range (-1 to 1) in 'p 0 0 1.5 0'"},
        {header + "p -1e300 0 0 0\nend\n", "d.vxd:3: stick axis out of range (-1 to 1) in 'p -1e300 0 0 0'"},
        {header + "p 0 nan 0 0\nend\n", "d.vxd:3: malformed number in 'p 0 nan 0 0'"},
        {header + "p 0 0 0\nend\n", "d.vxd:3: 'p' takes 4 number(s), found 3"},
        {header + "j 15 1\nend\n", "d.vxd:3: no gamepad button 15 (0 to 14) in 'j 15 1'"},
        {header + "j 0 2\nend\n", "d.vxd:3: malformed number in 'j 0 2'"},
        {header + "x 4\nend\n", "d.vxd:3: 'x' takes the bytes of one line in hexadecimal, in 'x 4'"},
        {"vexallor-demo 1\nwindow -5 7 0\nend\n",
         "d.vxd:2: 'window -5 7 0': the width must be a whole number of pixels from 1 to 16384, not -5"},
        {"vexallor-demo 1\nwindow 0 0 0\nend\n",
         "d.vxd:2: 'window 0 0 0': the width must be a whole number of pixels from 1 to 16384, not 0"},
        {"vexallor-demo 1\nwindow 640 32767 0\nend\n", "d.vxd:2: 'window 640 32767 0': the height must be a "
                                                       "whole number of pixels from 1 to 16384, not 32767"},
    };
    for (const auto& [text, message] : cases) {
        Demo demo;
        std::string error;
        EXPECT_FALSE(parseDemo(text, "d.vxd", demo, error)) << text;
        EXPECT_EQ(error, message);
    }
}

// A stall while recording (a suspend, a debugger) is cut to what one frame may run, in the file and
// in what the game is told, so that the file plays back.
TEST(DemoRecording, CutsAStalledClockToOneFramesBound) {
    std::vector<ScriptedFrame> frames = holdKeys(2);
    frames.push_back(frames[0]);
    frames.back().seconds = 3600;
    appendFrames(frames, holdKeys(2));
    ScriptedPlatform source(frames);
    std::ostringstream out;
    RecordingPlatform recorder(source, out, 320, 200, false);
    std::vector<double> told;
    for (int i = 0; i < 5; ++i) {
        told.push_back(recorder.timeSeconds());
        recorder.swapBuffers();
    }
    recorder.finish();
    const double step = 0.01666666753590107;
    const std::vector<double> expected = {step, 2 * step, 2 * step + 0.25, 3 * step + 0.25, 4 * step + 0.25};
    ASSERT_EQ(told.size(), expected.size());
    for (std::size_t i = 0; i < told.size(); ++i)
        EXPECT_NEAR(told[i], expected[i], 1e-9) << i;
    Demo demo;
    std::string error;
    EXPECT_TRUE(parseDemo(out.str(), "stall.vxd", demo, error)) << error;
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
        {"cursor.vxd", header + "c 1e308 -1e308\nend\n", "cursor.vxd:3: cursor out of range"},
        {"size.vxd", header + "w 1e300 7\nend\n", "size.vxd:3: window size out of range"},
        {"jump.vxd", header + "t 2\nt 1000000\nend\n", "jump.vxd:4: the clock jumps more than 0.25 s"},
        {"back.vxd", header + "t 2\nt 1\nend\n", "back.vxd:4: the clock goes back from 2"},
        {"window.vxd", "vexallor-demo 1\nwindow -5 7 0\nend\n",
         "window.vxd:2: 'window -5 7 0': the width must be a whole number of pixels from 1 to 16384, not -5"},
        {"zero.vxd", "vexallor-demo 1\nwindow 0 0 0\nend\n", "zero.vxd:2: 'window 0 0 0': the width must be"},
        {"bom.vxd", "\xEF\xBB\xBF\n" + header + "z 1\nend\n", "bom.vxd:4: unknown record 'z'"},
        {"days.vxs",
         [] {
             std::string text;
             for (int i = 0; i < 40; ++i)
                 text += "hold W+A+S+D+Space 86400s\n";
             return text + "fly\n";
         }(),
         "days.vxs:41: unknown command 'fly'"},
    };
    for (const Case& c : cases) {
        std::string path = writeFile(dir, c.name, c.text);
        ProcessResult result = runProcess(VEXALLOR_DEMO_BINARY, {"play", path}, dir, 60);
        EXPECT_EQ(result.exitStatus, 2) << c.name << ": " << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
        EXPECT_EQ(result.out, "") << c.name << ": the game must not start";
    }
    ProcessResult directory = runProcess(VEXALLOR_DEMO_BINARY, {"play", dir}, dir, 60);
    EXPECT_EQ(directory.exitStatus, 2);
    EXPECT_NE(directory.err.find(dir + ": is a directory"), std::string::npos) << directory.err;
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
    // Without a gamepad the file is as it was before there were gamepads.
    EXPECT_EQ(demoText.find("\np "), std::string::npos);
    EXPECT_EQ(demoText.find("\nj "), std::string::npos);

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

// What the gamepad gave is kept, and the playback asks it in the same places: one 'p' missed or
// taken for a key diverges.
TEST(DemoTool, PlaysAGamepadRecordingBackExactly) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    ASSERT_TRUE(parseDemoScript("wait 5f\npad Start 1f\npad left 0,-1 1s\npad right 0.8,0.4 20f\n"
                                "pad left -0.7,0.7 X 0.5s\npad A 10f\nhold W 10f\ntap Escape\n",
                                "s", frames, error))
        << error;
    std::string console;
    std::string demoText = recordScript(frames, console);
    EXPECT_NE(demoText.find("\np 0 -1 0 0\n"), std::string::npos);
    EXPECT_NE(demoText.find("\nj " + std::to_string(GLFW_GAMEPAD_BUTTON_START) + " 1\n"), std::string::npos);
    EXPECT_NE(demoText.find("\nj " + std::to_string(GLFW_GAMEPAD_BUTTON_X) + " 1\n"), std::string::npos);

    std::string dir = makeTempDir();
    std::string path = writeFile(dir, "pad.vxd", demoText);
    ProcessResult playback = runProcess(VEXALLOR_DEMO_BINARY, {"play", path}, VEXALLOR_ASSETS_DIR, 600);
    EXPECT_EQ(playback.exitStatus, 0) << playback.err;
    EXPECT_EQ(playback.out, console) << "same console lines and the same summary";
}

} // namespace

namespace {

// Benchmarks play several games in one process: a game that ended must not end the next one,
// nor shorten or lengthen it.
TEST(DemoSession, ASecondGameInOneProcessPlaysFromTheStart) {
    std::vector<ScriptedFrame> frames = holdKeys(1, {GLFW_KEY_ENTER});
    appendFrames(frames, holdKeys(280, {}, 0.25)); // 70 s: room 1 is lost after 60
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

// A clock that jumps an hour (a suspended laptop, SIGSTOP) gives that frame a quarter second of
// steps, where it ran 216,000; the countdown, on the millisecond clock, still sees the hour.
TEST(DemoSession, AnHourLongFrameRunsAQuarterSecondOfSteps) {
    std::vector<ScriptedFrame> frames = holdKeys(3);
    frames[0].keysDown = {GLFW_KEY_ENTER};
    frames.push_back(frames[1]);
    frames.back().seconds = 3600;
    appendFrames(frames, holdKeys(2));
    SessionOptions options;
    options.width = 320;
    options.height = 200;
    std::uint64_t stepsBefore = 0, stepsAfter = 0;
    options.beforeSwap = [&](std::size_t frame, GameProgram& program) {
        if (frame == 2)
            stepsBefore = program.game().stepsRun;
        if (frame == 3) // the hour-long frame, its steps run
            stepsAfter = program.game().stepsRun;
    };
    ScriptedPlatform input(frames);
    SessionResult result = runSession(input, options);
    EXPECT_EQ(stepsAfter - stepsBefore, std::uint64_t(maxFixedStepsPerFrame));
    EXPECT_TRUE(result.lost);
}

// What each command line gives the tool: `record F 640 480` recorded at 1280 x 768, since the
// size was taken only with the full-screen flag beside it.
TEST(DemoOptions, SizesAndFlagsReachTheCommand) {
    struct Case {
        std::vector<const char*> arguments;
        std::string command;
        int width, height, fullScreen;
        std::size_t every, trace;
    };
    const Case cases[] = {
        {{"record", "F"}, "record", 0, 0, 0, 0, 0},
        {{"record", "F", "640", "480"}, "record", 640, 480, 0, 0, 0},
        {{"record", "F", "640", "480", "1"}, "record", 640, 480, 1, 0, 0},
        {{"play", "F", "--size", "320", "200", "--shots", "d", "--every", "60", "--trace", "30"},
         "play",
         320,
         200,
         0,
         60,
         30},
        {{"timedemo", "F", "800", "600"}, "timedemo", 800, 600, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"vexallor-demo"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        DemoOptions options;
        std::ostringstream out, err;
        ASSERT_EQ(parseDemoOptions(int(argv.size()), argv.data(), options, out, err), -1) << err.str();
        EXPECT_EQ(options.command, c.command);
        EXPECT_EQ(options.width, c.width) << c.arguments.size();
        EXPECT_EQ(options.height, c.height) << c.arguments.size();
        EXPECT_EQ(options.fullScreen, c.fullScreen) << c.arguments.size();
        EXPECT_EQ(options.every, c.every);
        EXPECT_EQ(options.trace, c.trace);
        EXPECT_TRUE(std::filesystem::path(options.file).is_absolute())
            << "the tool enters the data directory";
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
