// The player's settings file: what each key sets, and what a bad key or a bad file leaves.
#include "app/settings_file.h"
#include "tests/support/process.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

// Every field, so two settings that differ anywhere print differently.
std::string describe(const Settings& s) {
    std::ostringstream out;
    out << "sensitivity " << s.mouse.sensitivity << ", invert_y " << s.mouse.invertY << ", field_of_view "
        << s.view.fieldOfViewDegrees << ", keep_proportions " << s.view.keepProportions << ", limit_pitch "
        << s.view.limitPitch << ", guidance " << s.view.guidance << ", volume " << s.audio.volume << ", vsync "
        << s.display.vsync << ", raw " << s.mouse.raw << ", fullscreen " << int(s.display.fullScreen) << ", captions "
        << s.captions.enabled << " size " << s.captions.size << ", backing " << s.hud.backing << ", text_scale "
        << s.hud.textScale << ", countdown " << int(s.game.countdown) << ", splits " << s.hud.splits;
    return out.str();
}

// One row of a table: the text of a settings file (not its path), what that text changes, and the
// messages expected in order. An empty list demands silence.
struct SettingsCase {
    const char* file;
    std::function<void(Settings&)> change; // from the defaults
    std::vector<std::string> messages;
};

// Gives a test its own directory and one file name in it. Loading goes through the real file
// system, so the messages carry a real path.
class SettingsFile : public ::testing::Test {
  protected:
    // Only the name is set here; the file itself first appears when load writes it.
    void SetUp() override { path = makeTempDir("vexallor-settings") + "/settings.toml"; }
    // Removes the whole directory rather than the one file, because a test may put siblings such
    // as path + ".d" beside it.
    void TearDown() override { std::filesystem::remove_all(std::filesystem::path(path).parent_path()); }

    LoadedSettings load(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read back. Opening it truncates, so nothing of an earlier case's
        // text remains.
        std::ofstream(path, std::ios::binary) << text;
        return loadSettingsFile(path);
    }

    // Messages begin with the file's name; the cases write it as {file}.
    std::vector<std::string> expand(std::vector<std::string> lines) {
        const std::string name = "{file}";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. "{file}:2: unknown key" becomes the path followed by ":2: unknown key", and a line
        // without the prefix stays as it is.
        for (std::string& line : lines)
            if (line.rfind(name, 0) == 0)
                line.replace(0, name.size(), path);
        return lines;
    }

    // Each file gives the defaults with its change, and exactly its messages.
    template <std::size_t N> void expectEach(const SettingsCase (&cases)[N]) {
        // Both sides start afresh for each case: a new Settings receives the change, and the file
        // is rewritten. Failed checks don't stop the loop, and they print the file's text to show
        // which case it was.
        for (const SettingsCase& c : cases) {
            Settings expected;
            c.change(expected);
            LoadedSettings loaded = load(c.file);
            EXPECT_EQ(describe(loaded.settings), describe(expected)) << c.file;
            // Comparing whole vectors also catches an extra, missing or reordered message.
            EXPECT_EQ(loaded.messages, expand(c.messages)) << c.file;
        }
    }

    std::string path;
};

TEST(Settings, DefaultsAreTheGameWithoutAFile) {
    Settings defaults;
    EXPECT_EQ(describe(defaults), "sensitivity 1, invert_y 0, field_of_view 45, keep_proportions 0, limit_pitch 0, "
                                  "guidance 0, volume 1, vsync 1, raw 0, fullscreen 0, captions 0 size 1, backing 0, "
                                  "text_scale 1, countdown 0, splits 0");
    EXPECT_EQ(defaults.display.fullScreen, FullScreenMode::exclusive);
}

