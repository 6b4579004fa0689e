// The menu in the real loop, driven by scripts as a player drives it: a tour with each device
// (keyboard, mouse, gamepad) that changes a value, writes the file and reads it back at the next
// start; a key rebound and the game played with it; the countdown held while the menu is open;
// and a picture of every page at three window sizes and three text scales, with the height of
// its smallest letter.
#include "app/players_options.h"
#include "app/opening_screen.h"
#include "app/start_up_reading.h"
#include "gl/window_clear.h"
#include "tests/support/gl_context.h"
#include "app/settings_file.h"
#include "app/demo_file.h"
#include "demo/demo_script.h"
#include "demo/playback.h"
#include "app/recording_reader.h"
#include "demo/demo_session.h"
#include "render/window_picture.h"
#include "render/hud_layout.h"
#include "render/menu_layout.h"
#include "render/renderer.h"
#include "render/text_renderer.h"
#include "platform/scripted_platform.h"
#include "platform/settings_table.h"
#include "tests/support/gl_context.h"
#include "tests/support/option_rows.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <map>
#include <sstream>

namespace {

std::vector<ScriptedFrame> script(const std::string& text) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    EXPECT_TRUE(parseDemoScript(text, "menu.vxs", frames, error)) << error;
    return frames;
}

// Each press its own frame with a frame let go after it, so every one is a new press.
std::string presses(const std::string& command, int count = 1) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += command + "\nwait 1f\n";
    return text;
}

// The pointer over line `index` of a menu page in a width x height window.
std::string pointAtLine(int index, int width, int height) {
    float layoutY = menuLineAt(index).y + menuLineSpacing * 0.25f;
    int y = int(double(height) - double(layoutY) * height / double(hudLayoutHeight));
    return "point " + std::to_string(width / 3) + "," + std::to_string(y) + "\n";
}

struct Watched {
    glm::vec3 eye;
    double remaining = 0;
    Screen screen = Screen::opening;
    std::string notice;
    MenuPage page = MenuPage::top;
    int focus = 0;
};

class MenuPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        home = makeTempDir("vexallor-menu-play");
        path = home + "/vexallor/settings.toml";
    }
    void TearDown() override { std::filesystem::remove_all(home); }

    // Plays the script with the settings saved at `path`, watching every frame.
    std::map<std::size_t, Watched> play(const std::string& text, Settings* endedWith = nullptr) {
        return play(script(text), endedWith);
    }
    std::map<std::size_t, Watched> play(const std::vector<ScriptedFrame>& frames, Settings* endedWith = nullptr) {
        ScriptedPlatform input(frames);
        SessionOptions options;
        options.width = width;
        options.height = height;
        options.keepFrameTimes = false;
        options.program = startOptions();
        std::map<std::size_t, Watched> seen;
        options.beforeSwap = [&](std::size_t frame, GameProgram& program) {
            const Game& game = program.game();
            seen[frame] = {game.camera.position, game.rules.remainingSeconds, program.screen(),
                           program.menu().picture().notice, program.menu().page(), program.menu().picture().focus};
            if (endedWith)
                *endedWith = program.settings();

        };
        SessionResult result = runSession(input, options);
        EXPECT_EQ(result.status, 0);
        return seen;
    }

    // What the game reads at its start from the player's files.
    ProgramOptions startOptions() {
        std::string config = home;
        ProgramOptions options = playersOptions([config](const std::string& name) -> std::optional<std::string> {
            if (name == "XDG_CONFIG_HOME" || name == "XDG_DATA_HOME")
                return config;
            return std::nullopt;
        });
        options.applyVsync = false;
        return options;
    }

    std::string home, path;
    int width = 800, height = 600;
};

