// Whole games through the real loop and real rendering, on scripted input and a virtual clock.
#include "app/game_loop.h"
#include "platform/scripted_platform.h"
#include "gl/gl.h"
#include "tests/support/gl_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int windowWidth = 1280;
constexpr int windowHeight = 768;

// Where screenshots go: VEXALLOR_SCREENSHOT_DIR when set, else the temporary directory.
std::string screenshotPath(const std::string& name) {
    const char* dir = std::getenv("VEXALLOR_SCREENSHOT_DIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

// Pixels of the status line's light blue (0.3, 0.7, 0.9) inside its box at (750, 725).
int statusColouredPixels() {
    const int x = 750, y = 720, width = windowWidth - 750, height = 36;
    std::vector<unsigned char> pixels = readPixels(x, y, width, height);
    int count = 0;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
        if (std::abs(pixels[i] - 77) < 25 && std::abs(pixels[i + 1] - 179) < 25 &&
            std::abs(pixels[i + 2] - 230) < 25)
            ++count;
    return count;
}

// What one shown frame carried.
struct ShownFrame {
    std::string status;
    int statusPixels = 0;
};

// A scripted platform that looks at every frame just before it is presented.
class WatchingPlatform : public ScriptedPlatform {
  public:
    using ScriptedPlatform::ScriptedPlatform;
    void swapBuffers() override {
        if (beforeSwap)
            beforeSwap(frameIndex());
        ScriptedPlatform::swapBuffers();
    }
    std::function<void(std::size_t)> beforeSwap;
};

// The program being played, while a game runs.
GameProgram* playing = nullptr;

Game& game() {
    return playing->game();
}

// Plays the script through the real loop in a window of the size asked for; `checks` runs once
// the loop has ended, before the program shuts down.
void playInWindow(WatchingPlatform& script, const WindowRequest& request,
                  const std::function<void(const Game&)>& checks) {
    int width = 0, height = 0;
    ASSERT_EQ(openWindow(request, width, height), 0);
    {
        GameProgram program(script, width, height);
        playing = &program;
        program.runMainLoop();
        checks(program.game());
        playing = nullptr;
    }
    closeWindow();
}

// Plays the script at 1280 x 768. `onShown` sees every game frame as it is presented (the back
// buffer just before the swap) and may extend the script; `checks` runs after the loop has ended.
void playGame(std::vector<ScriptedFrame> frames,
              const std::function<void(ScriptedPlatform&, std::size_t, const ShownFrame&)>& onShown,
              const std::function<void(const std::vector<ShownFrame>&, const ScriptedPlatform&, const Game&)>&
                  checks) {
    WatchingPlatform script(std::move(frames), 2.0);
    std::vector<ShownFrame> shown;
    script.beforeSwap = [&](std::size_t index) {
        if (!playing || !playing->started())
            return;
        ShownFrame frame{game().rules.hud.status, statusColouredPixels()};
        shown.push_back(frame);
        onShown(script, index, frame);
    };
    playInWindow(script, WindowRequest{windowWidth, windowHeight, false},
                 [&](const Game& ended) { checks(shown, script, ended); });
}

void saveShownFrame(const std::string& name) {
    EXPECT_TRUE(saveScreenshot(screenshotPath(name), windowWidth, windowHeight));
}

TEST(RulesScenario, StandingStillInRoomOneEndsWithGameOverHeldFiveSeconds) {
    std::vector<ScriptedFrame> frames = holdKeys(1, {GLFW_KEY_ENTER});
    appendFrames(frames, holdKeys(200, {}, 0.5)); // half a second per frame: 30 steps each
    std::size_t gameOverFrames = 0;
    playGame(
        frames,
        [&](ScriptedPlatform&, std::size_t, const ShownFrame& frame) {
            if (frame.status != "GAME OVER")
                return;
            if (gameOverFrames == 0)
                saveShownFrame("vexallor-game-over.png");
            if (gameOverFrames == 6)
                saveShownFrame("vexallor-game-over-held.png");
            ++gameOverFrames;
        },
        [](const std::vector<ShownFrame>& shown, const ScriptedPlatform& script, const Game& ended) {
            ASSERT_GE(shown.size(), 2u);
            EXPECT_TRUE(ended.rules.gameOver);
            EXPECT_FALSE(script.finished()) << "the game ended, not the script";
            std::size_t firstOver = 0;
            while (firstOver < shown.size() && shown[firstOver].status != "GAME OVER")
                ++firstOver;
            ASSERT_LT(firstOver, shown.size()) << "GAME OVER was never shown";
            for (std::size_t i = 0; i < firstOver; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(shown[i].status.rfind("remaining time in Room1 ", 0), 0u) << shown[i].status;
                EXPECT_GT(shown[i].statusPixels, 50);
            }
            for (std::size_t i = firstOver; i < shown.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(shown[i].status, "GAME OVER");
                EXPECT_GT(shown[i].statusPixels, 50) << "the ending stays readable";
            }
            // The losing frame stays up for five seconds of the clock, then the game ends.
            double secondsHeld = 0.5 * double(shown.size() - 1 - firstOver);
            EXPECT_GE(secondsHeld, 5.0);
            EXPECT_LE(secondsHeld, 5.5);
            // 60 s of standing still, lost in the first step after the time went below 0.
            double secondsPlayed = 0.5 * double(firstOver);
            EXPECT_GE(secondsPlayed, 59.5);
            EXPECT_LE(secondsPlayed, 61.0);
            EXPECT_EQ(shown[firstOver - 1].status, "remaining time in Room1 0s ");
        });
}

// What the HUD and the scene left in a frame of any size.
struct FrameLayout {
    int width = 0, height = 0;  // the framebuffer the game drew into
    int clearPixels = 0;        // the clear colour: places the scene did not reach
    int statusPixels = 0, statusOutsideTop = 0, whitePixels = 0, whiteOutsideBottom = 0;
    int textAtAnEdge = 0;       // status or white pixels in the outermost three rows or columns
};

FrameLayout readFrameLayout() {
    FrameLayout layout;
    glfwGetFramebufferSize(gameWindow(), &layout.width, &layout.height);
    const int w = layout.width, h = layout.height;
    std::vector<unsigned char> pixels = readPixels(0, 0, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &pixels[(std::size_t(y) * w + x) * 3];
            bool status = std::abs(p[0] - 77) < 25 && std::abs(p[1] - 179) < 25 && std::abs(p[2] - 230) < 25;
            bool white = p[0] > 250 && p[1] > 250 && p[2] > 250;
            bool atEdge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            layout.clearPixels += p[0] == 0 && p[1] == 0 && p[2] == 102;
            layout.statusPixels += status;
            layout.statusOutsideTop += status && y < h * 3 / 4;
            layout.whitePixels += white;
            layout.whiteOutsideBottom += white && y >= h / 4;
            layout.textAtAnEdge += (status || white) && atEdge;
        }
    return layout;
}

// Windows of several sizes, and full screen on a display larger than the size asked for: the
// scene fills the framebuffer, the status line sits in its upper quarter and the hint lines in
// its lower quarter, none cut at an edge.
TEST(RulesScenario, TheSceneAndTheTextFillTheWindowTheGameGets) {
    struct Case {
        int width, height;
        bool fullScreen;
    };
    for (const Case& c : {Case{800, 600, false}, Case{1280, 768, false}, Case{1920, 1080, false},
                          Case{800, 600, true}}) {
        std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + (c.fullScreen ? "-full" : "");
        SCOPED_TRACE(name);
        std::vector<ScriptedFrame> frames = holdKeys(1, {GLFW_KEY_ENTER});
        appendFrames(frames, holdKeys(3));
        WatchingPlatform script(frames, 2.0);
        FrameLayout layout;
        script.beforeSwap = [&](std::size_t index) {
            if (index == 2) {
                layout = readFrameLayout();
                saveScreenshot(screenshotPath("vexallor-layout-" + name + ".png"), layout.width, layout.height);
            }
        };
        playInWindow(script, WindowRequest{c.width, c.height, c.fullScreen}, [](const Game&) {});
        SCOPED_TRACE(testing::Message() << "framebuffer " << layout.width << "x" << layout.height << ": clear "
                                        << layout.clearPixels << ", status " << layout.statusPixels << " ("
                                        << layout.statusOutsideTop << " low), white " << layout.whitePixels
                                        << " (" << layout.whiteOutsideBottom << " high), at an edge "
                                        << layout.textAtAnEdge);
        if (c.fullScreen)
            EXPECT_GT(layout.width * layout.height, c.width * c.height);
        else
            EXPECT_TRUE(layout.width == c.width && layout.height == c.height);
        EXPECT_EQ(layout.clearPixels, 0);
        EXPECT_GT(layout.statusPixels, 50);
        EXPECT_EQ(layout.statusOutsideTop, 0);
        EXPECT_GT(layout.whitePixels, 50);
        EXPECT_EQ(layout.whiteOutsideBottom, 0);
        EXPECT_EQ(layout.textAtAnEdge, 0);
    }
}

constexpr float mouseSpeed = 0.005f;

float wrapAngle(float radians) {
    while (radians > float(M_PI))
        radians -= 2.0f * float(M_PI);
    while (radians < -float(M_PI))
        radians += 2.0f * float(M_PI);
    return radians;
}

// Fills `frame` to turn the view level and towards `target`; false once it already faces it.
bool turnTowards(const glm::vec3& target, ScriptedFrame& frame) {
    glm::vec3 eye = game().camera.position;
    float pitch = game().camera.verticalAngle;
    float yaw = wrapAngle(std::atan2(target.x - eye.x, target.z - eye.z) - game().camera.horizontalAngle);
    frame.cursorOffsetX = -yaw / mouseSpeed;
    frame.cursorOffsetY = pitch / mouseSpeed;
    return std::fabs(yaw) > 0.002f || std::fabs(pitch) > 0.002f;
}

// One leg of a walk: fills the next frame and returns true, or false when the leg is done.
using Leg = std::function<bool(ScriptedFrame&)>;

Leg walkTo(float x, float z) {
    return [=](ScriptedFrame& frame) {
        glm::vec3 eye = game().camera.position;
        float distance = std::hypot(x - eye.x, z - eye.z);
        if (distance < 0.05f)
            return false;
        if (!turnTowards(glm::vec3(x, eye.y, z), frame)) {
            frame.keysDown = {GLFW_KEY_W};
            // Long straight stretches in frames of six steps, the last bit step by step.
            if (distance > 0.3f)
                frame.seconds = 0.1;
        }
        return true;
    };
}

Leg face(float x, float z) {
    return [=](ScriptedFrame& frame) {
        return turnTowards(glm::vec3(x, game().camera.position.y, z), frame);
    };
}

Leg press(std::set<int> keys, int frames = 1) {
    auto left = std::make_shared<int>(frames);
    return [=](ScriptedFrame& frame) {
        if (*left == 0)
            return false;
        --*left;
        frame.keysDown = keys;
        return true;
    };
}

// Steers the player from where it actually stands: after every shown game frame the next
// frame comes from the current leg, until the legs run out and the script ends.
void steer(ScriptedPlatform& script, std::vector<Leg>& legs, std::size_t& current) {
    while (current < legs.size()) {
        ScriptedFrame frame;
        if (legs[current](frame)) {
            script.append(frame);
            return;
        }
        ++current;
    }
}

TEST(RulesScenario, OpeningDoorOneInTimeShowsRoomTwosCountdown) {
    // Door 1 stands in room 1's west wall (x = 4), its panel from z = 6.25 to 7.75, hinged at
    // (4, 0, 8); from (5.2, 7) looking along -X the screen centre is on it and its hinge is
    // within reach.
    std::vector<Leg> legs = {walkTo(5.2f, 2.3f),  walkTo(5.2f, 7.0f),  face(4.0f, 7.0f),
                             press({GLFW_KEY_E}), press({GLFW_KEY_R}), press({}, 20)};
    std::size_t current = 0;
    bool savedRoomTwo = false;
    bool doorOneOpenAtTheEnd = false; // the scene is gone once the game has shut down
    std::ostringstream captured;
    std::streambuf* previous = std::cout.rdbuf(captured.rdbuf());
    playGame(
        holdKeys(1, {GLFW_KEY_ENTER}),
        [&](ScriptedPlatform& script, std::size_t, const ShownFrame& frame) {
            if (!savedRoomTwo && frame.status.rfind("remaining time in Room2 ", 0) == 0) {
                saveShownFrame("vexallor-room-2.png");
                savedRoomTwo = true;
            }
            doorOneOpenAtTheEnd = game().view().doorOpen[0];
            steer(script, legs, current);
        },
        [&](const std::vector<ShownFrame>& shown, const ScriptedPlatform&, const Game& ended) {
            EXPECT_EQ(current, legs.size()) << "the walk was not finished";
            EXPECT_TRUE(doorOneOpenAtTheEnd);
            EXPECT_EQ(ended.rules.roomsStarted, 1);
            EXPECT_FALSE(ended.rules.gameOver);
            ASSERT_FALSE(shown.empty());
            std::size_t firstInRoomTwo = 0;
            while (firstInRoomTwo < shown.size() &&
                   shown[firstInRoomTwo].status.rfind("remaining time in Room2 ", 0) != 0)
                ++firstInRoomTwo;
            ASSERT_LT(firstInRoomTwo, shown.size());
            EXPECT_TRUE(shown[firstInRoomTwo].status == "remaining time in Room2 50s " ||
                        shown[firstInRoomTwo].status == "remaining time in Room2 49s ")
                << shown[firstInRoomTwo].status;
            EXPECT_GT(shown[firstInRoomTwo].statusPixels, 50);
            EXPECT_EQ(shown.back().status.rfind("remaining time in Room2 ", 0), 0u);
            EXPECT_EQ(ended.rules.hud.hint1, "");
            EXPECT_EQ(ended.rules.hud.hint2, "");
        });
    std::cout.rdbuf(previous);
    EXPECT_NE(captured.str().find("a door: 0\n"), std::string::npos) << captured.str();
}

// Keys pressed on the opening picture are dropped when the game starts; keys held at that moment,
// or pressed later, act.
TEST(RulesScenario, OnlyKeysHeldAtTheStartOrPressedLaterAct) {
    auto tapped = [](std::set<int> keys) {
        ScriptedFrame frame;
        frame.keysTapped = {keys.begin(), keys.end()};
        return std::vector<ScriptedFrame>{frame};
    };
    auto script = [](std::initializer_list<std::vector<ScriptedFrame>> parts) {
        std::vector<ScriptedFrame> frames;
        for (const std::vector<ScriptedFrame>& part : parts)
            appendFrames(frames, part);
        return frames;
    };
    struct Case {
        const char* what;
        std::vector<ScriptedFrame> frames;
        bool wireframeOn, samplingOn;
    };
    const std::vector<Case> cases = {
        {"tapped on the opening picture",
         script({holdKeys(2), tapped({GLFW_KEY_F3, GLFW_KEY_F4}), holdKeys(2), holdKeys(1, {GLFW_KEY_ENTER}),
                 holdKeys(5)}),
         false, false},
        {"held while Enter goes down",
         script({holdKeys(2), holdKeys(1, {GLFW_KEY_ENTER, GLFW_KEY_F3}), holdKeys(5)}), true, false},
        {"tapped during play",
         script({holdKeys(1, {GLFW_KEY_ENTER}), holdKeys(2), tapped({GLFW_KEY_F3, GLFW_KEY_F4}), holdKeys(5)}),
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playGame(
            c.frames, [](ScriptedPlatform&, std::size_t, const ShownFrame&) {},
            [&](const std::vector<ShownFrame>& shown, const ScriptedPlatform&, const Game& ended) {
                EXPECT_FALSE(shown.empty());
                EXPECT_EQ(ended.toggles.wireframe, c.wireframeOn);
                EXPECT_EQ(ended.toggles.showSamplingMode, c.samplingOn);
            });
    }
}

} // namespace
