// The gamepad: its sticks' dead zone, its buttons acting exactly as the keys they stand for, and
// play by gamepad alone through the real loop: walking, jumping, looking as the mouse settings
// ask, and picking and opening door 1.
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "render/window_picture.h"
#include "platform/input_reader.h"
#include "platform/player_command.h"
#include "platform/scripted_platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

std::vector<ScriptedFrame> script(const std::string& text) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    EXPECT_TRUE(parseDemoScript(text, "pad.vxs", frames, error)) << error;
    return frames;
}

TEST(GamepadStick, PushesOnlyPastTheDeadZoneAndNeverBeyondFullTilt) {
    struct Case {
        float x, y, pushX, pushY;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {0.15f, -0.1f, 0, 0}, // a worn stick at rest
        {0.2f, 0, 0, 0},      // the zone's edge
        {0.6f, 0, 0.5f, 0},   // half way from the edge to full tilt
        {0, -1, 0, -1},
        {-0.6f, 0.8f, -0.6f, 0.8f},           // full tilt on the diagonal
        {1, 1, 0.70710678f, 0.70710678f},      // a square gate's corner: still full tilt
        {NAN, 0.5f, 0, 0},
        {INFINITY, 1, 0, 0},
    };
    for (const Case& c : cases) {
        glm::vec2 push = stickPush(c.x, c.y);
        EXPECT_NEAR(push.x, c.pushX, 1e-6f) << c.x << ", " << c.y;
        EXPECT_NEAR(push.y, c.pushY, 1e-6f) << c.x << ", " << c.y;
    }
}

// One step a frame, each frame's command as the game sees it.
std::vector<PlayerCommand> readCommands(std::vector<ScriptedFrame> frames) {
    ScriptedPlatform input(std::move(frames));
    CommandReader reader;
    std::vector<PlayerCommand> commands;
    while (!input.finished()) {
        commands.push_back(reader.read(input));
        input.swapBuffers();
    }
    return commands;
}

std::string describeActions(const PlayerCommand& c) {
    std::ostringstream text;
    text << "jump " << c.jump << " pick " << c.pick << " open " << c.open << " walk " << c.walk.forward
         << c.walk.back << c.walk.left << c.walk.right;
    return text.str();
}

// A held button acts in every step as its held key does, and a button let go acts no more.
TEST(GamepadButtons, ActStepByStepAsTheKeysTheyStandFor) {
    const std::pair<int, int> pairs[] = {{GLFW_GAMEPAD_BUTTON_A, GLFW_KEY_SPACE},
                                         {GLFW_GAMEPAD_BUTTON_X, GLFW_KEY_E},
                                         {GLFW_GAMEPAD_BUTTON_B, GLFW_KEY_R}};
    const bool pattern[] = {true, true, false, true, false, false, true};
    for (auto [button, key] : pairs) {
        std::vector<ScriptedFrame> byKey, byButton;
        for (bool down : pattern) {
            ScriptedFrame frame;
            frame.keysDown = {GLFW_KEY_W};
            byButton.push_back(frame);
            byButton.back().gamepad = true;
            if (down) {
                frame.keysDown.insert(key);
                byButton.back().buttonsDown = {button};
            }
            byKey.push_back(frame);
        }
        std::vector<PlayerCommand> keyed = readCommands(byKey), pressed = readCommands(byButton);
        ASSERT_EQ(keyed.size(), pressed.size());
        for (std::size_t i = 0; i < keyed.size(); ++i)
            EXPECT_EQ(describeActions(pressed[i]), describeActions(keyed[i])) << "button " << button << ", step " << i;
        EXPECT_NE(describeActions(pressed[0]), describeActions(pressed[2])) << "button " << button << " acts";
    }
}

// Start is Enter wherever the game asks for Enter: the opening picture, the pause, the ending.
TEST(GamepadButtons, StartIsEnter) {
    std::vector<ScriptedFrame> frames = script("pad Start 1f\npad 1f\ntap Enter\nwait 1f\npad A+X+B 1f\n");
    ScriptedPlatform input(frames);
    PlatformReader reader(input);
    std::vector<bool> seen;
    while (!input.finished()) {
        seen.push_back(reader.readFrame(false).enter);
        input.swapBuffers();
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, false}));
}

struct Seen {
    glm::vec3 eye;
    float yaw = 0, pitch = 0;
    bool doorPicked = false, doorOpened = false;
};

// Plays a script through the real loop and watches the player after every frame of the game.
std::vector<Seen> playWatching(const std::string& text, SessionOptions options = {}) {
    ScriptedPlatform input(script(text));
    std::vector<Seen> seen;
    options.width = 320;
    options.height = 200;
    options.keepFrameTimes = false;
    std::function<void(std::size_t, GameProgram&)> probe = options.beforeSwap;
    options.beforeSwap = [&](std::size_t frame, GameProgram& program) {
        const Game& game = program.game();
        if (program.started())
            seen.push_back({game.camera.position, game.camera.horizontalAngle, game.camera.verticalAngle,
                            game.doors[0].picked, game.doors[0].opened});
        if (probe)
            probe(frame, program);
    };
    SessionResult result = runSession(input, options);
    EXPECT_EQ(result.status, 0);
    return seen;
}

