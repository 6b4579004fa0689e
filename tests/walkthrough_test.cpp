// The committed demo scripts, played by the real vexallor-demo: the walkthrough wins the game
// from the opening picture to the exit, and the short script loses room 1 to its countdown.
#include "tests/support/process.h"

#include <FreeImage.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Playback {
    ProcessResult run;
    std::string shotsDir;
};

Playback playScript(const std::string& script) {
    Playback playback;
    playback.shotsDir = makeTempDir("vexallor-demo-shots");
    std::string path = std::string(VEXALLOR_SOURCE_DIR) + "/demos/" + script;
    playback.run = runProcess(
        VEXALLOR_DEMO_BINARY,
        {"play", path, "--size", "320", "200", "--shots", playback.shotsDir, "--assets", VEXALLOR_ASSETS_DIR},
        VEXALLOR_ASSETS_DIR, 900);
    return playback;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

bool hasLine(const std::string& text, const std::string& wanted) {
    for (const std::string& line : linesOf(text))
        if (line == wanted)
            return true;
    return false;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : linesOf(text))
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

// The "game time: 12.3 s" of the summary, or -1 when it is missing.
double gameSeconds(const std::string& text) {
    for (const std::string& line : linesStartingWith(text, "game time: ")) {
        double seconds = -1;
        if (std::sscanf(line.c_str(), "game time: %lf s", &seconds) == 1)
            return seconds;
    }
    return -1;
}

struct ImageCheck {
    bool loaded = false;
    unsigned width = 0, height = 0;
    double lumaDeviation = 0; // spread of the brightness over the picture: 0 for a flat one
};

ImageCheck inspectPng(const std::string& path) {
    ImageCheck check;
    FIBITMAP* bitmap = FreeImage_Load(FIF_PNG, path.c_str(), 0);
    if (!bitmap)
        return check;
    check.loaded = true;
    check.width = FreeImage_GetWidth(bitmap);
    check.height = FreeImage_GetHeight(bitmap);
    double sum = 0, squares = 0;
    for (unsigned y = 0; y < check.height; ++y)
        for (unsigned x = 0; x < check.width; ++x) {
            RGBQUAD c{};
            FreeImage_GetPixelColor(bitmap, x, y, &c);
            double luma = 0.299 * c.rgbRed + 0.587 * c.rgbGreen + 0.114 * c.rgbBlue;
            sum += luma;
            squares += luma * luma;
        }
    double count = double(check.width) * double(check.height);
    if (count > 0) {
        double mean = sum / count;
        check.lumaDeviation = std::sqrt(std::max(0.0, squares / count - mean * mean));
    }
    FreeImage_Unload(bitmap);
    return check;
}

class Walkthrough : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { playback = new Playback(playScript("walkthrough.vxs")); }
    static void TearDownTestSuite() {
        fs::remove_all(playback->shotsDir);
        delete playback;
        playback = nullptr;
    }
    static Playback* playback;
};

Playback* Walkthrough::playback = nullptr;

} // namespace

TEST_F(Walkthrough, WinsWithEveryStarRiddleAndDoor) {
    const ProcessResult& run = playback->run;
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    for (const char* line :
         {"result: won", "doors opened: 6 of 6", "stars collected: 6 of 6", "riddles revealed: 6 of 6"})
        EXPECT_TRUE(hasLine(run.out, line)) << "missing '" << line << "' in:\n" << run.out;
}

// Each door is picked once, in the order of the rooms; a door picked again or out of turn
// would mean the route strayed.
TEST_F(Walkthrough, PicksTheDoorsInRoomOrder) {
    const std::vector<std::string> expected = {"a door: 0", "a door: 1", "a door: 2",
                                               "a door: 3", "a door: 4", "a door: 5"};
    EXPECT_EQ(linesStartingWith(playback->run.out, "a door: "), expected);
}

// A picture of each room with its riddle revealed, and one of the end at the exit: written,
// announced in the summary, at the window's size, and showing a scene rather than a flat colour.
TEST_F(Walkthrough, KeepsAScreenshotOfEachRoomAndTheExit) {
    std::vector<std::string> names;
    for (int room = 1; room <= 6; ++room)
        names.push_back("room-" + std::to_string(room) + ".png");
    names.push_back("exit.png");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string path = playback->shotsDir + "/" + name;
        EXPECT_TRUE(hasLine(playback->run.out, "screenshot: " + path));
        ImageCheck image = inspectPng(path);
        ASSERT_TRUE(image.loaded) << path;
        EXPECT_EQ(image.width, 320u);
        EXPECT_EQ(image.height, 200u);
        EXPECT_GT(image.lumaDeviation, 8.0) << "a flat picture";
    }
}

// Standing in room 1 until its countdown runs out: lost after 60 s of game time, not before,
// and still a normal end of the program.
TEST(LoseRoomOne, CountdownRunsOutAndTheGameEnds) {
    Playback playback = playScript("lose-room1.vxs");
    const ProcessResult& run = playback.run;
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(hasLine(run.out, "result: lost")) << run.out;
    EXPECT_TRUE(hasLine(run.out, "doors opened: 0 of 6")) << run.out;
    EXPECT_TRUE(linesStartingWith(run.out, "a door: ").empty());
    double seconds = gameSeconds(run.out);
    EXPECT_GE(seconds, 60.0);
    EXPECT_LT(seconds, 61.0);
    EXPECT_TRUE(inspectPng(playback.shotsDir + "/game-over.png").loaded);
    fs::remove_all(playback.shotsDir);
}
