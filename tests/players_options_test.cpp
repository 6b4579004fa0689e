// What the player's files ask of the game as it starts, as the game's entry reads them: the swap
// interval the settings ask of the platform.
#include "app/players_options.h"
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "platform/scripted_platform.h"
#include "tests/support/process.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace {

// The swap interval a short game asked of the platform, with the player's files under `home`.
int swapIntervalAsked(const std::string& home, bool asThePlayersGame) {
    EnvironmentLookup environment = [home](const std::string& name) -> std::optional<std::string> {
        if (name == "XDG_CONFIG_HOME")
            return home + "/config";
        if (name == "XDG_DATA_HOME")
            return home + "/data";
        return std::nullopt;
    };
    SessionOptions options;
    options.width = 320;
    options.height = 200;
    if (asThePlayersGame)
        options.program = playersOptions(environment);
    ScriptedPlatform input(holdKeys(3));
    EXPECT_EQ(runSession(input, options).status, 0);
    return input.swapInterval;
}

TEST(PlayersOptions, VsyncAsksASwapIntervalOfOneUnlessTheSettingsSayFalse) {
    const std::pair<const char*, int> cases[] = {
        {nullptr, 1}, // no settings file
        {"[display]\nvsync = true\n", 1},
        {"[display]\nvsync = false\n", 0},
        {"[display]\nvsync = 0\n", 1}, // a bad value keeps the default
        {"[mouse]\ninvert_y = true\n", 1},
    };
    for (auto [file, interval] : cases) {
        SCOPED_TRACE(file ? file : "no settings file");
        std::string home = makeTempDir("vexallor-vsync");
        if (file) {
            std::filesystem::create_directories(home + "/config/vexallor");
            std::ofstream(home + "/config/vexallor/settings.toml") << file;
        }
        EXPECT_EQ(swapIntervalAsked(home, true), interval);
        std::filesystem::remove_all(home);
    }
}

// Demos and tests play with the defaults and leave the swap interval as the driver has it.
TEST(PlayersOptions, ADemoAsksNoSwapInterval) {
    std::string home = makeTempDir("vexallor-vsync");
    std::filesystem::create_directories(home + "/config/vexallor");
    std::ofstream(home + "/config/vexallor/settings.toml") << "[display]\nvsync = false\n";
    EXPECT_EQ(swapIntervalAsked(home, false), -1);
    std::filesystem::remove_all(home);
}

} // namespace

namespace {

// With neither XDG_DATA_HOME nor HOME there is nowhere to keep a won run's time: the game says so
// in a line, as every other case that keeps nothing does, and shows no best.
TEST(PlayersOptions, AWonRunWithNowhereToKeepItsTimeSaysSo) {
    EnvironmentLookup nothingSet = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    std::vector<ScriptedFrame> frames;
    std::string error;
    ASSERT_TRUE(readDemoScript(std::string(VEXALLOR_SOURCE_DIR) + "/demos/walkthrough.vxs", frames, error)) << error;
    ScriptedPlatform input(frames);
    SessionOptions options;
    options.width = 320;
    options.height = 200;
    options.keepFrameTimes = false;
    options.program = playersOptions(nothingSet);
    std::ostringstream console;
    std::streambuf* previous = std::cerr.rdbuf(console.rdbuf());
    SessionResult result = runSession(input, options);
    std::cerr.rdbuf(previous);
    ASSERT_TRUE(result.won);
    EXPECT_NE(console.str().find("Best times not saved: neither XDG_DATA_HOME nor HOME names an absolute directory "
                                 "to keep them in\n"),
              std::string::npos)
        << console.str();
}

} // namespace
