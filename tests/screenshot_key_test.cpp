// F12 (or the key bound to it) keeps the frame as drawn in the pictures directory, named after
// the moment, and says so; a directory that cannot take it is named, and play goes on.
#include "app/user_files.h"
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "platform/scripted_platform.h"
#include "render/window_picture.h"
#include "tests/support/process.h"

#include <FreeImage.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::vector<ScriptedFrame> script(const std::string& text) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    EXPECT_TRUE(parseDemoScript(text, "s.vxs", frames, error)) << error;
    return frames;
}

struct Shot {
    SessionResult result;
    std::string out, err;
    std::vector<unsigned char> drawn; // the frame the key was pressed in, as read back before its swap
    std::vector<std::string> notes;   // the line under the hints, frame by frame
};

Shot play(const std::string& text, const std::string& picturesDir, Settings settings = {}) {
    Shot shot;
    ScriptedPlatform input(script(text));
    SessionOptions options;
    options.width = 320;
    options.height = 200;
    options.keepFrameTimes = false;
    options.program.settings = settings;
    options.program.picturesDir = picturesDir;
    std::size_t keyFrame = countFrames(script(text.substr(0, text.find("tap F1"))));
    options.beforeSwap = [&](std::size_t frame, GameProgram& program) {
        if (frame == keyFrame) {
            Picture picture = readWindowPicture(program.drawingWidth(), program.drawingHeight());
            for (int y = 0; y < program.drawingHeight(); ++y)
                for (int x = 0; x < program.drawingWidth(); ++x) {
                    RGBQUAD c{};
                    FreeImage_GetPixelColor(picture.get(), unsigned(x), unsigned(y), &c);
                    shot.drawn.insert(shot.drawn.end(), {c.rgbRed, c.rgbGreen, c.rgbBlue});
                }
        }
        shot.notes.push_back(program.noticeShown());
    };
    std::ostringstream out, err;
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    shot.result = runSession(input, options);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    shot.out = out.str();
    shot.err = err.str();
    return shot;
}

std::vector<unsigned char> pixelsOf(const std::string& path) {
    std::vector<unsigned char> pixels;
    FIBITMAP* bitmap = FreeImage_Load(FIF_PNG, path.c_str(), 0);
    if (!bitmap)
        return pixels;
    for (unsigned y = 0; y < FreeImage_GetHeight(bitmap); ++y)
        for (unsigned x = 0; x < FreeImage_GetWidth(bitmap); ++x) {
            RGBQUAD c{};
            FreeImage_GetPixelColor(bitmap, x, y, &c);
            pixels.insert(pixels.end(), {c.rgbRed, c.rgbGreen, c.rgbBlue});
        }
    FreeImage_Unload(bitmap);
    return pixels;
}

TEST(ScreenshotKey, KeepsTheFrameAsDrawnInThePicturesDirectory) {
    std::string dir = makeTempDir("vexallor-pictures") + "/Pictures"; // made for the player
    Shot shot = play("tap Enter\nwait 30f\ntap F12\nwait 10f\ntap Escape\n", dir);
    EXPECT_EQ(shot.result.status, 0);
    ASSERT_TRUE(fs::is_directory(dir)) << shot.err;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u) << "one press, one picture, no temporary left";
    std::string name = files[0].filename().string();
    EXPECT_EQ(name.rfind("Vexallor ", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("Vexallor YYYY-MM-DD HH-MM-SS.png").size()) << name;
    EXPECT_NE(shot.out.find("Screenshot: " + files[0].string() + "\n"), std::string::npos) << shot.out;
    EXPECT_EQ(pixelsOf(files[0].string()), shot.drawn) << "the file holds the frame as it was drawn";
    bool noted = false;
    for (const std::string& note : shot.notes)
        noted = noted || note == "Screenshot: " + name;
    EXPECT_TRUE(noted) << "a line under the hints names it";
}

// Bound elsewhere (F11), the key that takes it moves; F12 then does nothing.
TEST(ScreenshotKey, FollowsItsBinding) {
    std::string dir = makeTempDir("vexallor-pictures");
    Settings settings;
    settings.bindings.of(Action::screenshot).keys = {GLFW_KEY_F11, noKey};
    Shot shot = play("tap Enter\nwait 10f\ntap F12\nwait 5f\ntap F11\nwait 5f\ntap Escape\n", dir, settings);
    std::size_t files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << shot.out;
}

// A pictures directory that cannot be made or written: one line naming it, and the game plays on.
TEST(ScreenshotKey, ADirectoryThatCannotTakeItIsNamedAndPlayGoesOn) {
    std::string base = makeTempDir("vexallor-pictures");
    std::ofstream(base + "/file") << "a file where the directory should be";
    Shot shot = play("tap Enter\nwait 10f\ntap F12\nwait 40f\ntap Escape\n", base + "/file/Pictures");
    EXPECT_EQ(shot.result.status, 0);
    EXPECT_NE(shot.err.find("Screenshot not kept: "), std::string::npos) << shot.err;
    EXPECT_NE(shot.err.find(base + "/file"), std::string::npos) << shot.err;
    EXPECT_EQ(shot.out.find("Screenshot: "), std::string::npos);
    EXPECT_GT(shot.result.gameSeconds, 0.8) << "play went on";
}

TEST(PicturesDirectory, FollowsXdgUserDirs) {
    std::string config = makeTempDir("vexallor-user-dirs");
    std::ofstream(config + "/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                 "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                 "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    struct Case {
        std::map<std::string, std::string> environment;
        std::optional<std::string> wanted;
    };
    const Case cases[] = {
        {{{"XDG_PICTURES_DIR", "/shots"}, {"HOME", "/home/p"}}, "/shots"},
        {{{"XDG_CONFIG_HOME", config}, {"HOME", "/home/p"}}, "/home/p/Bilder"},
        {{{"HOME", "/home/p"}}, "/home/p/Pictures"},
        {{{"XDG_PICTURES_DIR", "relative"}, {"HOME", "/home/p"}}, "/home/p/Pictures"},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        EnvironmentLookup lookup = [&c](const std::string& name) -> std::optional<std::string> {
            auto found = c.environment.find(name);
            return found == c.environment.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
        EXPECT_EQ(picturesDirectory(lookup), c.wanted);
    }
}

} // namespace