TEST_F(MenuPlay, AKeyboardChangesAValueThatIsSavedAndReadAtTheNextStart) {
    Settings ended;
    play("tap Enter\nwait 5f\n" + presses("tap Tab") + presses("tap Down") + presses("tap Enter") +
             presses("tap Right", 3) + presses("tap Escape") + presses("tap Escape") + "wait 5f\ntap Escape\n",
         &ended);
    EXPECT_FLOAT_EQ(ended.mouse.sensitivity, 1.3f);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FLOAT_EQ(startOptions().settings.mouse.sensitivity, 1.3f) << "read back at the next start";
    EXPECT_FALSE(std::filesystem::exists(path + ".bak")) << "no file of the player's was there";
}

// Two taps of Down quicker than a frame move the focus two lines; the key's state, read once a
// frame, showed one.
TEST_F(MenuPlay, TapsQuickerThanAFrameEachMoveTheFocus) {
    std::vector<ScriptedFrame> frames = script("tap Enter\nwait 5f\n" + presses("tap Tab"));
    ScriptedFrame taps;
    taps.keysTapped = {GLFW_KEY_DOWN, GLFW_KEY_DOWN};
    frames.push_back(taps);
    appendFrames(frames, script("wait 2f\n"));
    std::map<std::size_t, Watched> seen = play(frames);
    const Watched& after = seen.rbegin()->second;
    EXPECT_EQ(after.screen, Screen::menu);
    EXPECT_EQ(after.focus, 2) << "two presses, two lines";
}

// A window closed on a page that changed a value keeps the change at the next start, as leaving
// the page would have.
TEST_F(MenuPlay, AWindowClosedOnAPageSavesWhatItChanged) {
    const std::pair<std::string, std::string> pages[] = {
        {"Options", presses("tap Down") + presses("tap Enter") + presses("tap Right", 3)},
        {"Controls", presses("tap Down", 3) + presses("tap Enter") + presses("tap Enter") + presses("tap J")},
    };
    for (const auto& [page, steps] : pages) {
        std::filesystem::remove_all(home);
        Settings ended;
        play("tap Enter\nwait 5f\n" + presses("tap Tab") + steps, &ended);
        ProgramOptions next = startOptions();
        EXPECT_EQ(savedSettingsText(next.settings), savedSettingsText(ended)) << page;
        EXPECT_NE(savedSettingsText(next.settings), savedSettingsText(Settings{})) << page << ": something changed";
    }
}

// The mouse alone: the pointer picks a line, a click acts, the wheel steps the value.
TEST_F(MenuPlay, TheMouseChangesAValueAndThePageItLeavesIsSaved) {
    std::string text = "tap Enter\nwait 5f\n" + presses("tap F10") + pointAtLine(1, width, height) + "wait 1f\n" +
                       presses("click") + pointAtLine(rowOf("audio.volume"), width, height) + "wait 1f\n" +
                       presses("wheel -3") + pointAtLine(optionRows() + 1, width, height) + "wait 1f\n" + presses("click") +
                       pointAtLine(0, width, height) + "wait 1f\n" + presses("click") + "wait 5f\ntap Escape\n";
    std::map<std::size_t, Watched> seen = play(text);
    EXPECT_NEAR(startOptions().settings.audio.volume, 0.7f, 1e-6f);
    EXPECT_EQ(seen.rbegin()->second.screen, Screen::playing) << "Resume, clicked, goes back to the game";
}

// The gamepad alone: Start opens the menu in play, the d-pad moves, A acts, B goes back.
TEST_F(MenuPlay, AGamepadTurnsASwitchThatIsSaved) {
    std::filesystem::create_directories(home + "/vexallor");
    std::ofstream(path) << "# my own\n[audio]\nvolume = 0.5\n";
    Settings ended;
    play(presses("pad Start 1f") + "wait 5f\n" + presses("pad Start 1f") + presses("pad Down 1f") +
             presses("pad A 1f") + presses("pad left 0,1 1f") + presses("pad A 1f") + presses("pad B 1f") +
             presses("pad B 1f") + "wait 5f\ntap Escape\n",
         &ended);
    EXPECT_TRUE(ended.mouse.invertY);
    ProgramOptions next = startOptions();
    EXPECT_TRUE(next.settings.mouse.invertY);
    EXPECT_FLOAT_EQ(next.settings.audio.volume, 0.5f) << "the player's own value kept";
    std::ifstream kept(path + ".bak");
    std::string first;
    std::getline(kept, first);
    EXPECT_EQ(first, "# my own") << "the hand-written file kept aside";
}

