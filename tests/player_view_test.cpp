// How the player's view turns: never by itself (where the pointer rested on the opening picture,
// a change of window size), and as the settings ask (sensitivity, inverted y, field of view,
// proportions, pitch limit). Played through the real loop on scripted input.
#include "app/best_times_file.h"
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "platform/scripted_platform.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr float startYaw = 3.14f;
constexpr int openingFrames = 5;

struct WindowSize {
    int width, height;
};

// A pointer that stays where it was put, as a real one does: the script's frames do not move it
// back to the centre. The window reports the size of its frame's entry in `sizes`.
class RestingPointer : public ScriptedPlatform {
  public:
    RestingPointer(std::vector<ScriptedFrame> frames, double x, double y)
        : ScriptedPlatform(std::move(frames)), pointerX(x), pointerY(y) {}
    void cursorPosition(double& x, double& y) override {
        x = pointerX;
        y = pointerY;
    }
    void setCursorPosition(double x, double y) override {
        pointerX = x;
        pointerY = y;
    }
    void windowSize(int& width, int& height) override { sizeNow(width, height); }
    void framebufferSize(int& width, int& height) override { sizeNow(width, height); }

    std::vector<std::pair<std::size_t, WindowSize>> sizes{{0, {320, 200}}}; // from which frame on
    double pointerX, pointerY;

  private:
    void sizeNow(int& width, int& height) const {
        WindowSize size = sizes.front().second;
        for (const auto& [from, later] : sizes)
            if (frameIndex() >= from)
                size = later;
        width = size.width;
        height = size.height;
    }
};

// The opening picture, Enter, then `gameFrames` frames with nothing pressed.
std::vector<ScriptedFrame> enterThenWait(std::size_t gameFrames) {
    std::vector<ScriptedFrame> frames = holdKeys(openingFrames);
    appendFrames(frames, holdKeys(1, {GLFW_KEY_ENTER}));
    appendFrames(frames, holdKeys(gameFrames));
    return frames;
}

struct Angles {
    float yaw = 0, pitch = 0;
};

// The camera's angles after every game frame.
std::vector<Angles> playAndWatch(Platform& input, SessionOptions options = {}) {
    std::vector<Angles> seen;
    options.width = 320;
    options.height = 200;
    options.keepFrameTimes = false;
    options.beforeSwap = [&](std::size_t, GameProgram& program) {
        if (program.started())
            seen.push_back({program.game().camera.horizontalAngle, program.game().camera.verticalAngle});
    };
    SessionResult result = runSession(input, options);
    EXPECT_EQ(result.status, 0);
    return seen;
}

TEST(PlayerView, StartsFacingAheadWhereverThePointerRestedOnTheOpeningPicture) {
    for (auto [x, y] : {std::pair{20.0, 20.0}, {160.0, 100.0}, {319.0, 5.0}}) {
        RestingPointer input(enterThenWait(10), 160, 100);
        // The player leaves the pointer there while the opening picture shows.
        input.afterSwap = [&input, x = x, y = y](std::size_t frame) {
            if (frame == openingFrames - 2)
                input.setCursorPosition(x, y);
        };
        std::vector<Angles> angles = playAndWatch(input);
        ASSERT_FALSE(angles.empty());
        for (const Angles& a : angles) {
            EXPECT_EQ(a.yaw, startYaw) << "pointer rested at " << x << ", " << y;
            EXPECT_EQ(a.pitch, 0.0f) << "pointer rested at " << x << ", " << y;
        }
    }
}

TEST(PlayerView, AChangeOfWindowSizeTurnsNothing) {
    RestingPointer input(enterThenWait(30), 160, 100);
    input.sizes = {{0, {320, 200}}, {openingFrames + 10, {800, 600}}, {openingFrames + 20, {640, 384}}};
    std::vector<Angles> angles = playAndWatch(input);
    ASSERT_GT(angles.size(), 25u);
    for (std::size_t i = 0; i < angles.size(); ++i) {
        EXPECT_EQ(angles[i].yaw, startYaw) << "game frame " << i;
        EXPECT_EQ(angles[i].pitch, 0.0f) << "game frame " << i;
    }
}

// One frame turning the view by (dx, dy) pixels, after the first game frame.
std::vector<ScriptedFrame> enterThenLook(double dx, double dy) {
    std::vector<ScriptedFrame> frames = enterThenWait(2);
    ScriptedFrame look;
    look.cursorOffsetX = dx;
    look.cursorOffsetY = dy;
    frames.push_back(look);
    appendFrames(frames, holdKeys(2));
    return frames;
}

