// Recorded games and scripts: reading them, refusing bad files, and playing a recording back
// to the same console output and ending.
#include "app/demo_file.h"
#include "demo/demo_options.h"
#include "demo/line_tap.h"
#include "app/recording_reader.h"
#include "platform/input_reader.h"
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "app/input_file.h"
#include "demo/installed_data_dir.h"
#include "demo/player_trace.h"
#include "app/game_loop.h"
#include "platform/scripted_platform.h"
#include "tests/support/process.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace {

// The unnamed stream closes at the end of its own statement, so the text is on disk before the
// path goes back to a caller that may hand it straight to another process. A file of the same name
// is overwritten.
std::string writeFile(const std::string& dir, const std::string& name, const std::string& text) {
    std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
}

// Covers both places a comment may stand, on a line of its own and after a command. Neither adds
// an entry, so the five commands must give exactly five.
TEST(DemoScript, TurnsCommandsIntoFrames) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    ASSERT_TRUE(parseDemoScript("# start\ntap Enter\nhold W+space 0.5s  # run\nwait 2f\nturn 90\nlook -10\n",
                                "walk.vxs", frames, error))
        << error;
    // One entry a command, played as many frames as it lasts.
    ASSERT_EQ(frames.size(), 5u);
    // Durations in seconds become frames at 60 a second: 0.5 s is 30 frames, while 2f is taken as
    // it stands. tap, turn and look last one frame each, which makes 35 in all.
    EXPECT_EQ(countFrames(frames), 1u + 30u + 2u + 1u + 1u);
    const std::size_t repeats[] = {1, 30, 2, 1, 1};
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i].repeat, repeats[i]) << i;
    // The set is compared whole, so a key left over from an earlier command would fail here. The
    // wait entry below must hold no key at all.
    EXPECT_EQ(frames[0].keysDown, std::set<int>{GLFW_KEY_ENTER});
    EXPECT_EQ(frames[1].keysDown, (std::set<int>{GLFW_KEY_W, GLFW_KEY_SPACE}));
    EXPECT_TRUE(frames[2].keysDown.empty());
    // 90 degrees at 0.005 rad per pixel, to the right of the centre; looking down moves the cursor down.
    EXPECT_NEAR(frames[3].cursorOffsetX, 314.159, 0.01);
    // 10 degrees are 0.174533 rad; divided by 0.005 rad per pixel that is 34.9066 pixels. The
    // script's -10 comes out positive because window coordinates grow downwards.
    EXPECT_NEAR(frames[4].cursorOffsetY, 34.9066, 0.001);
    // The step is a float widened to double, about 0.0166666675, not the double 1/60. The two
    // differ from the ninth decimal on, more than EXPECT_DOUBLE_EQ lets pass.
    for (const ScriptedFrame& frame : frames)
        EXPECT_DOUBLE_EQ(frame.seconds, double(0.016666668f)) << "one fixed step per frame";
}