// Forward moves to Up: Up walks, W does nothing; Up is then refused for walking back.
TEST_F(MenuPlay, AReboundKeyWalksAndTheOldOneDoesNothing) {
    std::string start = "tap Enter\nwait 30f\n";
    std::string bind = presses("tap Tab") + presses("tap Down", 3) + presses("tap Enter") + presses("tap Enter") +
                       presses("tap Up") + presses("tap Down") + presses("tap Right") + presses("tap Enter") +
                       presses("tap Up") + presses("tap Escape") + presses("tap Escape");
    std::string oldKey = "hold W 1s\n";
    std::string newKey = "hold Up 1s\n";
    std::size_t bound = countFrames(script(start + bind));
    std::size_t afterOld = countFrames(script(start + bind + oldKey));
    std::size_t afterNew = countFrames(script(start + bind + oldKey + newKey));
    std::map<std::size_t, Watched> seen = play(start + bind + oldKey + newKey + "tap Escape\n");
    EXPECT_EQ(seen[bound - 5].notice, "Up is bound to Walk forward: not taken");
    EXPECT_FLOAT_EQ(glm::distance(seen[bound].eye, seen[afterOld - 1].eye), 0.0f) << "W walks no more";
    EXPECT_GT(glm::distance(seen[afterOld].eye, seen[afterNew - 1].eye), 0.9f) << "Up walks forward";
    EXPECT_EQ(startOptions().settings.bindings.of(Action::forward).keys, (std::array<int, 2>{GLFW_KEY_UP, noKey}));
}

// Escape still quits at once, right after Enter too; only keys held from the menu wait to be let go.
TEST_F(MenuPlay, EscapeQuitsAtOnceAsItAlwaysDid) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"tap Enter\ntap Escape\nwait 2s\n", 1},
        {"tap Enter\nwait 5f\ntap Tab\nhold Escape 3f\nwait 1f\ntap Escape\nwait 2s\n", 11},
    };
    for (auto [text, lastFrame] : cases) {
        std::map<std::size_t, Watched> seen = play(text);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.rbegin()->first, lastFrame) << text;
    }
}

// The clock chosen in the menu on the opening picture is the clock of the game Enter starts.
TEST_F(MenuPlay, TheCountdownChosenBeforePlayIsTheGamesOwn) {
    int countdownRow = 0;
    for (const SettingRow& row : settingRows()) {
        if (!row.accessibility)
            continue;
        if (std::string(row.key) == "game.countdown")
            break;
        ++countdownRow;
    }
    std::string choose = presses("tap Tab") + presses("tap Down", 2) + presses("tap Enter") +
                         presses("tap Down", countdownRow) + presses("tap Right") + presses("tap Escape", 2);
    std::string text = choose + "tap Enter\nwait 1s\n";
    std::size_t playing = countFrames(script(text));
    std::map<std::size_t, Watched> seen = play(text + "tap Escape\n");
    EXPECT_EQ(seen[playing - 1].screen, Screen::playing);
    EXPECT_GT(seen[playing - 1].remaining, 110.0) << "room 1 on the relaxed clock has 120 s";
    EXPECT_EQ(loadSettingsFile(path).settings.game.countdown, CountdownKind::relaxed);
}

