// The command line, the fixed-step accumulator and the frame-rate text, without a window.
#include "app/command_line.h"
#include "app/game_loop.h"
#include "app/ending_hold.h"
#include "platform/input_reader.h"
#include "platform/scripted_platform.h"

#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <vector>

namespace {

// Checks start-up and frame timing with plain values and a scripted platform in place of a window.
// Each command-line row is parsed from a fresh argument list and compared with the expected
// request and console text. The accumulator tests pass one float by reference through
// takeFixedSteps, which returns the number of steps and leaves the rest in it. The ending and
// input tests play a list of frames, where every swapBuffers call moves on by one frame and so
// advances the scripted clock.
struct CommandLineCase {
    std::vector<const char*> arguments; // after the program path
    // When this is false, the size and full-screen values of the row are placeholders and are not
    // compared.
    bool accepted;
    int width, height;
    bool fullScreen;
    std::string output;
};

// Empty on purpose: it only ties the parameter type to the test below.
class CommandLineTable : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTable, ParsesLikeTheConsoleExpects) {
    const CommandLineCase& c = GetParam();
    std::vector<const char*> argv{"./vexallor"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::ostringstream out;
    // No row expects -7, so a width or height the parser failed to set cannot pass by chance.
    WindowRequest request{-7, -7, false};

    // argv has no closing null pointer, so the parser has to go by the count.
    bool accepted = parseCommandLine(int(argv.size()), argv.data(), request, out);

    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(out.str(), c.output);
    if (c.accepted) {
        EXPECT_EQ(request.width, c.width);
        EXPECT_EQ(request.height, c.height);
        EXPECT_EQ(request.fullScreen, c.fullScreen);
    }
}

// Has to repeat the program path that the test puts in argv[0]. It stands before each error text
// in the rows below, since the echo is printed first.
const std::string echo = "you are executing './vexallor'\n";
const std::string badWidth = "ERROR: could not parse first command-line-argument as integer.\n";
const std::string badHeight = "ERROR: could not parse second command-line-argument as integer.\n";
const std::string badFlag = "ERROR: could not parse third command-line-argument as boolean.\n";

// With fewer than two arguments the defaults apply and nothing is echoed, so "640" alone is
// ignored. Trailing characters are accepted ("800px" gives 800) and so are zero and negative
// sizes, while text without digits or a number too large for int is rejected. The third argument
// takes 0 or 1, not "2" or "true"; left out, it means full screen. A fourth is ignored.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTable,
    ::testing::Values(CommandLineCase{{}, true, 1280, 768, true, ""},
                      CommandLineCase{{"640"}, true, 1280, 768, true, ""},
                      CommandLineCase{{"800", "600"}, true, 800, 600, true, echo},
                      CommandLineCase{{"800", "600", "0"}, true, 800, 600, false, echo},
                      CommandLineCase{{"800", "600", "1", "extra"}, true, 800, 600, true, echo},
                      CommandLineCase{{"800px", "600"}, true, 800, 600, true, echo},
                      CommandLineCase{{"0", "-5", "0"}, true, 0, -5, false, echo},
                      CommandLineCase{{"abc", "600"}, false, 0, 0, false, echo + badWidth},
                      CommandLineCase{{"", "600"}, false, 0, 0, false, echo + badWidth},
                      CommandLineCase{{"99999999999", "600"}, false, 0, 0, false, echo + badWidth},
                      CommandLineCase{{"800", "tall"}, false, 0, 0, false, echo + badHeight},
                      CommandLineCase{{"800", "600", "true"}, false, 0, 0, false, echo + badFlag},
                      CommandLineCase{{"800", "600", "2"}, false, 0, 0, false, echo + badFlag}));