// 26 bytes held five keys for a day and took 1.8 GB while parsing; forty such lines threw
// bad_alloc. Each is one entry now, and the platform plays it frame by frame.
TEST(DemoScript, ADayLongHoldIsOneEntry) {
    // The forty lines are identical on purpose: equal neighbours must stay separate entries, one a
    // line, and not be merged.
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "hold W+A+S+D+Space 86400s\n";
    std::vector<ScriptedFrame> frames;
    std::string error;
    ASSERT_TRUE(parseDemoScript(text, "day.vxs", frames, error)) << error;
    EXPECT_EQ(frames.size(), 40u);
    // 86400 s at 60 frames a second is 5,184,000 frames a line and 207,360,000 for all forty,
    // which still fits in 32 unsigned bits.
    EXPECT_EQ(countFrames(frames), 40u * 86400u * 60u);

    // A thousand swaps stay far inside the first entry's 5,184,000 frames, so its keys must still
    // be down and the script unfinished.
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
    // B has a repeat of 0 and must never be seen: an entry without frames is stepped over, not
    // shown for one frame.
    for (auto [key, repeat] : {std::pair{GLFW_KEY_A, 2}, {GLFW_KEY_B, 0}, {GLFW_KEY_C, 3}, {GLFW_KEY_D, 1}}) {
        ScriptedFrame frame;
        frame.keysDown = {key};
        frame.repeat = std::size_t(repeat);
        script.push_back(frame);
    }
    // Writes one letter a frame. The keys are read before swapBuffers because the swap moves on to
    // the next frame; swapping first would lose the first one. GLFW numbers its letter keys by
    // their ASCII codes, so the key itself serves as the letter.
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
    // Frames count from 0, so frame 3 is the second C, in the middle of an entry. The tail from
    // there is CCD. Six frames of AACCCD, three of CCD and two of the next CCD make the 11 asked
    // for, so the last round is cut short as well.
    repeated.repeatFrom(3, 11);
    EXPECT_EQ(play(repeated), "AACCCDCCDCC");
    std::vector<ScriptedFrame> cut = script;
    // Four frames are both of A and two of C's three, so C's entry must be shortened rather than
    // kept or dropped whole.
    keepFirstFrames(cut, 4);
    ScriptedPlatform first(cut);
    EXPECT_EQ(play(first), "AACC");
    // Keeping no frames leaves no entries, not one entry with a repeat of 0.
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

// Files saved by editors elsewhere: a byte-order mark and carriage returns change nothing.
TEST(DemoScript, ReadsAByteOrderMarkAndCarriageReturns) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    // The mark must not become part of the word tap, nor a carriage return part of Enter or 2f.
    // One frame for the tap and two for the wait make three.
    ASSERT_TRUE(parseDemoScript("\xEF\xBB\xBFtap Enter\r\nwait 2f\r\n", "bom.vxs", frames, error)) << error;
    EXPECT_EQ(countFrames(frames), 3u);
}

TEST(DemoScript, NamesKeys) {
    // Case does not matter, for letters or for longer names. An unknown name gives -1, and so does
    // F13, although GLFW has a key of that name: the names stop short of GLFW's whole list.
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
        {"tap Enter\n\npad A+Z 1s\n", "s.vxs:3: unknown gamepad button 'Z' (A, B, X, Y, LB, RB, Back, Start, Up, Down, Left, Right)"},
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
                                 "vexallor-demo 2\nwindow 800 600 0\nf 0.25 18446744073709551615 800 600 enter\n"
                                 "s 400.5 -3 forward jump F2\nc 60 00ff00ff00ff00ff\no a door: 0\nend\n");
    Demo demo;
    std::string error;
    ASSERT_TRUE(readDemo(path, demo, error)) << error;
    EXPECT_EQ(demo.width, 800);
    EXPECT_FALSE(demo.fullScreen);
    ASSERT_EQ(demo.records.size(), 4u);
    EXPECT_EQ(demo.records[0].frame.tickMs, 18446744073709551615ull);
    EXPECT_TRUE(demo.records[0].frame.enter);
    EXPECT_TRUE(demo.records[0].frame.focused);
    EXPECT_EQ(demo.records[1].command.lookX, 400.5);
    EXPECT_TRUE(demo.records[1].command.walk.forward && demo.records[1].command.jump);
    EXPECT_TRUE(demo.records[1].command.modeKeyWentDown[frameRateKey]);
    EXPECT_EQ(demo.records[2].checksum, 0x00ff00ff00ff00ffull);
    EXPECT_EQ(demo.records[3].text, "a door: 0");
    for (const DemoRecord& record : demo.records)
        EXPECT_EQ(formatDemoRecord(record), [&] {
            std::ifstream file(path);
            std::string line;
            for (int i = 0; i < record.line; ++i)
                std::getline(file, line);
            return line;
        }()) << "written back the same";
}

