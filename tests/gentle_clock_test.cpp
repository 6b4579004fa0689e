// The settings that make the game playable by more people, through the real loop on scripted
// input: a relaxed clock loses room 1 at 120 s instead of 60, no clock never loses, and captions
// of the countdown's ticks appear on the screen exactly when asked for.
#include "game/game.h"
#include "tests/support/gl_context.h"
#include "tests/support/played_script.h"

#include <gtest/gtest.h>

#include <algorithm>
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

StoodStill standStill(const Settings& settings, double seconds) {
    std::vector<ScriptedFrame> frames = holdKeys(1, {GLFW_KEY_ENTER});
    appendFrames(frames, holdKeys(std::size_t(seconds * 4.0), {}, 0.25)); // 15 steps a frame
    StoodStill seen;
    SessionOptions options = smallSession(width, height);
    options.program.settings = settings;
    options.visible = false;
    options.beforeSwap = [&seen](std::size_t, GameProgram& program) {
        if (!program.started())
            return;
        const Game& game = program.game();
        seen.lastStatus = game.rules.hud.status;
        seen.mostCaptionPixels = std::max(seen.mostCaptionPixels, captionPixels());
        if (game.rules.gameOver && !seen.lost) {
            seen.lost = true;
            seen.lostAtSeconds = double(game.stepsRun) * double(fixedStepSeconds);
        }
    };
    playScript(std::move(frames), options, 2.0);
    return seen;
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