// With plates on, every line of the menu stands on a dark plate, as the HUD's lines do; without,
// the menu is drawn as it always was over the dimmed frame.
TEST_F(MenuPlay, WithPlatesTheMenusLinesStandOnThem) {
    std::string text = "tap Enter\nwait 1s\n" + presses("tap Tab") + "wait 2f\n";
    std::size_t inMenu = countFrames(script(text)) - 1;
    auto nearBlackPixels = [&](bool plates) {
        ProgramOptions program = startOptions();
        program.settings.hud.backing = plates;
        ScriptedPlatform input(script(text + "tap Escape\n"));
        SessionOptions options;
        options.width = width;
        options.height = height;
        options.keepFrameTimes = false;
        options.program = program;
        int count = -1;
        options.beforeSwap = [&](std::size_t frame, GameProgram& game) {
            if (frame != inMenu)
                return;
            EXPECT_EQ(game.screen(), Screen::menu);
            std::vector<unsigned char> rgb = readPixels(0, 0, game.drawingWidth(), game.drawingHeight());
            count = 0;
            for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
                count += std::max({rgb[i], rgb[i + 1], rgb[i + 2]}) < 30;
        };
        EXPECT_EQ(runSession(input, options).status, 0);
        return count;
    };
    int without = nearBlackPixels(false), with = nearBlackPixels(true);
    ASSERT_GE(without, 0);
    // Seven lines and a title, each on a plate some 30 pixels high and 100 or more wide.
    EXPECT_GT(with, without + 8 * 30 * 100) << without << " near-black pixels without plates, " << with << " with";
}

// Thirty seconds in the menu in room 1 take nothing off its countdown.
TEST_F(MenuPlay, TheMenuHoldsTheCountdown) {
    std::string before = "tap Enter\nwait 2s\n";
    std::string inMenu = presses("tap Tab") + "wait 30s\n" + presses("tap Escape");
    std::size_t opened = countFrames(script(before));
    std::size_t closed = countFrames(script(before + inMenu));
    std::map<std::size_t, Watched> seen = play(before + inMenu + "wait 10f\ntap Escape\n");
    EXPECT_EQ(seen[opened + 10].screen, Screen::menu);
    EXPECT_EQ(seen[closed + 1].screen, Screen::playing);
    EXPECT_NEAR(seen[closed + 1].remaining, seen[opened - 1].remaining, 0.1);
    EXPECT_GT(seen[opened - 1].remaining, 50.0);
}

// A file that cannot be written: one line on the menu, and play goes on with the value changed.
TEST_F(MenuPlay, ASettingsFileThatCannotBeWrittenIsNamedAndPlayGoesOn) {
    std::ofstream(home + "/vexallor") << "a file where the directory should be";
    std::string text = "tap Enter\nwait 5f\n" + presses("tap Tab") + presses("tap Down") + presses("tap Enter") +
                       presses("tap Right") + presses("tap Escape");
    std::size_t left = countFrames(script(text));
    Settings ended;
    std::map<std::size_t, Watched> seen = play(text + presses("tap Escape") + "wait 5f\ntap Escape\n", &ended);
    EXPECT_EQ(seen[left - 1].notice.rfind("Not saved: cannot write " + path + ": ", 0), 0u)
        << seen[left - 1].notice;
    EXPECT_EQ(seen.rbegin()->second.screen, Screen::playing);
    EXPECT_FLOAT_EQ(ended.mouse.sensitivity, 1.1f) << "the changed value holds";
}