// Before quitting was an action, Escape quit: an older file's Escape still does; a newer file says
// when it quits, so Escape bound to the menu there does not.
TEST(DemoFile, EscapeQuitsInFilesThatRecordNoQuitting) {
    const std::pair<const char*, bool> cases[] = {
        {"f 1 1 640 480\nf 1.1 2 640 480 escape\n", true},
        {"f 1 1 640 480 at=320,240\nf 1.1 2 640 480 escape menu\n", false},
    };
    for (auto [frames, quits] : cases) {
        Demo demo;
        std::string error;
        ASSERT_TRUE(parseDemo(std::string("vexallor-demo 2\nwindow 640 480 0\n") + frames + "end\n", "d.vxd", demo,
                              error))
            << error;
        ASSERT_EQ(demo.records.size(), 2u);
        EXPECT_FALSE(demo.records[0].frame.quit) << frames;
        EXPECT_EQ(demo.records[1].frame.quit, quits) << frames;
    }
}

// What the recorder writes reads back as the same records, text lines included: one ending in a
// carriage return went back without it and diverged on playback.
TEST(DemoFile, EveryRecordReadsBackAsWritten) {
    std::vector<DemoRecord> records(7);
    const char kinds[] = "ffsscoo";
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].kind = kinds[i];
    FrameInput& everything = records[0].frame;
    everything.seconds = 2.5166666753590107;
    everything.tickMs = 18446744073709551615ull;
    everything.windowWidth = 1280;
    everything.focused = false;
    everything.oversized = everything.closeRequested = everything.enter = everything.escape = everything.space =
        everything.click = everything.collisionLines = everything.guidanceKey = everything.menu = everything.quit =
            true;
    everything.keysDown = {GLFW_KEY_TAB, GLFW_KEY_UP};
    everything.keyPresses = {GLFW_KEY_UP, GLFW_KEY_DOWN, GLFW_KEY_UP}; // in order, a repeat kept
    everything.buttonsDown = {GLFW_GAMEPAD_BUTTON_DPAD_DOWN};
    everything.pointerX = 640.5;
    everything.pointerY = -3;
    everything.wheel = -2;
    records[1].frame.seconds = 2.6;
    records[1].frame.tickMs = 7;
    records[1].frame.windowWidth = records[1].frame.windowHeight = 16384;
    PlayerCommand& all = records[2].command;
    all.lookX = -0.1234567890123;
    all.lookY = 999999.5;
    all.walk = {true, true, true, true, -1.0f, 1.0f / 3.0f};
    all.jump = all.pick = all.open = all.laptop = all.monkey = true;
    all.modeKeyWentDown.fill(true);
    records[3].command.walk.stickRight = -0.0f;
    records[4].checkStep = 120;
    records[4].checksum = 0xfedcba9876543210ull;
    records[5].text = "a door: 0\r";
    records[6].text = "  both\rends \r";
    std::string text = "vexallor-demo 2\nwindow 640 480 1\n";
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
        EXPECT_EQ(formatDemoRecord(got), formatDemoRecord(wanted)) << i;
        EXPECT_EQ(got.text, wanted.text) << i;
        EXPECT_EQ(got.checksum, wanted.checksum) << i;
        EXPECT_EQ(got.frame.seconds, wanted.frame.seconds) << i;
        EXPECT_EQ(got.frame.tickMs, wanted.frame.tickMs) << i;
        EXPECT_EQ(got.frame.focused, wanted.frame.focused) << i;
        EXPECT_EQ(got.frame.keysDown, wanted.frame.keysDown) << i;
        EXPECT_EQ(got.frame.keyPresses, wanted.frame.keyPresses) << i;
        EXPECT_EQ(got.frame.buttonsDown, wanted.frame.buttonsDown) << i;
        EXPECT_EQ(got.frame.pointerX, wanted.frame.pointerX) << i;
        EXPECT_EQ(got.frame.pointerY, wanted.frame.pointerY) << i;
        EXPECT_EQ(got.frame.wheel, wanted.frame.wheel) << i;
        EXPECT_EQ(got.command.lookX, wanted.command.lookX) << i;
        EXPECT_EQ(got.command.lookY, wanted.command.lookY) << i;
        EXPECT_EQ(got.command.walk.stickForward, wanted.command.walk.stickForward) << i;
        EXPECT_EQ(got.command.walk.stickRight, wanted.command.walk.stickRight) << i;
        EXPECT_EQ(got.command.modeKeyWentDown, wanted.command.modeKeyWentDown) << i;
    }
    EXPECT_EQ(formatDemoRecord(records[0]), "f 2.5166666753590108 18446744073709551615 1280 0 unfocused enter escape "
                                            "space click close lines oversized guidance menu quit key=258 key=265 "
                                            "press=265 press=264 press=265 button=13 wheel=-2 at=640.5,-3");
    EXPECT_EQ(formatDemoRecord(records[5]), "x 6120646f6f723a20300d");
}