Angles lookWith(const Settings& settings, double dx, double dy) {
    ScriptedPlatform input(enterThenLook(dx, dy));
    SessionOptions options;
    options.program.settings = settings;
    std::vector<Angles> angles = playAndWatch(input, options);
    return angles.empty() ? Angles{} : angles.back();
}

TEST(PlayerView, SensitivityAndInvertedYScaleAndFlipTheTurn) {
    // 40 pixels left and 20 up: the default turns 0.2 rad left and 0.1 rad up.
    Angles plain = lookWith(Settings{}, -40, -20);
    EXPECT_NEAR(plain.yaw - startYaw, 0.2f, 1e-5f);
    EXPECT_NEAR(plain.pitch, 0.1f, 1e-5f);

    struct Case {
        float sensitivity;
        bool invertY;
        float yawTurn, pitch;
    };
    for (const Case& c : {Case{2.0f, false, 0.4f, 0.2f}, Case{0.5f, true, 0.1f, -0.05f}, Case{1.0f, true, 0.2f, -0.1f}}) {
        Settings settings;
        settings.mouse.sensitivity = c.sensitivity;
        settings.mouse.invertY = c.invertY;
        Angles a = lookWith(settings, -40, -20);
        EXPECT_NEAR(a.yaw - startYaw, c.yawTurn, 1e-5f) << c.sensitivity << " " << c.invertY;
        EXPECT_NEAR(a.pitch, c.pitch, 1e-5f) << c.sensitivity << " " << c.invertY;
    }
}

TEST(PlayerView, ThePitchLimitStopsTheViewAtStraightUpAndDown) {
    Settings limited;
    limited.view.limitPitch = true;
    // 1000 pixels up is 5 rad: past straight up.
    EXPECT_NEAR(lookWith(limited, 0, -1000).pitch, 1.5707964f, 1e-6f);
    EXPECT_NEAR(lookWith(limited, 0, 1000).pitch, -1.5707964f, 1e-6f);
    EXPECT_NEAR(lookWith(Settings{}, 0, -1000).pitch, 5.0f, 1e-5f); // the game as it always was
}

// The projection's horizontal over vertical scale: the inverse of its aspect.
float aspectOf(const glm::mat4& projection) {
    return projection[1][1] / projection[0][0];
}

TEST(PlayerView, FieldOfViewAndProportionsShapeTheProjection) {
    struct Case {
        bool keepProportions;
        WindowSize size;
        float fieldOfView, aspect;
    };
    for (const Case& c : {Case{false, {1280, 768}, 45, 4.0f / 3.0f}, Case{true, {1280, 768}, 45, 1280.0f / 768.0f},
                          Case{true, {1920, 1080}, 70, 1920.0f / 1080.0f}, Case{false, {1920, 1080}, 90, 4.0f / 3.0f}}) {
        RestingPointer input(enterThenWait(3), 0, 0);
        input.sizes = {{0, c.size}};
        SessionOptions options;
        options.program.settings.view.keepProportions = c.keepProportions;
        options.program.settings.view.fieldOfViewDegrees = c.fieldOfView;
        glm::mat4 projection(1.0f);
        options.width = 320;
        options.height = 200;
        options.beforeSwap = [&](std::size_t, GameProgram& program) {
            projection = program.game().camera.projectionMatrix;
        };
        runSession(input, options);
        EXPECT_NEAR(aspectOf(projection), c.aspect, 1e-4f) << c.size.width << "x" << c.size.height;
        float verticalHalf = std::atan(1.0f / projection[1][1]);
        EXPECT_NEAR(glm::degrees(2.0f * verticalHalf), c.fieldOfView, 1e-3f);
    }
}