TEST(FixedStepAccumulator, RunsWholeStepsAndKeepsTheFloatRemainder) {
    struct Case {
        double frameSeconds;
        int steps;
        float remainder;
    };
    // 0.05 s holds two steps of 0.016666668 and leaves 0.016666664, just short of a third. Where
    // the time is almost a whole number of steps, as with 0.1, rounding decides the leftover, so
    // -1 skips that comparison.
    for (const Case& c : {Case{0.05, 2, 0.016666664f}, Case{0.1, 6, -1.0f}, Case{0.01, 0, 0.01f},
                          Case{0.016666668, 1, -1.0f}, Case{0.0, 0, 0.0f}}) {
        float accumulator = 0;
        EXPECT_EQ(takeFixedSteps(accumulator, c.frameSeconds), c.steps) << c.frameSeconds;
        // This bound and the next hold after every call: what is left over is never negative and
        // never a full step.
        EXPECT_LT(accumulator, fixedStepSeconds);
        EXPECT_GE(accumulator, 0.0f);
        if (c.remainder >= 0) {
            EXPECT_FLOAT_EQ(accumulator, c.remainder) << c.frameSeconds;
        }
    }
}

// A frame past a quarter second (a suspend, a debugger, a recording whose clock jumps) runs 15
// steps and drops the rest: before, 3600 s froze the game for 216,000 steps and 1e300 never ended.
TEST(FixedStepAccumulator, RunsAtMostAQuarterSecondInOneFrame) {
    struct Case {
        double frameSeconds;
        int steps;
    };
    // Fifteen steps make a quarter second, so 0.3 gives 15 instead of 18. 0.24 stays below the
    // limit: 14 steps leave about 0.0067, and the 0.05 added further down brings that to 0.0567,
    // enough for 3 steps instead of 2.
    for (const Case& c : {Case{0.24, 14}, Case{0.3, 15}, Case{3600.0, 15}, Case{1e300, 15},
                          Case{std::numeric_limits<double>::infinity(), 15}}) {
        float accumulator = 0;
        EXPECT_EQ(takeFixedSteps(accumulator, c.frameSeconds), c.steps) << c.frameSeconds;
        // Also catches an infinite frame turning the accumulator into NaN, as a comparison with
        // NaN is false.
        EXPECT_GE(accumulator, 0.0f) << c.frameSeconds;
        EXPECT_LT(accumulator, fixedStepSeconds) << c.frameSeconds;
        // What was dropped is gone; a remainder below one step is kept.
        EXPECT_EQ(takeFixedSteps(accumulator, 0.05), c.steps == 15 ? 2 : 3) << c.frameSeconds;
    }
}

// Neither frame fills a step alone, but together they make 0.02, which is one step with about
// 0.0033 left.
TEST(FixedStepAccumulator, CarriesTheRemainderIntoTheNextFrame) {
    float accumulator = 0;
    EXPECT_EQ(takeFixedSteps(accumulator, 0.01), 0);
    EXPECT_EQ(takeFixedSteps(accumulator, 0.01), 1);
    EXPECT_NEAR(accumulator, 0.02 - 0.016666668, 1e-6);
}