TEST_F(SettingsFile, EachKeySetsItsSetting) {
    const SettingsCase cases[] = {
        {"", [](Settings&) {}, {}},
        {"[mouse]\nsensitivity = 2.5\n", [](Settings& s) { s.mouse.sensitivity = 2.5f; }, {}},
        {"[mouse]\nsensitivity = 3\n", [](Settings& s) { s.mouse.sensitivity = 3.0f; }, {}},
        {"[mouse]\nsensitivity = 10\n", [](Settings& s) { s.mouse.sensitivity = 10.0f; }, {}},
        {"[mouse]\ninvert_y = true\n", [](Settings& s) { s.mouse.invertY = true; }, {}},
        {"[view]\nfield_of_view = 90\n", [](Settings& s) { s.view.fieldOfViewDegrees = 90.0f; }, {}},
        {"[view]\nfield_of_view = 20.0\n", [](Settings& s) { s.view.fieldOfViewDegrees = 20.0f; }, {}},
        {"[view]\nkeep_proportions = true\n", [](Settings& s) { s.view.keepProportions = true; }, {}},
        {"[view]\nlimit_pitch = true\n", [](Settings& s) { s.view.limitPitch = true; }, {}},
        {"[view]\nguidance = true\n", [](Settings& s) { s.view.guidance = true; }, {}},
        {"[audio]\nvolume = 0.25\n", [](Settings& s) { s.audio.volume = 0.25f; }, {}},
        {"[audio]\nvolume = 0\n", [](Settings& s) { s.audio.volume = 0.0f; }, {}},
        {"[display]\nvsync = false\n", [](Settings& s) { s.display.vsync = false; }, {}},
        {"[mouse]\nraw = true\n", [](Settings& s) { s.mouse.raw = true; }, {}},
        {"[display]\nfullscreen = \"desktop\"\n",
         [](Settings& s) { s.display.fullScreen = FullScreenMode::desktop; }, {}},
        {"[captions]\nenabled = true\nsize = 2\n",
         [](Settings& s) {
             s.captions.enabled = true;
             s.captions.size = 2.0f;
         },
         {}},
        {"[hud]\nbacking = true\ntext_scale = 0.75\n",
         [](Settings& s) {
             s.hud.backing = true;
             s.hud.textScale = 0.75f;
         },
         {}},
        {"[game]\ncountdown = \"relaxed\"\n", [](Settings& s) { s.game.countdown = CountdownKind::relaxed; }, {}},
        {"[game]\ncountdown = \"off\"\n", [](Settings& s) { s.game.countdown = CountdownKind::off; }, {}},
        {"[hud]\nsplits = true\n", [](Settings& s) { s.hud.splits = true; }, {}},
        // Dotted keys and inline tables are the same keys to TOML.
        {"mouse.invert_y = true\nview = { limit_pitch = true }\n",
         [](Settings& s) {
             s.mouse.invertY = true;
             s.view.limitPitch = true;
         },
         {}},
        {"# all of them\n[mouse]\nsensitivity = 0.5\ninvert_y = true\n[view]\nfield_of_view = 70\n"
         "keep_proportions = true\nlimit_pitch = true\n[audio]\nvolume = 0.5\n[display]\nvsync = false\n",
         [](Settings& s) {
             s.mouse = {0.5f, true};
             s.view = {70.0f, true, true, false};
             s.audio.volume = 0.5f;
             s.display.vsync = false;
         },
         {}},
    };
    expectEach(cases);
}

