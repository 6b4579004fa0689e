// The real game binary: argument errors, window failures, and a player pressing Escape.
#include "tests/support/process.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

namespace {

struct ArgumentCase {
    std::vector<std::string> arguments;
    int status;
    std::string out, err;
};

const std::string echo = std::string("you are executing '") + VEXALLOR_BINARY + "'\n";
const std::string windowFailure = "Failed to open GLFW window. If you have an Intel GPU, they are not 3.3 "
                                  "compatible. Try the 2.1 version of the tutorials.\n";

TEST(GameBinary, BadArgumentsAndImpossibleWindowsEndWithTheirMessage) {
    const ArgumentCase cases[] = {
        {{"abc", "600"}, 1, echo + "ERROR: could not parse first command-line-argument as integer.\n", ""},
        {{"800", "tall"}, 1, echo + "ERROR: could not parse second command-line-argument as integer.\n", ""},
        {{"800", "600", "true"},
         1,
         echo + "ERROR: could not parse third command-line-argument as boolean.\n",
         ""},
        {{"0", "600", "0"}, 255, echo, windowFailure},
        {{"800", "-1", "0"}, 255, echo, windowFailure},
        // Past what GL draws and X sends: xcb aborted at 32767 and X refused 100000 (BadValue).
        {{"32767", "32767", "0"}, 255, echo, windowFailure},
        {{"100000", "600", "0"}, 255, echo, windowFailure},
        {{"16385", "600", "1"}, 255, echo, windowFailure},
    };
    for (const ArgumentCase& c : cases) {
        ProcessResult result = runProcess(VEXALLOR_BINARY, c.arguments, VEXALLOR_ASSETS_DIR, 120);
        std::string label = c.arguments[0] + " " + c.arguments[1];
        EXPECT_FALSE(result.timedOut) << label << ": must not wait for a console that is not there";
        EXPECT_EQ(result.signal, 0) << label << ": must end with its message, never abort";
        EXPECT_EQ(result.exitStatus, c.status) << label;
        EXPECT_EQ(result.out.substr(0, c.out.size()), c.out) << label;
        EXPECT_EQ(result.err, c.err) << label;
    }
}

// GLFW's own reason reaches standard error beside the game's line.
TEST(GameBinary, NoDisplayIsExplainedByGlfw) {
    ProcessResult result = runProcess("/usr/bin/env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", VEXALLOR_BINARY},
                                      VEXALLOR_ASSETS_DIR, 120);
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(result.err, "GLFW: X11: The DISPLAY environment variable is missing\nFailed to initialize GLFW\n");
}

TEST(GameBinary, EscapeOnTheOpeningScreenEndsWithStatusZero) {
    if (shellOutput("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    ProcessResult result;
    std::thread game([&] {
        result = runProcess(VEXALLOR_BINARY, {"800", "600", "0"}, VEXALLOR_ASSETS_DIR, 300);
    });

    // Wait for the window as a player would see it, then press Escape on it.
    std::string id = shellOutput("xdotool search --sync --name '^Vexallor$' | head -n 1", 240);
    std::string titleBefore = id.empty() ? "" : shellOutput("xdotool getwindowname " + id);
    if (!id.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        shellOutput("xdotool windowfocus --sync " + id + " 2>/dev/null; xdotool key --window " + id + " Escape");
    }
    game.join();

    ASSERT_FALSE(id.empty()) << "no window titled Vexallor appeared\n" << result.out << result.err;
    EXPECT_EQ(titleBefore, "Vexallor");
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // With a sound device: nothing on standard error. Without one (these machines): the game's
    // own line once, none of the sound libraries' noise, and the device closed at exit.
    EXPECT_TRUE(result.err.empty() || result.err == "No audio device: playing without sound\n") << result.err;
}

} // namespace
