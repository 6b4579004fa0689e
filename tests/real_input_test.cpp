// The real game binary under real X input (xdotool's XTEST): where the view starts, a resize
// or a move of the window during play, the pause when another window takes the focus, and the
// menu driven by keys and the mouse.
#include "render/menu_layout.h"
#include "tests/support/process.h"
#include "tests/support/xwd_picture.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

namespace {

std::string missingTool() {
    for (const char* tool : {"xdotool", "xwd", "xlogo"})
        if (shellOutput(std::string("command -v ") + tool).empty())
            return tool;
    return "";
}

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

using xwd::Picture;
using xwd::Rgb;
using xwd::readXwd;

// The pixels left of the HUD's column and of the pause line: the view alone.
bool sameView(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height || a.width == 0)
        return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width * 3 / 10; ++x)
            if (!(a.at(x, y) == b.at(x, y)))
                return false;
    return true;
}

// Where, from the top, the dark floor starts in a column at the left: a feature of the view that
// stays in proportion whatever the window's size (the projection is stretched to the window).
double floorStartsAt(const Picture& picture) {
    int x = picture.width / 10;
    for (int y = 0; y < picture.height; ++y) {
        Rgb c = picture.at(x, y);
        if (c.r + c.g + c.b < 3 * 110)
            return double(y) / double(picture.height);
    }
    return 1.0;
}

// Whether anything differs in the top band of the picture, where the countdown stands.
bool topBandDiffers(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height)
        return true;
    for (int y = 0; y < a.height / 8; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!(a.at(x, y) == b.at(x, y)))
                return true;
    return false;
}

// The game in a window of its own, with its own empty settings and best-times places, driven
// as a player would. Escape ends it; the process is killed after five minutes whatever happens.
class RunningGame {
  public:
    RunningGame(int width, int height) : files(makeTempDir("vexallor-real-input")) {
        std::vector<std::string> arguments = {"XDG_CONFIG_HOME=" + files, "XDG_DATA_HOME=" + files, VEXALLOR_BINARY,
                                              std::to_string(width), std::to_string(height), "0"};
        game = std::thread([this, arguments] { result = runProcess("/usr/bin/env", arguments, VEXALLOR_ASSETS_DIR, 300); });
        window = shellOutput("xdotool search --sync --name \"^Vexallor\\$\" | head -n 1", 240);
    }
    ~RunningGame() { finish(); }

    const ProcessResult& finish() {
        if (game.joinable()) {
            if (!window.empty())
                shellOutput("xdotool windowfocus --sync " + window + "; xdotool key Escape");
            game.join();
            std::filesystem::remove_all(files);
        }
        return result;
    }