TEST(BestTimes, AWonGameKeepsItsTimesAndShowsThemOnTheEnding) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    ASSERT_TRUE(readDemoScript(std::string(VEXALLOR_SOURCE_DIR) + "/demos/walkthrough.vxs", frames, error)) << error;
    std::string dir = makeTempDir("vexallor-best");
    std::string path = dir + "/best-times.toml";
    {
        std::ofstream slow(path);
        slow << "total_ms = 5940000\n"; // 99 minutes
    }
    appendFrames(frames, holdKeys(10)); // the ending stays up while the script lasts
    ScriptedPlatform input(frames);
    SessionOptions options;
    options.width = 320;
    options.height = 200;
    options.keepFrameTimes = false;
    options.program.bestTimesPath = path;
    std::string ending;
    options.beforeSwap = [&](std::size_t, GameProgram& program) {
        if (!program.endingLine().empty())
            ending = program.endingLine();
    };
    SessionResult result = runSession(input, options);
    ASSERT_TRUE(result.won);
    BestTimesRead kept = readBestTimesFile(path);
    EXPECT_FALSE(kept.unusable);
    ASSERT_TRUE(kept.best.total.has_value());
    // The walkthrough's own game time, in whole milliseconds.
    EXPECT_NEAR(double(*kept.best.total), result.gameSeconds * 1000.0, 20.0);
    Milliseconds rooms = 0;
    for (const std::optional<Milliseconds>& room : kept.best.rooms) {
        ASSERT_TRUE(room.has_value());
        EXPECT_GT(*room, 0);
        rooms += *room;
    }
    EXPECT_LE(rooms, *kept.best.total);
    EXPECT_EQ(ending, endingTimeLine(*kept.best.total, Milliseconds(5940000)));
    EXPECT_NE(ending.find("best 99:00.0, a new best!"), std::string::npos) << ending;
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

struct PauseFrame {
    bool paused, pointerHeld;
    std::uint64_t steps;
    double remaining;
};

// The game as each frame shows it, on a script played through the real loop.
std::vector<PauseFrame> playWatchingThePause(const std::string& script) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    EXPECT_TRUE(parseDemoScript(script, "pause.vxs", frames, error)) << error;
    ScriptedPlatform input(frames);
    SessionOptions options;
    options.width = 320;
    options.height = 200;
    options.keepFrameTimes = false;
    std::vector<PauseFrame> seen;
    options.beforeSwap = [&](std::size_t, GameProgram& program) {
        if (program.started())
            seen.push_back({program.paused(), input.isPointerHeld(), program.game().stepsRun,
                            program.game().rules.remainingSeconds});
    };
    runSession(input, options);
    return seen;
}

TEST(Pause, AWindowWithoutFocusHoldsTheGameUntilAClickOrEnter) {
    for (const char* goOn : {"click", "tap Enter", "pad Start 1f"}) {
        SCOPED_TRACE(goOn);
        // 60 frames of play, 30 s away, 10 frames back but not yet going on, then 30 frames of play.
        std::vector<PauseFrame> seen =
            playWatchingThePause(std::string("tap Enter\nwait 59f\naway 30s\nwait 10f\n") + goOn + "\nwait 30f\n");
        ASSERT_EQ(seen.size(), 60u + 1800u + 10u + 1u + 30u);
        const PauseFrame& before = seen[59];
        EXPECT_FALSE(before.paused);
        EXPECT_TRUE(before.pointerHeld);
        for (std::size_t i = 60; i < 60 + 1800 + 10; ++i) {
            ASSERT_TRUE(seen[i].paused) << "frame " << i;
            ASSERT_FALSE(seen[i].pointerHeld) << "frame " << i;
            ASSERT_EQ(seen[i].steps, before.steps) << "frame " << i;
        }
        const PauseFrame& after = seen[60 + 1800 + 10 + 5];
        EXPECT_FALSE(after.paused);
        EXPECT_TRUE(after.pointerHeld);
        EXPECT_EQ(after.steps, before.steps + 6);
        // The countdown went on from where it stood: five steps later, not thirty seconds.
        EXPECT_NEAR(before.remaining - after.remaining, 6.0 / 60.0, 0.02);
    }
}

// A click made while playing is kept for its press, as the window system keeps it, until asked:
// it must not be the click that goes on once the focus is back.
TEST(Pause, AClickBeforeThePauseDoesNotEndIt) {
    std::vector<PauseFrame> seen = playWatchingThePause("tap Enter\nwait 29f\nclick\nwait 30f\naway 5s\nwait 20f\n");
    ASSERT_EQ(seen.size(), 30u + 1u + 30u + 300u + 20u);
    EXPECT_FALSE(seen[60].paused);
    for (std::size_t i = 61; i < seen.size(); ++i)
        ASSERT_TRUE(seen[i].paused) << "frame " << i << ": back without a click or Enter";
}

} // namespace