TEST_F(SettingsFile, ABadKeyKeepsItsDefaultAndNamesFileLineAndKey) {
    const SettingsCase cases[] = {
        {"[mouse]\nspeed = 2\n", [](Settings&) {}, {"{file}:2: unknown key 'mouse.speed', ignored"}},
        {"[graphics]\nshadows = true\n", [](Settings&) {}, {"{file}:1: unknown key 'graphics', ignored"}},
        {"volume = 0.5\n", [](Settings&) {}, {"{file}:1: unknown key 'volume', ignored"}},
        {"[mouse]\ninvert_y = \"yes\"\n", [](Settings&) {},
         {"{file}:2: mouse.invert_y: expected true or false, not a string; keeps false"}},
        {"[display]\nvsync = 0\n", [](Settings&) {},
         {"{file}:2: display.vsync: expected true or false, not an integer; keeps true"}},
        {"[mouse]\nraw = 1\n", [](Settings&) {},
         {"{file}:2: mouse.raw: expected true or false, not an integer; keeps false"}},
        {"[display]\nfullscreen = \"borderless\"\n", [](Settings&) {},
         {"{file}:2: display.fullscreen: expected \"exclusive\" or \"desktop\", not \"borderless\"; keeps exclusive"}},
        {"[display]\nfullscreen = \"Desktop\"\n", [](Settings&) {},
         {"{file}:2: display.fullscreen: expected \"exclusive\" or \"desktop\", not \"Desktop\"; keeps exclusive"}},
        {"[display]\nfullscreen = true\n", [](Settings&) {},
         {"{file}:2: display.fullscreen: expected \"exclusive\" or \"desktop\", not a boolean; keeps exclusive"}},
        {"[audio]\nvolume = true\n", [](Settings&) {},
         {"{file}:2: audio.volume: expected a number, not a boolean; keeps 1"}},
        {"[view]\nfield_of_view = [90]\n", [](Settings&) {},
         {"{file}:2: view.field_of_view: expected a number, not an array; keeps 45"}},
        {"view = 3\n", [](Settings&) {},
         {"{file}:1: view: expected a table of settings, not an integer; its settings keep their defaults"}},
        {"[mouse]\nsensitivity = 0\n", [](Settings&) {},
         {"{file}:2: mouse.sensitivity: 0 is out of range (more than 0, at most 10); keeps 1"}},
        {"[mouse]\nsensitivity = -1.5\n", [](Settings&) {},
         {"{file}:2: mouse.sensitivity: -1.5 is out of range (more than 0, at most 10); keeps 1"}},
        {"[mouse]\nsensitivity = 10.5\n", [](Settings&) {},
         {"{file}:2: mouse.sensitivity: 10.5 is out of range (more than 0, at most 10); keeps 1"}},
        {"[mouse]\nsensitivity = nan\n", [](Settings&) {},
         {"{file}:2: mouse.sensitivity: nan is out of range (more than 0, at most 10); keeps 1"}},
        {"[mouse]\nsensitivity = inf\n", [](Settings&) {},
         {"{file}:2: mouse.sensitivity: inf is out of range (more than 0, at most 10); keeps 1"}},
        {"[view]\nfield_of_view = 19.5\n", [](Settings&) {},
         {"{file}:2: view.field_of_view: 19.5 is out of range (20 to 120); keeps 45"}},
        {"[view]\nfield_of_view = 121\n", [](Settings&) {},
         {"{file}:2: view.field_of_view: 121 is out of range (20 to 120); keeps 45"}},
        {"[hud]\ntext_scale = 2.5\n", [](Settings&) {},
         {"{file}:2: hud.text_scale: 2.5 is out of range (0.75 to 2); keeps 1"}},
        {"[captions]\nsize = 0.5\n", [](Settings&) {},
         {"{file}:2: captions.size: 0.5 is out of range (0.75 to 2); keeps 1"}},
        {"[game]\ncountdown = \"easy\"\n", [](Settings&) {},
         {"{file}:2: game.countdown: expected \"standard\", \"relaxed\" or \"off\", not \"easy\"; keeps standard"}},
        {"[game]\ncountdown = 2\n", [](Settings&) {},
         {"{file}:2: game.countdown: expected \"standard\", \"relaxed\" or \"off\", not an integer; keeps standard"}},
        {"[audio]\nvolume = 1.01\n", [](Settings&) {},
         {"{file}:2: audio.volume: 1.01 is out of range (0 to 1); keeps 1"}},
        {"[audio]\nvolume = -0.1\n", [](Settings&) {},
         {"{file}:2: audio.volume: -0.1 is out of range (0 to 1); keeps 1"}},
        // Just past an end: the message shows the value as written, not rounded onto the end.
        {"[view]\nfield_of_view = 120.0000001\n", [](Settings&) {},
         {"{file}:2: view.field_of_view: 120.0000001 is out of range (20 to 120); keeps 45"}},
        // An integer too large for a double to hold exactly is still a number.
        {"[view]\nfield_of_view = 9223372036854775807\n", [](Settings&) {},
         {"{file}:2: view.field_of_view: 9223372036854775807 is out of range (20 to 120); keeps 45"}},
        // More than 0 as written, but 0 as the game holds it: the mouse would not turn the view.
        {"[mouse]\nsensitivity = 1e-300\n", [](Settings&) {},
         {"{file}:2: mouse.sensitivity: 1e-300 is out of range (more than 0, at most 10); keeps 1"}},
        // The good keys around a bad one still count, and the lines come in the file's order.
        {"[view]\nlimit_pitch = 1\nfield_of_view = 60\n[mouse]\nsensitivity = 99\ninvert_y = true\nzoom = 2\n",
         [](Settings& s) {
             s.view.fieldOfViewDegrees = 60.0f;
             s.mouse.invertY = true;
         },
         {"{file}:2: view.limit_pitch: expected true or false, not an integer; keeps false",
          "{file}:5: mouse.sensitivity: 99 is out of range (more than 0, at most 10); keeps 1",
          "{file}:7: unknown key 'mouse.zoom', ignored"}},
        // A quoted key may hold anything: each message stays one line and sets no terminal mode.
        {"[mouse]\n\"zoom\\nsecond line\" = 1\n", [](Settings&) {},
         {"{file}:2: unknown key 'mouse.zoom\\nsecond line', ignored"}},
        {"\"\\u001b[2J\\r\\\\\" = 1\n", [](Settings&) {}, {"{file}:1: unknown key '\\x1b[2J\\r\\\\', ignored"}},
        {"\"view\\u009b\" = 1\n", [](Settings&) {}, {"{file}:1: unknown key 'view\\u009b', ignored"}},
        {"[\"mouse\\t\"]\n", [](Settings&) {}, {"{file}:1: unknown key 'mouse\\t', ignored"}},
        {"[mouse]\n\"\\u00e9t\\u00e9\" = 1\n", [](Settings&) {}, {"{file}:2: unknown key 'mouse.\u00e9t\u00e9', ignored"}},
    };
    expectEach(cases);
}

