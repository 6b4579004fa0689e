// The settings that make the game playable by more people, through the real loop on scripted
// input: a relaxed clock loses room 1 at 120 s instead of 60, no clock never loses, and captions
// of the countdown's ticks appear on the screen exactly when asked for.
#include "app/game_loop.h"
#include "gl/gl.h"
#include "platform/scripted_platform.h"
#include "tests/support/gl_context.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int width = 800, height = 600;

// Pixels of the captions' cream inside the bottom band of the window, where they stand.
int captionPixels() {
    std::vector<unsigned char> pixels = readPixels(0, 0, width, 60);
    int count = 0;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
        count += pixels[i] > 230 && pixels[i + 1] > 230 && std::abs(int(pixels[i + 2]) - 217) < 12;
    return count;
}

// What was shown while room 1 stood still for `seconds`, on the settings given.
struct StoodStill {
    bool lost = false;
    double lostAtSeconds = 0;     // of game time, from Enter
    std::string lastStatus;
    int mostCaptionPixels = 0;    // in any frame
};

class FrameWatcher : public ScriptedPlatform {
  public:
    using ScriptedPlatform::ScriptedPlatform;
    void swapBuffers() override {
        if (program && program->started()) {
            const Game& game = program->game();
            seen.lastStatus = game.rules.hud.status;
            seen.mostCaptionPixels = std::max(seen.mostCaptionPixels, captionPixels());
            if (game.rules.gameOver && !seen.lost) {
                seen.lost = true;
                seen.lostAtSeconds = double(game.stepsRun) * double(fixedStepSeconds);
            }
        }
        ScriptedPlatform::swapBuffers();
    }
    GameProgram* program = nullptr;
    StoodStill seen;
};

StoodStill standStill(const Settings& settings, double seconds) {
    std::vector<ScriptedFrame> frames = holdKeys(1, {GLFW_KEY_ENTER});
    appendFrames(frames, holdKeys(std::size_t(seconds * 4.0), {}, 0.25)); // 15 steps a frame
    FrameWatcher script(std::move(frames), 2.0);
    int gotWidth = 0, gotHeight = 0;
    EXPECT_EQ(openWindow(WindowRequest{width, height, false}, gotWidth, gotHeight, false), 0);
    {
        ProgramOptions options;
        options.settings = settings;
        GameProgram program(script, gotWidth, gotHeight, options);
        script.program = &program;
        program.runMainLoop();
        script.program = nullptr;
    }
    closeWindow();
    return script.seen;
}

TEST(GentleClock, RelaxedLosesRoomOneAtTwiceTheTimeWithCaptionsOfItsTicks) {
    Settings relaxed;
    relaxed.game.countdown = CountdownKind::relaxed;
    relaxed.captions.enabled = true;
    StoodStill seen = standStill(relaxed, 130);
    EXPECT_TRUE(seen.lost);
    EXPECT_NEAR(seen.lostAtSeconds, 120.0, 1.0);
    EXPECT_GT(seen.mostCaptionPixels, 20) << "the ticks and the sting are captioned";
}

TEST(GentleClock, WithoutACountdownRoomOneIsNeverLostAndItsTimeCountsUp) {
    Settings off;
    off.game.countdown = CountdownKind::off;
    off.captions.enabled = true;
    StoodStill seen = standStill(off, 200);
    EXPECT_FALSE(seen.lost);
    const std::string countingUp = "time in Room1 ";
    ASSERT_EQ(seen.lastStatus.rfind(countingUp, 0), 0u) << seen.lastStatus;
    EXPECT_GE(std::atoi(seen.lastStatus.c_str() + countingUp.size()), 195) << seen.lastStatus;
    EXPECT_GT(seen.mostCaptionPixels, 20) << "the room's hum at the start is captioned";
}

TEST(GentleClock, TheStandardClockWithoutCaptionsShowsNone) {
    StoodStill seen = standStill(Settings{}, 70);
    EXPECT_TRUE(seen.lost);
    EXPECT_NEAR(seen.lostAtSeconds, 60.0, 1.0);
    EXPECT_EQ(seen.mostCaptionPixels, 0);
}

} // namespace