// A recording saved with a byte-order mark, carriage returns or blank lines first is still one,
// not a script with an unknown command 'vexallor-demo'.
TEST(DemoFile, ARecordingIsKnownWhateverItsFirstLines) {
    const std::string body = "vexallor-demo 2\r\nwindow 320 200 0\r\nf 0 0 320 200 close\r\nend\r\n";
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

// The 'play' line carries the countdown a run was played on; a line written before it did reads
// as the standard clock, and the line written reads back as the settings it came from.
TEST(DemoFile, ThePlayLineCarriesTheClockAndOldLinesMeanTheStandardOne) {
    const std::string header = "vexallor-demo 2\nwindow 320 200 0\n";
    struct Case {
        const char* line;
        bool reads;
        CountdownKind clock;
    };
    for (const Case& c : {Case{"play 1 45 0 0 0", true, CountdownKind::standard},
                          Case{"play 1 45 0 0 0 relaxed", true, CountdownKind::relaxed},
                          Case{"play 1 45 0 0 0 off", true, CountdownKind::off},
                          Case{"play 1 45 0 0 0 standard", true, CountdownKind::standard},
                          Case{"play 1 45 0 0 0 fast", false, CountdownKind::standard},
                          Case{"play 1 45 0 0 0 off off", false, CountdownKind::standard}}) {
        SCOPED_TRACE(c.line);
        Demo demo;
        std::string error;
        ASSERT_EQ(parseDemo(header + c.line + "\nend\n", "d.vxd", demo, error), c.reads) << error;
        if (!c.reads) {
            EXPECT_NE(error.find("d.vxd:3: expected 'play SENSITIVITY"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(demo.playedWith.has_value());
        EXPECT_EQ(demo.playedWith->game.countdown, c.clock);
        Demo again;
        ASSERT_TRUE(parseDemo(header + formatPlaySettings(*demo.playedWith) + "\nend\n", "d.vxd", again, error))
            << error;
        EXPECT_EQ(again.playedWith->game.countdown, c.clock);
    }
    // The standard clock's line stays as recordings have always had it.
    EXPECT_EQ(formatPlaySettings(Settings{}), "play 1 45 0 0 0");
}

// What a recording may tell the game is bounded, each value on its own; past that it is refused
// with file and line.
TEST(DemoFile, RefusesValuesTheGameCouldNotHaveBeenTold) {
    const std::string header = "vexallor-demo 2\nwindow 800 600 0\n";
    std::string manyPresses = "f 0 0 800 600";
    for (int i = 0; i <= 64; ++i)
        manyPresses += " press=264";
    const std::pair<std::string, std::string> cases[] = {
        {header + "f 0 0 800 600\ns 1e308 0\nend\n",
         "d.vxd:4: look offset out of range (at most 1000000 pixels either way) in 's 1e308 0'"},
        {header + "f 0 0 800 600\ns 0 -1e308\nend\n",
         "d.vxd:4: look offset out of range (at most 1000000 pixels either way) in 's 0 -1e308'"},
        {header + "f 0 0 1e300 600\nend\n",
         "d.vxd:3: window size out of range (whole pixels, 0 to 16384) in 'f 0 0 1e300 600'"},
        {header + "f 0 0 800 1e300\nend\n",
         "d.vxd:3: window size out of range (whole pixels, 0 to 16384) in 'f 0 0 800 1e300'"},
        {header + "f 0 0 800.5 600\nend\n",
         "d.vxd:3: window size out of range (whole pixels, 0 to 16384) in 'f 0 0 800.5 600'"},
        {header + "f 0 0 800 -1\nend\n",
         "d.vxd:3: window size out of range (whole pixels, 0 to 16384) in 'f 0 0 800 -1'"},
        {header + "f 1e300 0 800 600\nend\n", "d.vxd:3: clock out of range (0 to 1e9 seconds) in 'f 1e300 0 800 600'"},
        {header + "f -2 0 800 600\nend\n", "d.vxd:3: clock out of range (0 to 1e9 seconds) in 'f -2 0 800 600'"},
        {header + "f 2.5 0 800 600\nf 1000000 0 800 600\nend\n",
         "d.vxd:4: the clock jumps more than 0.25 s (what one frame may run) from 2.5 in 'f 1000000 0 800 600'"},
        {header + "f 2.75 0 800 600\nf 2.5 0 800 600\nend\n",
         "d.vxd:4: the clock goes back from 2.75 in 'f 2.5 0 800 600'"},
        {header + "f 0 -1 800 600\nend\n", "d.vxd:3: malformed number in 'f 0 -1 800 600'"},
        {header + "f 0 99999999999999999999 800 600\nend\n",
         "d.vxd:3: malformed number in 'f 0 99999999999999999999 800 600'"},
        {header + "f 0 0 800\nend\n", "d.vxd:3: 'f' takes 4 number(s), found 3"},
        {header + "f 0 0 800 600 fly\nend\n", "d.vxd:3: unknown word 'fly' in a frame, in 'f 0 0 800 600 fly'"},
        {header + "f 0 0 800 600 press=31\nend\n", "d.vxd:3: key code out of range in 'f 0 0 800 600 press=31'"},
        {header + manyPresses + "\nend\n", "d.vxd:3: more than 64 presses in '" + manyPresses + "'"},
        {header + "s 0 0 stick=1.5,0\nend\n", "d.vxd:3: stick axis out of range (-1 to 1) in 's 0 0 stick=1.5,0'"},
        {header + "s 0 0 stick=0,-1e300\nend\n",
         "d.vxd:3: stick axis out of range (-1 to 1) in 's 0 0 stick=0,-1e300'"},
        {header + "s 0 0 stick=0,nan\nend\n", "d.vxd:3: 'stick=' takes FORWARD,RIGHT, in 's 0 0 stick=0,nan'"},
        {header + "s 0 0 F6\nend\n", "d.vxd:3: unknown word 'F6' in a step, in 's 0 0 F6'"},
        {header + "s 0\nend\n", "d.vxd:3: 's' takes 2 number(s), found 1"},
        {header + "c 60 xyz\nend\n", "d.vxd:3: 'c' takes a step and a checksum in hexadecimal, in 'c 60 xyz'"},
        {header + "c 60 00000000000000000\nend\n",
         "d.vxd:3: 'c' takes a step and a checksum in hexadecimal, in 'c 60 00000000000000000'"},
        {header + "x 4\nend\n", "d.vxd:3: 'x' takes the bytes of one line in hexadecimal, in 'x 4'"},
        {header + "k 257 1\nend\n", "d.vxd:3: unknown record 'k'"},
        {"vexallor-demo 1\nwindow 800 600 0\nk 257 1\nend\n",
         "d.vxd:1: a recording of version 1, which holds the order the game once asked for its input in; this "
         "build reads version 2 (record it again)"},
        {"vexallor-demo 2\nwindow -5 7 0\nend\n",
         "d.vxd:2: 'window -5 7 0': the width must be a whole number of pixels from 1 to 16384, not -5"},
        {"vexallor-demo 2\nwindow 640 32767 0\nend\n", "d.vxd:2: 'window 640 32767 0': the height must be a "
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
    PlatformReader live(source);
    std::ostringstream out;
    RecordingReader recorder(live, out, 320, 200, false);
    std::vector<double> told;
    for (int i = 0; i < 5; ++i) {
        told.push_back(recorder.readFrame(false).seconds);
        source.swapBuffers();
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

// At the size a playback reads, the recorder ends the game with a frame that says so, and the
// file it wrote is one a playback takes; past the bound it wrote on and was refused.
TEST(DemoRecording, StopsAtTheSizeAPlaybackReads) {
    ScriptedPlatform source(holdKeys(10, {GLFW_KEY_W}));
    PlatformReader live(source);
    std::ostringstream out;
    RecordingReader recorder(live, out, 320, 200, false);
    EXPECT_FALSE(recorder.readFrame(true).closeRequested);
    recorder.readStep();
    recorder.pretendWritten(maxDemoFileBytes - 100);
    std::streambuf* previous = std::cerr.rdbuf(nullptr);
    bool closed = recorder.readFrame(true).closeRequested;
    std::cerr.rdbuf(previous);
    EXPECT_TRUE(closed) << "the game is told to end";
    std::size_t before = out.str().size();
    recorder.readStep();
    recorder.consoleLine("a line after the bound");
    EXPECT_EQ(out.str().size(), before) << "nothing more is written";
    recorder.finish();
    Demo demo;
    std::string error;
    ASSERT_TRUE(parseDemo(out.str(), "full.vxd", demo, error)) << error;
    ASSERT_FALSE(demo.records.empty());
    EXPECT_TRUE(demo.records.back().frame.closeRequested) << formatDemoRecord(demo.records.back());
}

// Each bad file through the real tool: its message, status 2, and no game started.
TEST(DemoTool, BadFilesAreRefusedBeforeAnyGameStarts) {
    std::string dir = makeTempDir();
    const std::string header = "vexallor-demo 2\nwindow 800 600 0\n";
    struct Case {
        std::string name, text, message;
    };
    const Case cases[] = {
        {"empty.vxd", "", "empty.vxd: empty script"},
        {"truncated.vxd", header + "f 0 0 800 600\n", "truncated.vxd:3: truncated demo (no 'end' line)"},
        {"version.vxd", "vexallor-demo 9\n",
         "version.vxd:1: unknown demo version 9 (this game reads version 2)"},
        {"old.vxd", "vexallor-demo 1\nwindow 800 600 0\nq 0\nend\n", "old.vxd:1: a recording of version 1"},
        {"record.vxd", header + "f 0 0 800 600\nz 1\nend\n", "record.vxd:4: unknown record 'z'"},
        {"number.vxd", header + "f 0.5x 0 800 600\nend\n", "number.vxd:3: malformed number in 'f 0.5x 0 800 600'"},
        {"command.vxs", "tap Enter\nfly 2s\n", "command.vxs:2: unknown command 'fly'"},
        {"duration.vxs", "hold W two\n", "duration.vxs:1: malformed duration 'two'"},
        {"look.vxd", header + "s 1e308 -1e308\nend\n", "look.vxd:3: look offset out of range"},
        {"size.vxd", header + "f 0 0 1e300 7\nend\n", "size.vxd:3: window size out of range"},
        {"jump.vxd", header + "f 2 0 1 1\nf 1000000 0 1 1\nend\n", "jump.vxd:4: the clock jumps more than 0.25 s"},
        {"back.vxd", header + "f 2 0 1 1\nf 1 0 1 1\nend\n", "back.vxd:4: the clock goes back from 2"},
        {"window.vxd", "vexallor-demo 2\nwindow -5 7 0\nend\n",
         "window.vxd:2: 'window -5 7 0': the width must be a whole number of pixels from 1 to 16384, not -5"},
        {"zero.vxd", "vexallor-demo 2\nwindow 0 0 0\nend\n", "zero.vxd:2: 'window 0 0 0': the width must be"},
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
std::string recordScript(const std::vector<ScriptedFrame>& frames, std::string& consoleDuringRecording,
                         SessionOptions options = {}) {
    ScriptedPlatform script(frames);
    PlatformReader live(script);
    std::ostringstream out, console;
    if (options.width == 1280) {
        options.width = 640;
        options.height = 480;
    }
    RecordingReader recorder(live, out, options.width, options.height, false);
    options.afterStep = [&recorder](const Game& game) { recorder.afterStep(game); };
    SessionResult result;
    std::streambuf* previous = std::cout.rdbuf(console.rdbuf());
    {
        LineTap tap(std::cout, [&](const std::string& line) { recorder.consoleLine(line); });
        result = runSession(script, options, &recorder);
    }
    std::cout.rdbuf(previous);
    recorder.finish();
    EXPECT_EQ(result.status, 0);
    consoleDuringRecording = console.str() + describeSession(result);
    return out.str();
}

// The line of the `index`th record of a kind ('s', 'c', ...) in a recording's text.
std::size_t lineStart(const std::string& text, const std::string& prefix, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t i = 0; i <= index; ++i) {
        at = text.find("\n" + prefix, at + 1);
        if (at == std::string::npos)
            return at;
    }
    return at + 1;
}

TEST(DemoTool, PlaysARecordingBackToTheSameOutputAndEnding) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    ASSERT_TRUE(parseDemoScript(
        "wait 5f\ntap Enter\nhold W 1s\nturn 45\nhold D+E 2.5s\ntap F2\nwait 10f\ntap Escape\n", "s", frames,
        error));
    std::string console;
    std::string demoText = recordScript(frames, console);
    ASSERT_NE(demoText.find("\nend\n"), std::string::npos);
    EXPECT_NE(demoText.find("\nc 60 "), std::string::npos) << "a checksum after a second of game time";
    EXPECT_NE(demoText.find("\nc 180 "), std::string::npos) << "and every second after";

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

    // Change one step's command by hand (step 100 turns): the first checksum after it names the step.
    std::string turned = demoText;
    std::size_t step = lineStart(turned, "s ", 99);
    ASSERT_NE(step, std::string::npos);
    std::size_t space = turned.find(' ', step + 2);
    turned.replace(step, space - step, "s 40");
    std::string turnedPath = writeFile(dir, "turned.vxd", turned);
    ProcessResult wrongStep = runProcess(VEXALLOR_DEMO_BINARY, {"play", turnedPath}, VEXALLOR_ASSETS_DIR, 600);
    EXPECT_EQ(wrongStep.exitStatus, 3) << wrongStep.err;
    EXPECT_NE(wrongStep.err.find("playback diverged at step 120 (2.0 s of game time): the game's state differs"),
              std::string::npos)
        << wrongStep.err;
    EXPECT_NE(wrongStep.err.find("(it matched at step 60)"), std::string::npos) << wrongStep.err;
}

// The walkthrough recorded as it is played from its script plays back to the same place in every
// frame, the same console lines and the same win.
TEST(DemoTool, TheRecordedWalkthroughPlaysBackFrameByFrame) {
    std::vector<ScriptedFrame> frames;
    std::string error, text;
    std::string scriptPath = std::string(VEXALLOR_SOURCE_DIR) + "/demos/walkthrough.vxs";
    ASSERT_TRUE(readInputFile(scriptPath, maxScriptFileBytes, text, error)) << error;
    ASSERT_TRUE(parseDemoScript(text, scriptPath, frames, error)) << error;
    SessionOptions options;
    options.width = 320;
    options.height = 200;
    options.keepFrameTimes = false;
    std::string traced;
    options.beforeSwap = [&traced](std::size_t frame, GameProgram& program) {
        if (program.started())
            traced += playerTraceLine(frame, program.game()) + "\n";
    };
    std::string console;
    std::string demoText = recordScript(frames, console, options);
    ASSERT_NE(console.find("result: won"), std::string::npos) << console;

    std::string dir = makeTempDir();
    std::string path = writeFile(dir, "walkthrough.vxd", demoText);
    ProcessResult playback =
        runProcess(VEXALLOR_DEMO_BINARY, {"play", path, "--trace", "1"}, VEXALLOR_ASSETS_DIR, 900);
    EXPECT_EQ(playback.exitStatus, 0) << playback.err.substr(playback.err.size() > 2000 ? playback.err.size() - 2000 : 0);
    EXPECT_EQ(playback.out, console) << "same console lines and the same summary";
    std::string playedTrace;
    std::istringstream lines(playback.err);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("frame ", 0) == 0)
            playedTrace += line + "\n";
    EXPECT_EQ(playedTrace, traced) << "the player stands in the same place in every frame";
}

// What the gamepad gave is kept in the steps, and plays back exactly.
TEST(DemoTool, PlaysAGamepadRecordingBackExactly) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    ASSERT_TRUE(parseDemoScript("wait 5f\npad Start 1f\npad left 0,-1 1s\npad right 0.8,0.4 20f\n"
                                "pad left -0.7,0.7 X 0.5s\npad A 10f\nhold W 10f\ntap Escape\n",
                                "s", frames, error))
        << error;
    std::string console;
    std::string demoText = recordScript(frames, console);
    std::size_t enter = demoText.find(" enter ");
    ASSERT_NE(enter, std::string::npos) << "Start is Enter";
    std::string enterLine = demoText.substr(enter, demoText.find('\n', enter) - enter);
    EXPECT_NE(enterLine.find(" menu "), std::string::npos) << enterLine << ": and the menu's button";
    EXPECT_NE(demoText.find(" stick=1,0\n"), std::string::npos);
    EXPECT_NE(demoText.find(" pick stick="), std::string::npos) << "X picks";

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
    // One frame of Enter starts the game; 280 frames of 0.25 s follow, the most a single frame may
    // run, so 70 s pass in few frames.
    std::vector<ScriptedFrame> frames = holdKeys(1, {GLFW_KEY_ENTER});
    appendFrames(frames, holdKeys(280, {}, 0.25)); // 70 s: room 1 is lost after 60
    SessionOptions options;
    options.width = 320;
    options.height = 200;
    options.keepFrameTimes = false;
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        // Each game gets a new platform, but the same frames and options, so a difference between
        // the two can only come from state left in the process.
        ScriptedPlatform input(frames);
        SessionResult result = runSession(input, options);
        EXPECT_TRUE(result.lost);
        // The end is noticed on a frame, and frames are a quarter second long, so the time may
        // pass 60 by a little. Time carried over from the first game would fall outside these
        // limits.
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
    // Copies frame 1, not frame 0, so that Enter is not pressed a second time. The copy becomes
    // frame 3, the number the callback below waits for.
    frames.push_back(frames[1]);
    frames.back().seconds = 3600;
    appendFrames(frames, holdKeys(2));
    SessionOptions options;
    options.width = 320;
    options.height = 200;
    std::uint64_t stepsBefore = 0, stepsAfter = 0;
    // The callback comes after a frame's steps and before its swap. Reading the count at frames 2
    // and 3 therefore leaves the steps of frame 3 alone.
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
    // A width or height of 0 means none was given, so the bare record command must leave both at 0
    // for later code to fill in.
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
        // The program's name goes first, as in a real argv, where the arguments proper start at
        // index 1.
        std::vector<const char*> argv = {"vexallor-demo"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        DemoOptions options;
        std::ostringstream out, err;
        // -1 means go on and run the command; other results would be an exit status. ASSERT stops
        // here, since the options mean nothing after a refusal.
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
    // Three layouts under one root: an installed one, a build directory with no share beside it,
    // and one whose data directory has textures but no Shaders. Only directories are made, so the
    // lookup must work from the program's path without the program being there.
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
    // An empty path is what a failed lookup gives, and an empty program path must lead to it too.
    // Paths compare by their parts, so the one found must come back without the .. that the
    // relative argument brings in.
    const Case cases[] = {
        {prefix / "bin/vexallor-demo", prefix / "share/vexallor"},
        {prefix / "src/build/vexallor-demo", {}},
        {prefix / "other/bin/vexallor-demo", {}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(installedDataDir(c.program, "../share/vexallor"), c.found) << c.program;
    // The lookup starts from this path, and a relative one would change its meaning once the tool
    // enters another directory.
    EXPECT_TRUE(runningProgram().is_absolute());
    fs::remove_all(prefix);
}

} // namespace
