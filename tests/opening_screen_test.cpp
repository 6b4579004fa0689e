// The opening picture fills any window, turned by its unusual texture coordinates, and Escape
// on it ends the game before the scene is ever drawn.
#include "gl/window_clear.h"
#include "app/game_loop.h"
#include "app/opening_screen.h"
#include "app/start_up_reading.h"
#include "demo/demo_session.h"
#include "physics/physics_world.h"
#include "platform/scripted_platform.h"
#include "gl/gl.h"
#include "tests/support/gl_context.h"
#include "tests/support/process.h"

#include <FreeImage.h>
#include <filesystem>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Quadrants by texture coordinate: (u low, v low) red, (u high, v low) green,
// (u low, v high) blue, (u high, v high) white.
void writeQuadrantPicture(const std::string& path) {
    const int side = 64;
    FIBITMAP* bitmap = FreeImage_Allocate(side, side, 24);
    for (int row = 0; row < side; ++row)       // v grows with the stored row
        for (int col = 0; col < side; ++col) { // u grows with the column
            bool uHigh = col >= side / 2, vHigh = row >= side / 2;
            RGBQUAD c{};
            c.rgbRed = (!vHigh && !uHigh) || (uHigh && vHigh) ? 255 : 0;
            c.rgbGreen = uHigh ? 255 : 0;
            c.rgbBlue = vHigh ? 255 : 0;
            FreeImage_SetPixelColor(bitmap, col, row, &c);
        }
    FreeImage_Save(FIF_JPEG, bitmap, path.c_str(), JPEG_QUALITYSUPERB);
    FreeImage_Unload(bitmap);
}

std::string makeOpeningFixture() {
    std::string dir = makeTempDir();
    fs::create_directories(dir + "/textures");
    fs::copy(std::string(VEXALLOR_ASSETS_DIR) + "/Shaders", dir + "/Shaders", fs::copy_options::recursive);
    writeQuadrantPicture(dir + "/textures/opening1b.jpg");
    return dir;
}

enum Colour { Red, Green, Blue, White, Other };

Colour classify(Rgb p) {
    auto high = [](int v) { return v > 180; };
    auto low = [](int v) { return v < 75; };
    if (high(p.r) && low(p.g) && low(p.b))
        return Red;
    if (low(p.r) && high(p.g) && low(p.b))
        return Green;
    if (low(p.r) && low(p.g) && high(p.b))
        return Blue;
    if (high(p.r) && high(p.g) && high(p.b))
        return White;
    return Other;
}

// The game's window at the size asked for, closed again when it goes.
struct Window {
    Window(int width, int height) {
        opened = openWindow(WindowRequest{width, height, false}, this->width, this->height) == 0;
    }
    ~Window() {
        if (opened)
            closeWindow();
    }
    bool opened = false;
    int width = 0, height = 0;
};

// Runs in another directory, and comes back.
struct InDirectory {
    explicit InDirectory(const std::string& dir) : previous(fs::current_path()) { fs::current_path(dir); }
    ~InDirectory() { fs::current_path(previous); }
    fs::path previous;
};

