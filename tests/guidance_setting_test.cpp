// G on the opening picture turns guidance on and off and keeps it in the settings file, whole.
#include "app/game_loop.h"
#include "app/guidance_setting.h"
#include "app/settings_file.h"
#include "platform/scripted_platform.h"
#include "platform/whole_file.h"
#include "tests/support/process.h"

#include <filesystem>
#include "platform/replaced_file.h"
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string textOf(const std::string& path) {
    return readWholeFile(path, maxSettingsFileBytes).text;
}

void writeText(const std::string& path, const std::string& text) {
    std::string error;
    ASSERT_TRUE(writeFileWhole(path, text, error)) << error;
}

// G writes the file as the menu does: whole, every other key as loaded, a hand-written file kept
// aside once, and a place that cannot be written named without touching anything.
TEST(GuidanceSetting, IsKeptBesideTheOtherKeysAndAHandWrittenFileIsKeptAsideOnce) {
    std::string dir = makeTempDir();
    struct Case {
        const char* what;
        const char* before; // nullptr: no file
    };
    const Case cases[] = {
        {"no file, no directory", nullptr},
        {"other keys", "[mouse]\nsensitivity = 2.5\n[view]\nlimit_pitch = true\nguidance = false\n"},
        {"dotted keys", "view.field_of_view = 70\naudio = { volume = 0.5 }\n"},
        {"a file that does not parse", "[view\nguidance = false\n"},
        {"view that is not a table", "view = 3\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = dir + "/" + std::to_string(n++) + "/vexallor/settings.toml";
        Settings before;
        if (c.before) {
            fs::create_directories(fs::path(path).parent_path());
            writeText(path, c.before);
            before = loadSettingsFile(path).settings;
        }
        EXPECT_EQ(keepGuidanceSetting(path, before, true), "");
        LoadedSettings after = loadSettingsFile(path);
        EXPECT_TRUE(after.messages.empty()) << after.messages.front();
        EXPECT_TRUE(after.settings.view.guidance);
        EXPECT_EQ(after.settings.mouse.sensitivity, before.mouse.sensitivity);
        EXPECT_EQ(after.settings.view.limitPitch, before.view.limitPitch);
        EXPECT_EQ(after.settings.view.fieldOfViewDegrees, before.view.fieldOfViewDegrees);
        EXPECT_EQ(after.settings.audio.volume, before.audio.volume);
        if (c.before)
            EXPECT_EQ(textOf(path + ".bak"), c.before);
        else
            EXPECT_FALSE(fs::exists(path + ".bak"));
        // Written by the game now: neither G again nor the menu's save keeps it aside again.
        EXPECT_EQ(keepGuidanceSetting(path, after.settings, false), "");
        EXPECT_FALSE(loadSettingsFile(path).settings.view.guidance);
        EXPECT_EQ(saveSettingsFile(path, loadSettingsFile(path).settings), "");
        if (c.before)
            EXPECT_EQ(textOf(path + ".bak"), c.before);
        else
            EXPECT_FALSE(fs::exists(path + ".bak"));
    }
    // A directory that cannot be made: the reason, and nothing written.
    std::string blocker = dir + "/plain-file";
    writeText(blocker, "x");
    std::string error = keepGuidanceSetting(blocker + "/vexallor/settings.toml", Settings{}, true);
    EXPECT_NE(error.find("Guidance not kept: "), std::string::npos) << error;
    EXPECT_EQ(textOf(blocker), "x");
}

// The game's window, hidden, closed again when it goes.
struct Window {
    Window(int w, int h) { opened = openWindow(WindowRequest{w, h, false}, width, height, false) == 0; }
    ~Window() {
        if (opened)
            closeWindow();
    }
    bool opened = false;
    int width = 0, height = 0;
};

ScriptedFrame frameWith(std::set<int> down, std::set<int> tapped = {}) {
    ScriptedFrame frame;
    frame.keysDown = std::move(down);
    frame.keysTapped = {tapped.begin(), tapped.end()};
    return frame;
}

// G held over two frames turns guidance once; each tap turns it again; in play G does nothing.
// (A tap in each of two frames in a row reads as G held, as the window system tells it.)
TEST(GuidanceSetting, GOnTheOpeningPictureTurnsItAndKeepsItInTheSettingsFile) {
    std::string path = makeTempDir() + "/settings.toml";
    ScriptedPlatform script(holdKeys(2));
    script.append(frameWith({GLFW_KEY_G}));
    script.append(frameWith({GLFW_KEY_G}));
    script.append(frameWith({}));
    script.append(frameWith({}, {GLFW_KEY_G}));
    script.append(frameWith({}));
    script.append(frameWith({}, {GLFW_KEY_G}));
    script.append(frameWith({GLFW_KEY_ENTER}));
    script.append(frameWith({GLFW_KEY_G}));
    script.append(frameWith({}));
    script.append(frameWith({GLFW_KEY_G}));
    script.append(frameWith({GLFW_KEY_ESCAPE}));
    const std::vector<bool> expected = {false, false, true, true, true, false, false, true, true, true, true, true, true};
    std::vector<bool> shown;
    {
        Window window(640, 480);
        ASSERT_TRUE(window.opened);
        ProgramOptions options;
        options.settingsPath = path;
        GameProgram program(script, window.width, window.height, options);
        script.afterSwap = [&](std::size_t) { shown.push_back(program.game().guidanceShown); };
        program.runMainLoop();
        EXPECT_TRUE(program.started());
    }
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(loadSettingsFile(path).settings.view.guidance) << textOf(path);
}

} // namespace
