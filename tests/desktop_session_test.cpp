// The real game on an X display of its own with a window manager (openbox), as a desktop shows
// it: the window's class and icons as the task bar reads them, and full screen at the desktop's
// own size without a mode switch; the menu's quick taps and a window closed on one of its pages.
#include "tests/support/option_rows.h"
#include "tests/support/process.h"
#include "tests/support/xwd_picture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string missingTool() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xrandr", "xwininfo", "xwd"})
        if (shellOutput(std::string("command -v ") + tool).empty())
            return tool;
    return "";
}

// A started program, ended by its id when the scope ends.
class Background {
  public:
    explicit Background(const std::string& command) : pid(shellOutput(command + " >/dev/null 2>&1 & echo $!")) {}
    ~Background() {
        if (!pid.empty())
            shellOutput("kill " + pid);
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

  private:
    std::string pid;
};

// A screen whose only mode is its size (Xvfb), or a dummy monitor of 1920 x 1080 that can switch
// to the other common sizes as a real one does (Xorg's dummy driver).
struct Screen {
    int width = 1920, height = 1080;
    bool switchesModes = false;
};

// Xorg's dummy monitor: 1920 x 1080 to start with, 1280 x 768 among the modes it offers.
const char* dummyMonitorConfig = R"(Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
    Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
    Modeline "1280x768" 79.50 1280 1344 1472 1664 768 771 778 798 -hsync +vsync
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1920x1080" "1280x768"
        Virtual 1920 1080
    EndSubSection
EndSection
Section "ServerFlags"
    Option "AutoAddDevices" "false"
EndSection
)";

std::string serverCommand(const Screen& screen, const std::string& files) {
    if (!screen.switchesModes)
        return "timeout 300 Xvfb -displayfd 3 -nolisten tcp -screen 0 " + std::to_string(screen.width) + "x" +
               std::to_string(screen.height) + "x24";
    std::ofstream(files + "/xorg.conf") << dummyMonitorConfig;
    fs::create_directories(files + "/xorg.conf.d");
    return "timeout 300 Xorg -displayfd 3 -nolisten tcp -noreset -config " + files + "/xorg.conf -configdir " + files +
           "/xorg.conf.d -logfile " + files + "/xorg.log";
}

// An X server with openbox managing its windows, and the game's own empty settings and
// best-times places.
class Desktop {
  public:
    explicit Desktop(const Screen& screen) : files(makeTempDir("vexallor-desktop")) {
        std::string numberFile = files + "/display";
        server = std::make_unique<Background>(serverCommand(screen, files) + " 3>" + numberFile);
        for (int i = 0; i < 100 && display.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::ifstream in(numberFile);
            std::string number;
            if (in >> number)
                display = ":" + number;
        }
        if (display.empty())
            return;
        windowManager = std::make_unique<Background>("DISPLAY=" + display + " timeout 300 openbox");
        // openbox owns the screen once it has set its supporting window.
        for (int i = 0; i < 100 && x("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") == std::string::npos;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ~Desktop() {
        endGame();
        windowManager.reset();
        server.reset();
        fs::remove_all(files);
    }

    // A command run against this display.
    std::string x(const std::string& command, int timeoutSeconds = 20) {
        return shellOutput("DISPLAY=" + display + " " + command, timeoutSeconds);
    }

    void writeSettings(const std::string& text) {
        fs::create_directories(files + "/vexallor");
        std::ofstream(files + "/vexallor/settings.toml") << text;
    }

    // The game with these arguments; the id of its window once it has drawn the opening picture.
    std::string startGame(const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {"DISPLAY=" + display, "XDG_CONFIG_HOME=" + files, "XDG_DATA_HOME=" + files,
                                            VEXALLOR_BINARY};
        command.insert(command.end(), arguments.begin(), arguments.end());
        game = std::thread([this, command] { result = runProcess("/usr/bin/env", command, VEXALLOR_ASSETS_DIR, 300); });
        window = x("xdotool search --sync --onlyvisible --name '^Vexallor$' | head -n 1", 120);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        return window;
    }

    const ProcessResult& endGame() {
        if (game.joinable()) {
            if (!window.empty())
                x("xdotool windowfocus --sync " + window + " key --window " + window + " Escape");
            game.join();
        }
        return result;
    }

    void key(const std::string& name) { x("xdotool windowfocus --sync " + window + " key --window " + window + " " + name); }
    // The keys one after the other 2 ms apart, through the server as a keyboard's: four taps are
    // quicker than a frame. (Taps within one millisecond GLFW itself takes for one.)
    void quickKeys(const std::string& names) {
        x("xdotool windowfocus --sync " + window + " key --delay 2 " + names);
    }
    std::string settingsText() {
        std::ifstream in(files + "/vexallor/settings.toml");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The window as a player sees it, kept in the test directory for a look.
    xwd::Picture screenshot(const std::string& name) {
        std::string path = testing::TempDir() + "/vexallor-" + name + ".xwd";
        x("xwd -id " + window + " -silent > " + path);
        return xwd::readXwd(path);
    }

    std::string display, window, files;

  private:
    std::unique_ptr<Background> server, windowManager;
    std::thread game;
    ProcessResult result;
};

class DesktopSession : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::string tool = missingTool(); !tool.empty())
            GTEST_SKIP() << tool << " is not installed";
    }
};

