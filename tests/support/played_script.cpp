#include "tests/support/played_script.h"
#include "demo/demo_script.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

std::vector<ScriptedFrame> demosScript(const std::string& name) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    EXPECT_TRUE(readDemoScript(std::string(VEXALLOR_SOURCE_DIR) + "/demos/" + name, frames, error)) << error;
    return frames;
}

std::vector<ScriptedFrame> scriptFromText(const std::string& text) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    EXPECT_TRUE(parseDemoScript(text, "inline", frames, error)) << error;
    return frames;
}

SessionOptions smallSession(int width, int height) {
    SessionOptions options;
    options.width = width;
    options.height = height;
    options.keepFrameTimes = false;
    return options;
}

PlayedScript playScript(std::vector<ScriptedFrame> frames, const SessionOptions& options, double startSeconds) {
    PlayedScript played;
    ScriptedPlatform input(std::move(frames), startSeconds);
    std::ostringstream console;
    struct Restored {
        std::streambuf* previous;
        ~Restored() { std::cout.rdbuf(previous); }
    } restored{std::cout.rdbuf(console.rdbuf())};
    played.result = runSession(input, options);
    std::cout.flush();
    played.console = console.str();
    return played;
}