// The ending stays up until a key is pressed anew or five seconds of the platform's clock
// passed. Frames run 1/60 s each; frame 0 is the first one after the ending was shown.
TEST(HeldEnding, EndsOnAFreshPressOrAfterFiveSeconds) {
    struct Case {
        const char* what;
        std::vector<std::set<int>> keysPerFrame; // the last entry repeats to the end of the script
        std::size_t scriptFrames;
        std::size_t framesShown; // redraws before the hold ends
    };
    const std::set<int> none, enter{GLFW_KEY_ENTER}, space{GLFW_KEY_SPACE}, escape{GLFW_KEY_ESCAPE},
        keypadEnter{GLFW_KEY_KP_ENTER};
    auto pressAt = [&](std::size_t frame, const std::set<int>& keys) {
        std::vector<std::set<int>> frames(frame, none);
        frames.push_back(keys);
        frames.push_back(none);
        return frames;
    };
    std::vector<std::set<int>> enterHeldThenAgain(10, enter);
    enterHeldThenAgain.resize(20, none);
    enterHeldThenAgain.push_back(enter);
    enterHeldThenAgain.push_back(none);
    for (const Case& c : {
             Case{"no key: five seconds", {none}, 1000, 300},
             Case{"Enter held since the end does not count", {enter}, 1000, 300},
             Case{"W and mouse do not count", {{GLFW_KEY_W, GLFW_KEY_A}}, 1000, 300},
             Case{"Enter let go and pressed again", enterHeldThenAgain, 1000, 20},
             Case{"Space pressed", pressAt(30, space), 1000, 30},
             Case{"Escape pressed", pressAt(2, escape), 1000, 2},
             Case{"Enter pressed just before the time is up", pressAt(299, enter), 1000, 299},
             Case{"keypad Enter pressed", pressAt(12, keypadEnter), 1000, 12},
             Case{"keypad Enter held since the end does not count", {keypadEnter}, 1000, 300},
             Case{"the window closes", {none}, 40, 40},
         }) {
        SCOPED_TRACE(c.what);
        std::vector<ScriptedFrame> script;
        for (std::size_t i = 0; i < c.scriptFrames; ++i)
            appendFrames(script, holdKeys(1, c.keysPerFrame[std::min(i, c.keysPerFrame.size() - 1)]));
        ScriptedPlatform input(script);
        PlatformReader reader(input);
        EndingHold hold;
        std::size_t redraws = 0;
        while (!hold.endsWith(reader.readFrame(false))) {
            ++redraws;
            input.swapBuffers();
        }
        EXPECT_EQ(redraws, c.framesShown);
        EXPECT_EQ(input.frameIndex(), c.framesShown) << "one swap per redraw";
    }
}

// The argument is the duration of a frame in seconds, and the text is its reciprocal: 1 / 0.0167 =
// 59.8802395, rounded to six places. Trailing zeros stay.
TEST(FrameRateText, FixedNotationWithSixDecimals) {
    EXPECT_EQ(formatFrameRate(1.0 / 60.0), "60.000000");
    EXPECT_EQ(formatFrameRate(0.0167), "59.880240");
    EXPECT_EQ(formatFrameRate(0.5), "2.000000");
}



// Long runs repeat the tail of a short script instead of growing it frame by frame.
TEST(ScriptedInput, RepeatsTheScriptFromAFrameUntilTheTotal) {
    std::vector<ScriptedFrame> script;
    for (int key : {GLFW_KEY_A, GLFW_KEY_B, GLFW_KEY_C})
        appendFrames(script, holdKeys(1, {key}));
    ScriptedPlatform input(script);
    // After the three scripted frames, frames 1 and 2 repeat until seven have been shown: A, then
    // B C three times.
    input.repeatFrom(1, 7);

    std::string shown;
    while (!input.finished()) {
        // GLFW's letter keys have the codes of the ASCII capitals, so the cast below yields the
        // letter itself.
        for (int key : {GLFW_KEY_A, GLFW_KEY_B, GLFW_KEY_C})
            if (input.keyState(key) == GLFW_PRESS)
                shown += char(key);
        input.swapBuffers();
    }
    EXPECT_EQ(shown, "ABCBCBC");
    EXPECT_EQ(input.frameIndex(), 7u);
    EXPECT_NEAR(input.timeSeconds(), 7 * 0.01666666753590107, 1e-9);
    // B would be next in the cycle, so this shows that keys read as released once the total is
    // reached.
    EXPECT_EQ(input.keyState(GLFW_KEY_B), GLFW_RELEASE);
}

TEST(ScriptedInput, RepeatingPastTheEndChangesNothing) {
    ScriptedPlatform input(holdKeys(2, {GLFW_KEY_A}));
    // The script has frames 0 and 1, so starting at 2 leaves no tail to repeat and the total of
    // 100 has no effect.
    input.repeatFrom(2, 100);
    input.swapBuffers();
    input.swapBuffers();
    EXPECT_TRUE(input.finished());
}

} // namespace