// "WIDTHxHEIGHT" of what xwininfo says of a window.
std::string windowSize(Desktop& desktop, const std::string& window) {
    std::string info = desktop.x("xwininfo -id " + window);
    std::smatch width, height;
    if (!std::regex_search(info, width, std::regex("Width: (\\d+)")) ||
        !std::regex_search(info, height, std::regex("Height: (\\d+)")))
        return "";
    return width[1].str() + "x" + height[1].str();
}

// The monitor's current mode as RandR reports it.
std::string screenMode(Desktop& desktop) {
    std::smatch current;
    std::string randr = desktop.x("xrandr");
    if (!std::regex_search(randr, current, std::regex(" connected (primary )?(\\d+)x(\\d+)\\+")))
        return "";
    return current[2].str() + "x" + current[3].str();
}

// How many colours the rectangle holds.
std::size_t coloursIn(const xwd::Picture& picture, int left, int right, int top, int bottom) {
    std::set<int> colours;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            xwd::Rgb c = picture.at(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    return colours.size();
}

TEST_F(DesktopSession, TheWindowCarriesTheGamesClassAndIcons) {
    Desktop desktop(Screen{1280, 1024, false});
    ASSERT_FALSE(desktop.display.empty()) << "Xvfb did not start";
    std::string window = desktop.startGame({"640", "480", "0"});
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(desktop.x("xprop -id " + window + " WM_CLASS"), "WM_CLASS(STRING) = \"vexallor\", \"vexallor\"");
    // Each icon as its width, its height, then its pixels from the top row, alpha in the top byte.
    std::istringstream numbers(desktop.x("xprop -id " + window + " -f _NET_WM_ICON 32c ' $0+' _NET_WM_ICON | tr -d ','"));
    std::string name;
    numbers >> name;
    std::vector<unsigned long> sides;
    unsigned long width = 0, height = 0;
    while (numbers >> width >> height && width == height && width <= 256) {
        sides.push_back(width);
        std::vector<unsigned long> pixels(width * height);
        for (unsigned long& pixel : pixels)
            numbers >> pixel;
        EXPECT_EQ(pixels.front() >> 24, 0u) << width << ": the corner is cut round";
        EXPECT_EQ(pixels[height / 2 * width + width / 2] >> 24, 255u) << width << ": the door is opaque";
    }
    EXPECT_EQ(sides, (std::vector<unsigned long>{32, 48, 64, 128, 256}));
    ProcessResult ended = desktop.endGame();
    EXPECT_EQ(ended.exitStatus, 0) << ended.err;
}

// The command line's 1280 x 768 full screen on a 1920 x 1080 monitor: "desktop" keeps the
// monitor's mode and draws at its size; "exclusive" (where the monitor can switch) switches to
// 1280 x 768 for the game and back, which shows that a switch would be seen.
TEST_F(DesktopSession, DesktopFullScreenDrawsAtTheMonitorsOwnSizeWithoutAModeSwitch) {
    struct Case {
        const char* name;
        Screen screen;
        const char* mode;
        const char* modeWhilePlaying;
    };
    const Case cases[] = {
        {"xvfb-desktop", {1920, 1080, false}, "desktop", "1920x1080"},
        {"dummy-desktop", {1920, 1080, true}, "desktop", "1920x1080"},
        {"dummy-exclusive", {1920, 1080, true}, "exclusive", "1280x768"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop desktop(c.screen);
        if (desktop.display.empty()) {
            EXPECT_TRUE(c.screen.switchesModes) << "Xvfb did not start";
            std::cout << c.name << ": skipped, Xorg with the dummy driver did not start\n";
            continue;
        }
        ASSERT_EQ(screenMode(desktop), "1920x1080");
        desktop.writeSettings(std::string("[display]\nfullscreen = \"") + c.mode + "\"\n");
        std::string window = desktop.startGame({});
        ASSERT_FALSE(window.empty());
        desktop.key("Return");
        std::this_thread::sleep_for(std::chrono::seconds(2));
        EXPECT_EQ(screenMode(desktop), c.modeWhilePlaying);
        EXPECT_EQ(windowSize(desktop, window), c.modeWhilePlaying);
        xwd::Picture playing = desktop.screenshot(c.name);
        if (std::string(c.mode) == "desktop") {
            ASSERT_EQ(playing.width, 1920);
            ASSERT_EQ(playing.height, 1080);
            // Drawn at 1280 x 768, the frame would leave the clear colour alone beyond it: the
            // room fills the corner far from the origin too.
            EXPECT_GT(coloursIn(playing, 1400, 1920, 0, 250), 20u);
            EXPECT_GT(coloursIn(playing, 0, 500, 830, 1080), 20u);
        }
        ProcessResult ended = desktop.endGame();
        EXPECT_EQ(ended.exitStatus, 0) << ended.err;
        EXPECT_EQ(screenMode(desktop), "1920x1080");
    }
}

// With mouse.raw the held pointer's raw motion still turns the view, and nothing is said of it
// where the display offers raw motion (Xvfb does).
TEST_F(DesktopSession, RawMouseMotionTurnsTheView) {
    Desktop desktop(Screen{1280, 1024, false});
    ASSERT_FALSE(desktop.display.empty()) << "Xvfb did not start";
    desktop.writeSettings("[mouse]\nraw = true\n");
    std::string window = desktop.startGame({"800", "600", "0"});
    ASSERT_FALSE(window.empty());
    desktop.key("Return");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    xwd::Picture before = desktop.screenshot("raw-before");
    for (int i = 0; i < 10; ++i)
        desktop.x("xdotool mousemove_relative -- 30 0");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    xwd::Picture after = desktop.screenshot("raw-after");
    ASSERT_EQ(before.width, 800);
    ASSERT_EQ(after.width, 800);
    // The left third holds the view alone, no HUD line.
    std::size_t changed = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 260; ++x)
            changed += before.at(x, y) == after.at(x, y) ? 0 : 1;
    EXPECT_GT(changed, std::size_t(260 * 600 / 4));
    ProcessResult ended = desktop.endGame();
    EXPECT_EQ(ended.exitStatus, 0) << ended.err;
    EXPECT_EQ(ended.err.find("raw mouse motion"), std::string::npos) << ended.err;
}

// In the menu, each of four taps of Down quicker than a frame moves the focus a line: Enter then
// turns the fifth setting of the options, not the second.
TEST_F(DesktopSession, QuickTapsInTheMenuEachMoveTheFocus) {
    Desktop desktop(Screen{1280, 1024, false});
    ASSERT_FALSE(desktop.display.empty()) << "Xvfb did not start";
    ASSERT_FALSE(desktop.startGame({"800", "600", "0"}).empty());
    for (const char* name : {"Tab", "Down", "Return"}) {
        desktop.key(name);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    desktop.quickKeys("Down Down Down Down");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    desktop.key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    desktop.key("Escape"); // leaving the page writes the file
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::string text = desktop.settingsText();
    ASSERT_EQ(rowOf("view.keep_proportions"), 4);
    EXPECT_NE(text.find("keep_proportions = true"), std::string::npos) << text;
    EXPECT_NE(text.find("invert_y = false"), std::string::npos) << text;
    desktop.key("Escape"); // back to the opening picture
    // A press in the frame that left the menu is not taken as quitting: the next one is.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ProcessResult ended = desktop.endGame();
    EXPECT_EQ(ended.exitStatus, 0) << ended.err;
}

// The window closed by the window manager (Alt+F4) while the Options page shows a change: the
// game ends, and the file the next start reads holds the change.
TEST_F(DesktopSession, AWindowClosedOnTheOptionsPageKeepsItsChange) {
    Desktop desktop(Screen{1280, 1024, false});
    ASSERT_FALSE(desktop.display.empty()) << "Xvfb did not start";
    ASSERT_FALSE(desktop.startGame({"800", "600", "0"}).empty());
    for (const char* name : {"Tab", "Down", "Return", "Right"}) {
        desktop.key(name);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    desktop.key("alt+F4");
    desktop.window.clear(); // gone: nothing is left to send Escape to
    ProcessResult ended = desktop.endGame();
    EXPECT_EQ(ended.exitStatus, 0) << ended.err;
    std::string text = desktop.settingsText();
    EXPECT_NE(text.find("sensitivity = 1.1"), std::string::npos) << text;
}

} // namespace