// The right stick turns as the mouse does, by the same sensitivity and inverted y; a stick at rest
// within the dead zone turns nothing.
TEST(GamepadPlay, TheRightStickLooksAsTheMouseSettingsAsk) {
    const std::string text = "pad Start 1f\npad 2f\npad right 1,0 10f\npad right 0,1 10f\n"
                             "pad right 0.15,-0.1 10f\npad 2f\n";
    const std::pair<float, bool> cases[] = {{1.0f, false}, {2.0f, false}, {0.5f, true}};
    for (auto [sensitivity, invertY] : cases) {
        SCOPED_TRACE(testing::Message() << "sensitivity " << sensitivity << ", invert " << invertY);
        SessionOptions options;
        options.program.settings.mouse.sensitivity = sensitivity;
        options.program.settings.mouse.invertY = invertY;
        std::vector<Seen> seen = playWatching(text, options);
        ASSERT_EQ(seen.size(), 35u);
        // Full tilt for 10 steps: right by 80 mouse pixels' worth, then down by as much.
        const float turn = 10 * 8 * 0.005f * sensitivity;
        EXPECT_EQ(seen[2].yaw, 3.14f);
        EXPECT_NEAR(seen[12].yaw - seen[2].yaw, -turn, 1e-4f);
        EXPECT_EQ(seen[12].pitch, 0.0f);
        EXPECT_NEAR(seen[22].pitch - seen[12].pitch, invertY ? turn : -turn, 1e-4f);
        EXPECT_EQ(seen[22].yaw, seen[12].yaw);
        EXPECT_EQ(seen[34].yaw, seen[22].yaw) << "within the dead zone";
        EXPECT_EQ(seen[34].pitch, seen[22].pitch) << "within the dead zone";
    }
}

// A worn left stick resting within its dead zone walks nowhere in play; just past it, it walks a
// little (a stick read around the dead zone walked at the stick's own value).
TEST(GamepadPlay, TheLeftStickWalksOnlyPastItsDeadZone) {
    const std::string text = "pad Start 1f\npad 10f\npad left 0.1,-0.17 120f\npad 10f\n"
                             "pad left 0,-0.4 60f\npad 5f\n";
    std::vector<Seen> seen = playWatching(text);
    ASSERT_EQ(seen.size(), 206u);
    const glm::vec3 rest = seen[10].eye, worn = seen[140].eye, pushed = seen[205].eye;
    EXPECT_NEAR(worn.x, rest.x, 1e-4f) << "within the dead zone";
    EXPECT_NEAR(worn.z, rest.z, 1e-4f) << "within the dead zone";
    float walked = std::hypot(pushed.x - worn.x, pushed.z - worn.z);
    EXPECT_GT(walked, 0.1f) << "past it the stick walks";
    EXPECT_LT(walked, 60 * 1.1f / 60 * 0.5f) << "and slower than a full push";
}

std::string screenshotPath(const std::string& name) {
    const char* dir = std::getenv("VEXALLOR_SCREENSHOT_DIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

// From the start at (6, 2) looking along -z: a jump, the left stick pulled back walks 5 units to
// the doorway's z, pushed left 1 unit towards the west wall, the right stick turns a quarter left
// to face door 1, X picks it and B opens it.
TEST(GamepadPlay, AloneWalksJumpsPicksAndOpensDoorOne) {
    const std::string text = "pad Start 1f\npad 10f\n"
                             "pad A 1f\npad 60f\n"              // frames 11 to 71
                             "pad left 0,1 273f\npad 10f\n"     // to 354
                             "pad left -1,0 55f\npad 10f\n"     // to 419
                             "pad right -1,0 39f\npad 5f\n"     // to 463
                             "pad X 1f\npad 10f\npad B 1f\npad 30f\n";
    SessionOptions options;
    options.beforeSwap = [](std::size_t frame, GameProgram& program) {
        if (frame == 505) {
            EXPECT_EQ(writeScreenshot(screenshotPath("gamepad_door1_open.png"), program.drawingWidth(),
                                      program.drawingHeight()),
                      "");
        }
    };
    std::vector<Seen> seen = playWatching(text, options);
    ASSERT_EQ(seen.size(), 506u);
    const glm::vec3 start = seen[10].eye;
    EXPECT_NEAR(start.x, 6.0f, 0.01f);
    EXPECT_NEAR(start.z, 2.0f, 0.01f);
    float highest = start.y;
    for (std::size_t i = 11; i < 72; ++i)
        highest = std::max(highest, seen[i].eye.y);
    EXPECT_GT(highest, start.y + 0.5f) << "A jumps";
    EXPECT_NEAR(seen[71].eye.y, start.y, 0.01f) << "and lands";

    const glm::vec3 back = seen[354].eye;
    EXPECT_NEAR(back.z - start.z, 273 * 1.1f / 60, 0.05f) << "walked back at the walk's speed";
    EXPECT_NEAR(back.x, start.x, 0.01f);
    const glm::vec3 left = seen[419].eye;
    EXPECT_NEAR(left.x - back.x, -55 * 1.1f / 60, 0.05f) << "stepped left";
    EXPECT_NEAR(left.z, back.z, 0.01f);
    EXPECT_NEAR(seen[463].yaw - seen[419].yaw, 39 * 8 * 0.005f, 1e-4f) << "turned left";

    EXPECT_FALSE(seen[463].doorPicked);
    EXPECT_TRUE(seen[464].doorPicked) << "X picks";
    EXPECT_FALSE(seen[474].doorOpened);
    EXPECT_TRUE(seen[475].doorOpened) << "B opens";
    EXPECT_TRUE(seen.back().doorOpened);
}

} // namespace
