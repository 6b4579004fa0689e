// The opening picture fills any window, turned by its unusual texture coordinates, and Escape
// on it ends the game before the scene is ever drawn.
#include "gl/window_clear.h"
#include "app/game_loop.h"
#include "platform/globals.h"
#include "app/opening_screen.h"
#include "platform/scripted_platform.h"
#include "gl/gl.h"
#include "platform/hud_state.h"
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

TEST(OpeningScreen, FillsWindowsOfAnyAspectWithTheSwappedCoordinates) {
    std::string fixture = makeOpeningFixture();
    for (auto [width, height] : {std::pair{800, 600}, {400, 700}, {1280, 768}}) {
        ProcessResult result = runInChild([&, w = width, h = height] {
            if (chdir(fixture.c_str()) != 0)
                return 90;
            screenWidth = w;
            screenHeight = h;
            if (openWindow(false) != 0)
                return 91;
            setupOpeningScreen();
            glViewport(0, 0, w, h);
            glClearColor(0, 0, 0.4f, 0);
            clearWindow();
            drawOpeningScreen();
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
            int failures = 0;
            for (auto& [pixel, colour] : expected)
                if (classify(pixel) != colour) {
                    std::printf("pixel %d %d %d, wanted colour %d\n", pixel.r, pixel.g, pixel.b, int(colour));
                    ++failures;
                }
            return failures;
        });
        EXPECT_EQ(result.exitStatus, 0) << width << "x" << height << " corners wrong\n"
                                        << result.out << result.err;
    }
}

// The committed picture as the game shows it at 1280 x 768, its design size: the controls panel
// ends 40 pixels short of the right edge, and no line of it may run on beyond.
TEST(OpeningScreen, TheControlsStayInsideTheirPanel) {
    ProcessResult result = runInChild([] {
        screenWidth = 1280;
        screenHeight = 768;
        if (openWindow(false) != 0)
            return 91;
        setupOpeningScreen();
        glViewport(0, 0, 1280, 768);
        clearWindow();
        drawOpeningScreen();
        glFinish();
        saveScreenshot("/tmp/vexallor-opening-picture.png", 1280, 768);
        // Right of the panel (x from 1244), between its top and bottom edge (150 and 720 from the top).
        const int left = 1244, bottom = 768 - 720, top = 768 - 150;
        std::vector<unsigned char> strip = readPixels(left, bottom, 1280 - left, top - bottom);
        int lettering = 0;
        for (std::size_t i = 0; i + 2 < strip.size(); i += 3)
            lettering += strip[i] > 170 && strip[i + 1] > 170 && strip[i + 2] > 170;
        std::printf("light pixels right of the panel: %d\n", lettering);
        return lettering == 0 ? 0 : 1;
    });
    EXPECT_EQ(result.exitStatus, 0) << result.out << result.err.substr(0, 1000);
}

TEST(OpeningScreen, EscapeEndsTheGameBeforeTheSceneIsDrawn) {
    std::string fixture = makeOpeningFixture();
    ProcessResult result = runInChild([&] {
        if (chdir(fixture.c_str()) != 0)
            return 90;
        ScriptedPlatform script(holdKeys(3));
        ScriptedFrame escape;
        escape.keysDown = {GLFW_KEY_ESCAPE};
        script.append(escape);
        script.append(ScriptedFrame{}); // never reached: the loop ends after the escape frame
        installPlatform(&script);
        screenWidth = 640;
        screenHeight = 480;
        if (openWindow(false) != 0)
            return 91;
        glfwSetInputMode(window, GLFW_STICKY_KEYS, 1);
        setupOpeningScreen();
        runMainLoop();
        bool endedOnEscape = script.frameIndex() == 4;
        bool neverPlayed = !gameStarted && script.title().empty() && countdownEndMs == 0;
        if (script.isPointerHeld())
            std::printf("the pointer was held on the opening picture\n");
        neverPlayed = neverPlayed && !script.isPointerHeld();
        return endedOnEscape && neverPlayed ? 0 : 1;
    });
    EXPECT_EQ(result.exitStatus, 0) << result.out << result.err;
}