    void focus() { shellOutput("xdotool windowfocus --sync " + window); }
    void key(const std::string& name) { shellOutput("xdotool key " + name); }
    void pointerAt(int x, int y) { shellOutput("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y)); }
    void click() { shellOutput("xdotool click 1"); }
    void resize(int width, int height) {
        shellOutput("xdotool windowsize " + window + " " + std::to_string(width) + " " + std::to_string(height));
    }
    void move(int x, int y) {
        shellOutput("xdotool windowmove --sync " + window + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void wheelDown() { shellOutput("xdotool click 5"); }
    std::string title() { return shellOutput("xdotool getwindowname " + window); }
    const std::string& filesDir() const { return files; }
    std::string focused() { return shellOutput("xdotool getwindowfocus"); }
    Picture screenshot() {
        std::string path = files + "/shot.xwd";
        Picture picture;
        // A screenshot came back empty once in a fresh display: try again before giving up.
        for (int attempt = 0; attempt < 3 && picture.width == 0; ++attempt) {
            if (attempt > 0)
                pause(0.2);
            shellOutput("xwd -id " + window + " -silent > " + path, 20);
            picture = readXwd(path);
        }
        return picture;
    }

    std::string window;

  private:
    std::string files;
    ProcessResult result;
    std::thread game;
};

// A second X client to take the focus, as switching windows would.
class OtherWindow {
  public:
    OtherWindow() {
        pid = shellOutput("timeout 300 xlogo -geometry 100x100+1100+850 >/dev/null 2>&1 & echo $!");
        window = shellOutput("xdotool search --sync --onlyvisible --class xlogo | head -n 1", 30);
    }
    ~OtherWindow() {
        if (!pid.empty())
            shellOutput("kill " + pid);
    }
    std::string pid, window;
};

// Skips where a tool the checks drive the display with is missing.
class RealInput : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::string tool = missingTool(); !tool.empty())
            GTEST_SKIP() << tool << " is not installed";
    }
};

const double settle = 2.0; // the player has landed and stands still after this long

// Past the opening picture, standing still.
void startPlaying(RunningGame& game) {
    game.focus();
    game.key("Return");
    pause(settle);
}

// Play starts facing the same way wherever the pointer rested on the opening picture.
TEST_F(RealInput, TheFirstViewIsTheSameWhereverThePointerRested) {
    struct Resting {
        const char* where;
        int x, y;
    };
    std::vector<Picture> views;
    for (const Resting& at : {Resting{"centre", 640, 384}, Resting{"top-left corner", 20, 20},
                              Resting{"bottom-right corner", 1260, 750}}) {
        RunningGame game(1280, 768);
        ASSERT_FALSE(game.window.empty()) << "no window titled Vexallor appeared";
        game.focus();
        game.pointerAt(at.x, at.y);
        pause(0.5);
        game.key("Return");
        pause(settle);
        views.push_back(game.screenshot());
        ASSERT_EQ(views.back().width, 1280) << at.where;
        if (views.size() > 1) {
            EXPECT_TRUE(sameView(views.front(), views.back())) << "pointer left at the " << at.where;
        }
        EXPECT_EQ(game.finish().exitStatus, 0);
    }
}

// A window resized during play keeps the view: the floor starts at the same height in proportion.
TEST_F(RealInput, AResizeDuringPlayKeepsTheView) {
    RunningGame game(1280, 768);
    ASSERT_FALSE(game.window.empty()) << "no window titled Vexallor appeared";
    startPlaying(game);
    Picture before = game.screenshot();
    game.resize(800, 600);
    pause(1.0);
    Picture after = game.screenshot();
    ASSERT_EQ(before.width, 1280);
    ASSERT_EQ(after.width, 800);
    ASSERT_EQ(after.height, 600);
    double floorBefore = floorStartsAt(before);
    EXPECT_GT(floorBefore, 0.5) << "the first view faces the wall, the floor at its foot";
    EXPECT_LT(floorBefore, 1.0);
    EXPECT_NEAR(floorStartsAt(after), floorBefore, 0.01);
    EXPECT_EQ(game.finish().exitStatus, 0);
}

// A window moved during play, as a window manager's keyboard move or tiling would, keeps the view:
// the X server takes the held pointer along, and that is no mouse movement. Far moves push the
// pointer against the window's edge, a short one leaves it inside at another place. The window
// stays on the screen, where a screenshot of it shows what it draws.
TEST_F(RealInput, AMoveDuringPlayKeepsTheView) {
    struct Move {
        const char* what;
        int x, y;
    };
    RunningGame game(640, 480);
    ASSERT_FALSE(game.window.empty()) << "no window titled Vexallor appeared";
    startPlaying(game);
    Picture before = game.screenshot();
    ASSERT_EQ(before.width, 640);
    for (const Move& move : {Move{"far right and down", 600, 500}, Move{"back far left and up", 0, 0},
                             Move{"a little way", 100, 80}}) {
        game.move(move.x, move.y);
        pause(1.0);
        Picture after = game.screenshot();
        EXPECT_TRUE(sameView(before, after)) << "the view turned on moving the window " << move.what;
    }
    // Mouse look still works once the window has moved, and it turns by the pointer's movement alone.
    shellOutput("xdotool mousemove_relative -- 0 30");
    pause(1.0);
    Picture lookedDown = game.screenshot();
    EXPECT_FALSE(sameView(before, lookedDown)) << "mouse look did nothing after the moves";
    EXPECT_LT(floorStartsAt(lookedDown), floorStartsAt(before)) << "looking down raises the floor's edge";
    EXPECT_GT(floorStartsAt(lookedDown), 0.5) << "the view turned further than the mouse moved";
    EXPECT_EQ(game.finish().exitStatus, 0);
}

// Another window takes the focus: the frame counter in the title and the countdown stop. Back,
// with the pointer left elsewhere, a click goes on with the view where it was.
TEST_F(RealInput, FocusElsewherePausesAndAClickGoesOnWithoutALookJump) {
    RunningGame game(1280, 768);
    ASSERT_FALSE(game.window.empty()) << "no window titled Vexallor appeared";
    startPlaying(game);
    game.click(); // while playing: kept for its press, it must not end the pause to come
    pause(0.3);
    Picture playing = game.screenshot();

    OtherWindow other;
    ASSERT_FALSE(other.window.empty()) << "xlogo's window did not appear";
    shellOutput("xdotool windowfocus --sync " + other.window);
    ASSERT_EQ(game.focused(), other.window);
    pause(0.5);
    std::string titleAway = game.title();
    Picture away = game.screenshot();
    shellOutput("xdotool mousemove --window " + other.window + " 50 50");
    pause(2.5);
    EXPECT_EQ(game.title(), titleAway) << "frames counted while away";
    Picture stillAway = game.screenshot();
    EXPECT_FALSE(topBandDiffers(away, stillAway)) << "the countdown ran while away";
    EXPECT_TRUE(sameView(playing, away));

    game.focus();
    pause(0.5);
    EXPECT_EQ(game.title(), titleAway) << "focus alone does not go on";
    game.pointerAt(30, 700); // far from the centre, where the pointer was left
    game.click();
    pause(0.3);
    Picture goingOn = game.screenshot();
    pause(2.0);
    EXPECT_NE(game.title(), titleAway) << "the frame counter did not go on";
    Picture later = game.screenshot();
    EXPECT_TRUE(topBandDiffers(goingOn, later)) << "the countdown did not go on";
    EXPECT_TRUE(sameView(playing, later)) << "the view jumped on going on";
    EXPECT_EQ(game.finish().exitStatus, 0);
}

// The pointer over line `index` of a menu page, at 1280 x 768 where the layout is the window.
int menuLineY(int index) {
    return 768 - int(menuLineAt(index).y + menuLineSpacing * 0.25f);
}

// Tab opens the menu; the mouse opens Options and turns the volume down with the wheel; Escape
// goes back (writing the file) and back to the game, whose view has not moved.
TEST_F(RealInput, TabOpensTheMenuTheMouseChangesAValueAndPlayGoesOnWithoutALookJump) {
    RunningGame game(1280, 768);
    ASSERT_FALSE(game.window.empty()) << "no window titled Vexallor appeared";
    startPlaying(game);
    Picture before = game.screenshot();
    game.key("Tab");
    pause(0.5);
    Picture menu = game.screenshot();
    EXPECT_FALSE(sameView(before, menu)) << "the menu dims the view";
    game.pointerAt(300, menuLineY(1));
    pause(0.3);
    game.click();
    pause(0.3);
    game.pointerAt(300, menuLineY(6)); // Volume: the seventh line of the options
    pause(0.3);
    for (int i = 0; i < 3; ++i) {
        game.wheelDown();
        pause(0.2);
    }
    game.key("Escape");
    pause(0.5);
    std::ifstream saved(game.filesDir() + "/vexallor/settings.toml");
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("volume = 0.7"), std::string::npos) << text;
    game.key("Escape");
    pause(settle);
    Picture after = game.screenshot();
    EXPECT_TRUE(sameView(before, after)) << "the view stays where it was";
    EXPECT_EQ(game.finish().exitStatus, 0);
}

} // namespace