// A menu tour recorded (a key rebound and walked with, a value changed) plays back to the same
// settings and the same place, its checksums matching.
TEST_F(MenuPlay, ARecordedMenuTourPlaysBackAlike) {
    std::string text = "tap Enter\nwait 10f\n" + presses("tap Tab") + presses("tap Down", 3) +
                       presses("tap Enter", 2) + presses("tap Up") + presses("tap Escape") + presses("tap Up", 2) +
                       presses("tap Enter") + presses("tap Right", 2) + presses("tap Escape", 2) +
                       "hold Up 1s\nhold W 10f\ntap Escape\n";
    struct Ended {
        Settings settings;
        glm::vec3 eye{0.0f};
    };
    auto watch = [](SessionOptions& options, Ended& ended) {
        options.width = 640;
        options.height = 480;
        options.keepFrameTimes = false;
        options.beforeSwap = [&ended](std::size_t, GameProgram& program) {
            ended.settings = program.settings();
            ended.eye = program.game().camera.position;
        };
    };
    ScriptedPlatform input(script(text));
    PlatformReader live(input);
    std::ostringstream out;
    RecordingReader recorder(live, out, 640, 480, false);
    SessionOptions recording;
    Ended recorded;
    watch(recording, recorded);
    recording.afterStep = [&recorder](const Game& game) { recorder.afterStep(game); };
    EXPECT_EQ(runSession(input, recording, &recorder).status, 0);
    recorder.finish();
    EXPECT_FLOAT_EQ(recorded.settings.mouse.sensitivity, 1.2f);
    EXPECT_EQ(recorded.settings.bindings.of(Action::forward).keys, (std::array<int, 2>{GLFW_KEY_UP, noKey}));

    Demo demo;
    std::string error;
    ASSERT_TRUE(parseDemo(out.str(), "menu.vxd", demo, error)) << error;
    Playback playback(demo);
    SessionOptions played;
    Ended playedBack;
    watch(played, playedBack);
    played.afterStep = [&playback](const Game& game) { playback.afterStep(game); };
    EXPECT_EQ(runSession(playback, played, &playback).status, 0);
    EXPECT_EQ(playback.divergence(), "");
    EXPECT_EQ(savedSettingsText(playedBack.settings), savedSettingsText(recorded.settings));
    EXPECT_EQ(playedBack.eye, recorded.eye);
    EXPECT_GT(glm::distance(playedBack.eye, glm::vec3(0.0f)), 0.0f);
}

// The height in pixels of the smallest letter of the page as drawn: its glyph's ink, scaled.
float smallestLetterHeight(const TextRenderer& text, const MenuPicture& page, float scale) {
    float smallest = 1e9f;
    std::string all = page.title;
    for (const MenuLine& line : page.lines)
        all += line.text;
    for (char c : all)
        if (std::isalpha(static_cast<unsigned char>(c)))
            smallest = std::min(smallest, float(text.glyphs.at(c).size.y) * scale);
    return smallest;
}

// The opening frame's pixels, bottom row first, and the same window with the bare picture drawn
// in its place (what the opening frame showed before any key could be rebound).
struct OpeningPixels {
    std::vector<unsigned char> frame, picture;
    int width = 0, height = 0;
};

OpeningPixels openingPixels(const ProgramOptions& program, int w, int h, const std::string& shot) {
    ScriptedPlatform input(script("wait 3f\n"));
    SessionOptions options;
    options.width = w;
    options.height = h;
    options.keepFrameTimes = false;
    options.program = program;
    OpeningPixels seen;
    options.beforeSwap = [&](std::size_t frame, GameProgram& game) {
        if (frame != 1)
            return;
        seen.width = game.drawingWidth();
        seen.height = game.drawingHeight();
        seen.frame = readPixels(0, 0, seen.width, seen.height);
        EXPECT_EQ(writeScreenshot(shot, seen.width, seen.height), "") << shot;
        StartUpReading reading(StartUpReading::Mode::OnTheSpot);
        OpeningScreen bare(reading);
        clearWindow();
        bare.draw();
        seen.picture = readPixels(0, 0, seen.width, seen.height);
    };
    EXPECT_EQ(runSession(input, options).status, 0);
    return seen;
}

// Pixels of rows [fromRow, toRow) and columns [fromColumn, toColumn) that differ.
int differing(const OpeningPixels& a, const std::vector<unsigned char>& b, int fromRow, int toRow, int fromColumn,
              int toColumn) {
    int count = 0;
    for (int row = fromRow; row < toRow; ++row)
        for (int column = fromColumn; column < toColumn; ++column)
            for (int c = 0; c < 3; ++c) {
                std::size_t at = (std::size_t(row) * std::size_t(a.width) + std::size_t(column)) * 3 + std::size_t(c);
                if (a.frame[at] != b[at]) {
                    ++count;
                    break;
                }
            }
    return count;
}