// Ends the script with Escape and sets the game up on it in a 640 x 480 window, ready to run.
bool openGameEndingOnEscape(ScriptedPlatform& script) {
    ScriptedFrame escape;
    escape.keysDown = {GLFW_KEY_ESCAPE};
    script.append(escape);
    installPlatform(&script);
    screenWidth = 640;
    screenHeight = 480;
    if (openWindow(false) != 0)
        return false;
    setUpGame();
    return true;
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
        ProcessResult result = runInChild([&] {
            ScriptedPlatform script(holdKeys(3));
            ScriptedFrame press;
            press.keysDown = c.held;
            press.keysTapped = c.tapped;
            script.append(press);
            script.append(ScriptedFrame{});
            if (!openGameEndingOnEscape(script))
                return 91;
            bool startedBeforeThePress = false;
            script.afterSwap = [&](std::size_t frame) {
                if (frame == 2)
                    startedBeforeThePress = gameStarted;
            };
            runMainLoop();
            std::printf("started %d, before the press %d, title '%s', steps %llu\n", int(gameStarted),
                        int(startedBeforeThePress), script.title().c_str(), (unsigned long long)fixedStepsRun());
            bool played = gameStarted && !script.title().empty() && fixedStepsRun() > 0;
            return played && !startedBeforeThePress ? 0 : 1;
        });
        EXPECT_EQ(result.exitStatus, 0) << result.out << result.err.substr(0, 2000);
    }
}

// However long the picture stayed up, the first game frame runs one fixed step: the wait is
// neither replayed in steps nor taken from room 1's countdown. From that frame on the pointer is held.
TEST(OpeningScreen, ALongWaitIsNotReplayedInTheFirstGameFrame) {
    ProcessResult result = runInChild([] {
        const double loadingSeconds = 5, waitSeconds = 85; // room 1 would be lost in the wait
        ScriptedPlatform script(holdKeys(5, {}, waitSeconds / 5), loadingSeconds);
        ScriptedFrame enter;
        enter.keysDown = {GLFW_KEY_ENTER};
        script.append(enter);
        if (!openGameEndingOnEscape(script))
            return 91;
        std::uint64_t stepsInFirstFrame = 0;
        std::string statusAfterFirstFrame, titleAfterFirstFrame;
        bool pointerHeldOnPicture = false, pointerHeldInGame = false;
        script.afterSwap = [&](std::size_t frame) {
            if (frame == 4)
                pointerHeldOnPicture = script.isPointerHeld();
            if (frame == 5) {
                pointerHeldInGame = script.isPointerHeld();
                stepsInFirstFrame = fixedStepsRun();
                statusAfterFirstFrame = hudStatusText;
                titleAfterFirstFrame = script.title();
            }
        };
        runMainLoop();
        std::printf("steps %llu, status '%s', title '%s', game over %d\n",
                    (unsigned long long)stepsInFirstFrame, statusAfterFirstFrame.c_str(),
                    titleAfterFirstFrame.c_str(), int(gameOver));
        bool oneStep = stepsInFirstFrame <= 1;
        bool fullCountdown = statusAfterFirstFrame == "remaining time in Room1 59s " ||
                             statusAfterFirstFrame == "remaining time in Room1 60s ";
        bool titleAboutSixty = titleAfterFirstFrame.rfind("59.", 0) == 0 || titleAfterFirstFrame.rfind("60.", 0) == 0;
        std::printf("pointer held on the picture %d, in the game %d\n", int(pointerHeldOnPicture),
                    int(pointerHeldInGame));
        bool pointerHeldFromTheGameOn = !pointerHeldOnPicture && pointerHeldInGame;
        return oneStep && fullCountdown && titleAboutSixty && !gameOver && pointerHeldFromTheGameOn ? 0 : 1;
    });
    EXPECT_EQ(result.exitStatus, 0) << result.out << result.err.substr(0, 2000);
}

} // namespace