TEST(OpeningScreen, FillsWindowsOfAnyAspectWithTheSwappedCoordinates) {
    std::string fixture = makeOpeningFixture();
    for (auto [w, h] : {std::pair{800, 600}, {400, 700}, {1280, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        InDirectory inFixture(fixture);
        Window window(w, h);
        ASSERT_TRUE(window.opened);
        StartUpReading reading(StartUpReading::Mode::OnTheSpot);
        OpeningScreen opening(reading);
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0.4f, 0);
        clearWindow();
        opening.draw();
        glFinish();
        // Screen x follows v and screen y follows u. Probe a tenth inside each corner: the
        // repeat wrap blends the very edge with the opposite side.
        int nearX = w / 10, farX = w - w / 10, nearY = h / 10, farY = h - h / 10;
        const std::pair<Rgb, Colour> expected[] = {
            {pixelAt(nearX, nearY), Red},
            {pixelAt(nearX, farY), Green},
            {pixelAt(farX, nearY), Blue},
            {pixelAt(farX, farY), White},
        };
        for (auto& [pixel, colour] : expected)
            EXPECT_EQ(classify(pixel), colour) << "pixel " << pixel.r << " " << pixel.g << " " << pixel.b;
    }
    fs::remove_all(fixture);
}

// The committed picture as the game shows it at 1280 x 768, its design size: the controls panel
// ends 40 pixels short of the right edge, and no line of it may run on beyond.
TEST(OpeningScreen, TheControlsStayInsideTheirPanel) {
    Window window(1280, 768);
    ASSERT_TRUE(window.opened);
    StartUpReading reading(StartUpReading::Mode::OnTheSpot);
    OpeningScreen opening(reading);
    glViewport(0, 0, 1280, 768);
    clearWindow();
    opening.draw();
    glFinish();
    saveScreenshot("/tmp/vexallor-opening-picture.png", 1280, 768);
    // Right of the panel (x from 1244), between its top and bottom edge (150 and 720 from the top).
    const int left = 1244, bottom = 768 - 720, top = 768 - 150;
    std::vector<unsigned char> strip = readPixels(left, bottom, 1280 - left, top - bottom);
    int lettering = 0;
    for (std::size_t i = 0; i + 2 < strip.size(); i += 3)
        lettering += strip[i] > 170 && strip[i + 1] > 170 && strip[i + 2] > 170;
    EXPECT_EQ(lettering, 0) << "light pixels right of the panel";
}

TEST(OpeningScreen, EscapeEndsTheGameBeforeTheSceneIsDrawn) {
    ScriptedPlatform script(holdKeys(3));
    ScriptedFrame escape;
    escape.keysDown = {GLFW_KEY_ESCAPE};
    script.append(escape);
    script.append(ScriptedFrame{}); // never reached: the loop ends after the escape frame
    {
        Window window(640, 480);
        ASSERT_TRUE(window.opened);
        GameProgram program(script, window.width, window.height);
        program.runMainLoop();
        EXPECT_EQ(script.frameIndex(), 4u) << "ended on the escape";
        EXPECT_FALSE(program.started());
        EXPECT_EQ(script.title(), "");
        EXPECT_EQ(program.game().rules.countdownEndMs, 0);
        EXPECT_EQ(program.game().stepsRun, 0u);
        EXPECT_FALSE(script.isPointerHeld()) << "the pointer was held on the opening picture";
    }
}

// The keypad's Enter starts the game as the main Enter does, held or tapped between two frames.
TEST(OpeningScreen, EitherEnterKeyStartsTheGame) {
    struct Case {
        const char* what;
        std::set<int> held, tapped;
    };
    for (const Case& c : {Case{"Enter held", {GLFW_KEY_ENTER}, {}}, Case{"keypad Enter held", {GLFW_KEY_KP_ENTER}, {}},
                          Case{"keypad Enter tapped", {}, {GLFW_KEY_KP_ENTER}}}) {
        SCOPED_TRACE(c.what);
        ScriptedPlatform script(holdKeys(3));
        ScriptedFrame press;
        press.keysDown = c.held;
        press.keysTapped = {c.tapped.begin(), c.tapped.end()};
        script.append(press);
        script.append(ScriptedFrame{});
        ScriptedFrame escape;
        escape.keysDown = {GLFW_KEY_ESCAPE};
        script.append(escape);
        {
            Window window(640, 480);
            ASSERT_TRUE(window.opened);
            GameProgram program(script, window.width, window.height);
            bool startedBeforeThePress = false;
            script.afterSwap = [&](std::size_t frame) {
                if (frame == 2)
                    startedBeforeThePress = program.started();
            };
            program.runMainLoop();
            EXPECT_FALSE(startedBeforeThePress);
            EXPECT_TRUE(program.started());
            EXPECT_FALSE(script.title().empty());
            EXPECT_GT(program.game().stepsRun, 0u);
        }
    }
}

// However long the picture stayed up, the first game frame runs one fixed step: the wait is
// neither replayed in steps nor taken from room 1's countdown. From that frame on the pointer is held.
TEST(OpeningScreen, ALongWaitIsNotReplayedInTheFirstGameFrame) {
    const double loadingSeconds = 5, waitSeconds = 85; // room 1 would be lost in the wait
    ScriptedPlatform script(holdKeys(5, {}, waitSeconds / 5), loadingSeconds);
    ScriptedFrame enter;
    enter.keysDown = {GLFW_KEY_ENTER};
    script.append(enter);
    ScriptedFrame escape;
    escape.keysDown = {GLFW_KEY_ESCAPE};
    script.append(escape);
    {
        Window window(640, 480);
        ASSERT_TRUE(window.opened);
        GameProgram program(script, window.width, window.height);
        std::uint64_t stepsInFirstFrame = 0;
        std::string statusAfterFirstFrame, titleAfterFirstFrame;
        bool pointerHeldOnPicture = false, pointerHeldInGame = false;
        script.afterSwap = [&](std::size_t frame) {
            if (frame == 4)
                pointerHeldOnPicture = script.isPointerHeld();
            if (frame == 5) {
                pointerHeldInGame = script.isPointerHeld();
                stepsInFirstFrame = program.game().stepsRun;
                statusAfterFirstFrame = program.game().rules.hud.status;
                titleAfterFirstFrame = script.title();
            }
        };
        program.runMainLoop();
        EXPECT_LE(stepsInFirstFrame, 1u);
        EXPECT_TRUE(statusAfterFirstFrame == "remaining time in Room1 59s " ||
                    statusAfterFirstFrame == "remaining time in Room1 60s ")
            << statusAfterFirstFrame;
        EXPECT_TRUE(titleAfterFirstFrame.rfind("59.", 0) == 0 || titleAfterFirstFrame.rfind("60.", 0) == 0)
            << titleAfterFirstFrame;
        EXPECT_FALSE(program.game().rules.gameOver);
        EXPECT_FALSE(pointerHeldOnPicture);
        EXPECT_TRUE(pointerHeldInGame);
    }
}

// Started while another window holds the focus, the game pauses before its first step: the
// paused picture is room 1 from where the player stands, with its status line, under the banner
// (it was clear blue with one pillar, from a camera no step had placed).
TEST(OpeningScreen, APauseBeforeTheFirstStepShowsRoomOneFromThePlayersPlace) {
    ScriptedFrame enter;
    enter.keysDown = {GLFW_KEY_ENTER};
    enter.focused = false;
    ScriptedPlatform script({enter});
    ScriptedFrame away;
    away.focused = false;
    script.append(away);
    SessionOptions options;
    options.width = 640;
    options.height = 480;
    std::uint64_t stepsWhenShown = 99;
    bool pausedWhenShown = false;
    glm::vec3 eye(0.0f), player(1.0f);
    std::string status;
    std::vector<unsigned char> picture;
    options.beforeSwap = [&](std::size_t frame, GameProgram& program) {
        if (frame != 1)
            return;
        stepsWhenShown = program.game().stepsRun;
        pausedWhenShown = program.paused();
        eye = program.game().view().eye;
        player = program.game().physics->playerPosition();
        status = program.game().view().hud.status;
        picture = readPixels(0, 0, program.drawingWidth(), program.drawingHeight());
    };
    SessionResult result = runSession(script, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(stepsWhenShown, 0u);
    EXPECT_TRUE(pausedWhenShown);
    EXPECT_EQ(eye, player) << "the camera stands where the player does";
    EXPECT_EQ(status, "remaining time in Room1 60s ");
    ASSERT_FALSE(picture.empty());
    std::size_t clearBlue = 0;
    for (std::size_t i = 0; i + 2 < picture.size(); i += 3)
        clearBlue += picture[i] < 8 && picture[i + 1] < 8 && picture[i + 2] > 90 && picture[i + 2] < 115;
    EXPECT_LT(clearBlue, picture.size() / 3 / 20) << "the room fills the picture, not the clear colour";
}

} // namespace