// With the default keys the opening frame is the picture as printed (and the foot's line under
// it); with a key of the printed list rebound, the list is drawn again, and nothing else changes.
TEST_F(MenuPlay, TheOpeningPictureNamesTheKeysAsBound) {
    std::string shots = std::string(VEXALLOR_SOURCE_DIR) + "/build/menu-shots";
    std::filesystem::create_directories(shots);
    for (auto [w, h] : {std::pair{800, 600}, {1920, 1080}}) {
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        ProgramOptions defaults = startOptions();
        OpeningPixels plain = openingPixels(defaults, w, h, shots + "/opening-default-" + size + ".png");
        ProgramOptions rebound = startOptions();
        rebound.settings.bindings.of(Action::pick).keys = {GLFW_KEY_Q, noKey};
        rebound.settings.bindings.of(Action::forward).keys = {GLFW_KEY_UP, noKey};
        OpeningPixels redrawn = openingPixels(rebound, w, h, shots + "/opening-rebound-" + size + ".png");
        ASSERT_EQ(plain.frame.size(), std::size_t(plain.width) * std::size_t(plain.height) * 3) << size;
        ASSERT_EQ(redrawn.frame.size(), plain.frame.size()) << size;
        int caption = plain.height / 10; // the foot's line stands in the lowest tenth
        EXPECT_EQ(differing(plain, plain.picture, caption, plain.height, 0, plain.width), 0)
            << size << ": with the default keys nothing is drawn over the picture";
        // The panel, in window pixels: 700 to 1240 across and 150 to 720 down of the 1280 x 768 picture.
        int left = int(700.0 * plain.width / 1280) - 1, right = int(std::ceil(1240.0 * plain.width / 1280)) + 1;
        int bottom = int(48.0 * plain.height / 768) - 1, top = int(std::ceil(618.0 * plain.height / 768)) + 1;
        EXPECT_EQ(differing(redrawn, plain.frame, 0, plain.height, 0, left), 0) << size << ": left of the panel";
        EXPECT_EQ(differing(redrawn, plain.frame, 0, bottom, left, plain.width), 0) << size << ": under the panel";
        EXPECT_EQ(differing(redrawn, plain.frame, top, plain.height, left, plain.width), 0) << size << ": over it";
        EXPECT_EQ(differing(redrawn, plain.frame, bottom, top, right, plain.width), 0) << size << ": right of it";
        int panelPixels = (right - left) * (top - bottom);
        EXPECT_GT(differing(redrawn, plain.frame, bottom, top, left, right), panelPixels / 20)
            << size << ": the list drawn again";
    }
}

// The box of the menu's letters in the picture drawn: every pixel brighter than the dimmed
// picture under the menu can be (a third of full), bottom-left origin.
struct InkBox {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < minX; }
    int width() const { return maxX - minX; }
};

InkBox menuInk(int width, int height) {
    std::vector<unsigned char> rgb = readPixels(0, 0, width, height);
    InkBox box;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
            if (std::max({p[0], p[1], p[2]}) > 110) {
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
            }
        }
    return box;
}