TEST_F(SettingsFile, AFileThatDoesNotParseGivesTheParsersLineAndAllDefaults) {
    // Each sets a key before the fault, which must not count.
    const std::pair<const char*, const char*> cases[] = {
        {"[view]\nfield_of_view = 90\nvsync = = 1\n", ":3:"},
        {"[mouse]\ninvert_y = true\ninvert_y = false\n", ":3:"},
        {"[audio\nvolume = 0.5\n", ":1:"},
        {"[display]\nvsync = false\n\"unterminated = 1\n", ":3:"},
    };
    for (auto [text, position] : cases) {
        LoadedSettings loaded = load(text);
        EXPECT_EQ(describe(loaded.settings), describe(Settings{})) << text;
        // Must stop the test on failure, since the next line reads the first message.
        ASSERT_EQ(loaded.messages.size(), 1u) << text;
        const std::string& message = loaded.messages[0];
        const std::string ending = "; every setting keeps its default";
        // Zero means the message starts with the path and line; anything else, including not
        // found, fails.
        ASSERT_EQ(message.rfind(path + position, 0), 0u) << message;
        // Guards the subtraction below: with a shorter message the unsigned difference would wrap
        // and substr would throw.
        ASSERT_GT(message.size(), ending.size());
        EXPECT_EQ(message.substr(message.size() - ending.size()), ending) << message;
        // The column, then the parser's own words between it and our ending.
        std::string rest = message.substr(path.size() + std::string(position).size());
        // Counts the column's digits: for a rest of "9: some words" this is 1, and 0 would mean no
        // column was given.
        std::size_t digits = rest.find_first_not_of("0123456789");
        EXPECT_GT(digits, 0u) << message;
        EXPECT_EQ(rest.substr(digits, 2), ": ") << message;
        // Beyond the column, the two characters of ": " and the ending, more than ten characters
        // must remain. That asks for a real explanation without fixing the parser's wording.
        EXPECT_GT(rest.size(), digits + 2 + 10 + ending.size()) << message;
    }
}

TEST_F(SettingsFile, MissingIsSilentUnreadableOrHugeIsOneLine) {
    LoadedSettings missing = loadSettingsFile(path + ".nowhere");
    EXPECT_EQ(describe(missing.settings), describe(Settings{}));
    EXPECT_TRUE(missing.messages.empty());

    // The filler is one long comment, valid TOML, so size alone is at fault. The 24 bytes before
    // it and the newline after put the file 25 bytes over the limit, and invert_y would show if
    // the beginning were used anyway.
    std::string huge = "[mouse]\ninvert_y = true\n" + std::string(maxSettingsFileBytes, '#') + "\n";
    LoadedSettings tooLarge = load(huge);
    EXPECT_EQ(describe(tooLarge.settings), describe(Settings{}));
    EXPECT_EQ(tooLarge.messages, expand({"{file}: larger than 64 KiB; every setting keeps its default"}));

    // Created beside the settings file so that TearDown removes it too.
    std::filesystem::create_directory(path + ".d");
    LoadedSettings directory = loadSettingsFile(path + ".d");
    EXPECT_EQ(directory.messages,
              std::vector<std::string>{path + ".d: cannot be read (is a directory); every setting keeps its default"});

    // A pipe is refused at once: reading it would wait for a writer that never comes.
    ASSERT_EQ(mkfifo((path + ".fifo").c_str(), 0600), 0);
    // The owner may read this pipe, so the refusal has to come from its type and not from its
    // permissions.
    LoadedSettings pipe = loadSettingsFile(path + ".fifo");
    EXPECT_EQ(pipe.messages, std::vector<std::string>{path + ".fifo: cannot be read (is not a regular file); every "
                                                             "setting keeps its default"});
}

TEST_F(SettingsFile, TheShippedExampleHoldsEveryKeyAtItsDefault) {
    std::ifstream example(std::string(VEXALLOR_SOURCE_DIR) + "/dist/settings.toml.example");
    std::stringstream text;
    text << example.rdbuf();
    ASSERT_FALSE(text.str().empty());
    LoadedSettings loaded = load(text.str());
    EXPECT_EQ(describe(loaded.settings), describe(Settings{}));
    EXPECT_TRUE(loaded.messages.empty());
    for (const char* key : {"sensitivity", "invert_y", "raw", "field_of_view", "keep_proportions", "limit_pitch",
                            "volume", "vsync", "fullscreen", "enabled", "size", "backing", "text_scale", "countdown"})
        EXPECT_NE(text.str().find(std::string("\n") + key + " = "), std::string::npos) << key;
}

} // namespace