// Every page at 800 x 600, 1280 x 800 and 1920 x 1080 at either end of the text scale and at 1,
// written for looking at: no letter leaves the window, pages grow with the scale, and at scale 1
// no letter is under 12 pixels high.
TEST_F(MenuPlay, EveryPageIsDrawnAtEachSizeAndTextScale) {
    const std::pair<int, int> sizes[] = {{800, 600}, {1280, 800}, {1920, 1080}};
    const char* const pages[] = {"opening", "menu", "options", "accessibility", "controls", "best-times"};
    const float scales[] = {0.75f, 1.0f, 2.0f};
    std::string shots = std::string(VEXALLOR_SOURCE_DIR) + "/build/menu-shots";
    std::filesystem::create_directories(shots);
    for (auto [w, h] : sizes) {
        width = w;
        height = h;
        std::string text = "tap Enter\nwait 5f\n" + presses("tap Tab");
        std::vector<std::size_t> shotAt{0};
        text = "wait 1f\n" + text;
        shotAt.push_back(countFrames(script(text)) - 1);
        for (int page = 1; page <= 4; ++page) {
            text += presses("tap Down", page) + presses("tap Enter");
            shotAt.push_back(countFrames(script(text)) - 1);
            text += presses("tap Escape") + presses("tap Up", page);
        }
        text += "wait 2f\ntap Escape\nwait 2f\ntap Escape\n";
        std::map<float, std::vector<InkBox>> inkAt;
        for (float scale : scales) {
            std::string size = std::to_string(w) + "x" + std::to_string(h);
            std::string scaleName = scale == 0.75f ? "0.75" : scale == 1.0f ? "1" : "2";
            SCOPED_TRACE(size + " at text scale " + scaleName);
            ScriptedPlatform input(script(text));
            SessionOptions options;
            options.width = w;
            options.height = h;
            options.keepFrameTimes = false;
            options.program.settings.hud.textScale = scale;
            int shot = 0;
            float smallest = 1e9f;
            std::unique_ptr<TextRenderer> glyphs;
            options.beforeSwap = [&](std::size_t frame, GameProgram& program) {
                for (std::size_t i = 0; i < shotAt.size(); ++i)
                    if (frame == shotAt[i]) {
                        EXPECT_EQ(program.screen(), i == 0 ? Screen::opening : Screen::menu) << pages[i];
                        // The pictures at scale 1 keep the names they always had.
                        std::string file = shots + "/" + pages[i] + "-" + size +
                                           (scale == 1.0f ? "" : "-scale" + scaleName) + ".png";
                        EXPECT_EQ(writeScreenshot(file, program.drawingWidth(), program.drawingHeight()), "")
                            << file;
                        ++shot;
                        if (i == 0)
                            continue;
                        InkBox ink = menuInk(program.drawingWidth(), program.drawingHeight());
                        ASSERT_FALSE(ink.empty()) << pages[i];
                        EXPECT_GT(ink.minX, 0) << pages[i];
                        EXPECT_GT(ink.minY, 0) << pages[i];
                        EXPECT_LT(ink.maxX, program.drawingWidth() - 1) << pages[i];
                        EXPECT_LT(ink.maxY, program.drawingHeight() - 1) << pages[i];
                        inkAt[scale].push_back(ink);
                        if (!glyphs) {
                            glyphs = std::make_unique<TextRenderer>();
                            glyphs->load();
                        }
                        float drawn = menuTextScale(program.drawingWidth(), program.drawingHeight()) *
                                      program.renderer().menuGrowth(program.menuOverlay());
                        smallest = std::min(smallest, smallestLetterHeight(*glyphs, program.menu().picture(), drawn));
                    }
            };
            options.afterShutdown = [&] { glyphs.reset(); }; // while its GL context stands
            EXPECT_EQ(runSession(input, options).status, 0);
            EXPECT_EQ(shot, 6);
            std::cout << "smallest letter at " << size << ", text scale " << scaleName << ": " << smallest
                      << " pixels\n";
            if (scale >= 1.0f)
                EXPECT_GE(smallest, 12.0f);
        }
        // The top page is short: it grows to nearly the scale asked for, and shrinks with it.
        ASSERT_EQ(inkAt[1.0f].size(), 5u);
        EXPECT_GT(inkAt[2.0f][0].width(), inkAt[1.0f][0].width() * 3 / 2) << w << "x" << h;
        EXPECT_LT(inkAt[0.75f][0].width(), inkAt[1.0f][0].width() * 9 / 10) << w << "x" << h;
    }
}

} // namespace
