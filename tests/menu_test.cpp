// The menu without a window: moving and acting on its pages changes the settings and the
// bindings; the settings file written whole, kept aside once, read back; the example file and
// the README held to the one table of settings.
#include "app/bound_key_hints.h"
#include "app/menu.h"
#include "app/menu_controls.h"
#include "app/opening_controls.h"
#include "app/settings_docs.h"
#include "app/settings_file.h"
#include "platform/platform.h"
#include "platform/settings_table.h"
#include "render/frame_view.h"
#include "render/menu_layout.h"
#include "tests/support/option_rows.h"
#include "tests/support/process.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

MenuControls pressed(std::function<void(MenuControls&)> set) {
    MenuControls controls;
    set(controls);
    return controls;
}

const MenuControls up = pressed([](MenuControls& c) { c.up = true; });
const MenuControls down = pressed([](MenuControls& c) { c.down = true; });
const MenuControls left = pressed([](MenuControls& c) { c.left = true; });
const MenuControls right = pressed([](MenuControls& c) { c.right = true; });
const MenuControls act = pressed([](MenuControls& c) { c.act = true; });
const MenuControls back = pressed([](MenuControls& c) { c.back = true; });
MenuControls key(int code) {
    return pressed([code](MenuControls& c) { c.keyPressed = code; });
}
MenuControls button(int code) {
    return pressed([code](MenuControls& c) { c.buttonPressed = code; });
}

// Feeds the menu, returning the last outcome.
MenuOutcome feed(Menu& menu, const std::vector<MenuControls>& presses) {
    MenuOutcome outcome = MenuOutcome::stay;
    for (const MenuControls& controls : presses)
        outcome = menu.act(controls);
    return outcome;
}

TEST(Menu, TheTopPageLeadsToEveryPageResumesAndQuits) {
    Settings settings;
    Menu menu(settings);
    menu.open({});
    EXPECT_EQ(menu.picture().lines.size(), 7u);
    EXPECT_EQ(feed(menu, {act}), MenuOutcome::resume);
    const std::pair<int, MenuPage> pages[] = {{1, MenuPage::options},
                                              {2, MenuPage::accessibility},
                                              {3, MenuPage::controls},
                                              {4, MenuPage::bestTimes}};
    for (auto [downs, page] : pages) {
        menu.open({});
        for (int i = 0; i < downs; ++i)
            menu.act(down);
        feed(menu, {act});
        EXPECT_EQ(menu.page(), page);
        feed(menu, {back});
        EXPECT_EQ(menu.page(), MenuPage::top) << "back goes up one page";
        EXPECT_EQ(menu.picture().focus, downs) << "on the line of the page left";
    }
    EXPECT_EQ(feed(menu, {back}), MenuOutcome::resume) << "from the top page back to the game";
    menu.open({});
    EXPECT_EQ(feed(menu, {up, act}), MenuOutcome::quit) << "up wraps round to Quit";
    menu.open({});
    EXPECT_EQ(feed(menu, {up, up, act}), MenuOutcome::startAgain) << "Start again stands over Quit";
}

// Every row of the table is on the options page; left, right, the wheel and a click step it.
TEST(Menu, OptionsStepEverySettingWithinItsRangeAndResetToTheDefaults) {
    Settings settings;
    Menu menu(settings);
    menu.open({});
    feed(menu, {down, act});
    ASSERT_EQ(int(menu.picture().lines.size()), optionRows() + 2);
    feed(menu, {right, right});
    EXPECT_FLOAT_EQ(settings.mouse.sensitivity, 1.2f);
    EXPECT_TRUE(menu.takeChange());
    EXPECT_FALSE(menu.takeChange()) << "told once";
    menu.act(pressed([](MenuControls& c) { c.wheel = -30; }));
    EXPECT_FLOAT_EQ(settings.mouse.sensitivity, 0.1f) << "more than 0: the lowest step is 0.1";
    EXPECT_NE(menu.picture().lines[0].text.find("< 0.1 >"), std::string::npos) << menu.picture().lines[0].text;
    feed(menu, {down, act});
    EXPECT_TRUE(settings.mouse.invertY) << "Enter turns a switch";
    for (int i = rowOf("mouse.invert_y"); i < rowOf("view.field_of_view"); ++i)
        feed(menu, {down});
    for (int i = 0; i < 20; ++i)
        menu.act(right);
    EXPECT_FLOAT_EQ(settings.view.fieldOfViewDegrees, 120.0f) << "stops at the top";
    feed(menu, {act});
    EXPECT_FLOAT_EQ(settings.view.fieldOfViewDegrees, 20.0f) << "acting on the top wraps to the bottom";
    for (int i = 0; i < rowOf("view.field_of_view") + 2; ++i)
        feed(menu, {up}); // wraps to Back, then up to Reset
    EXPECT_EQ(menu.picture().lines[std::size_t(menu.picture().focus)].text, "Reset to the defaults");
    settings.bindings.of(Action::jump).keys = {GLFW_KEY_J, noKey};
    feed(menu, {act});
    Settings defaults;
    defaults.bindings.of(Action::jump).keys = {GLFW_KEY_J, noKey};
    EXPECT_EQ(savedSettingsText(settings), savedSettingsText(defaults)) << "the options reset, the keys stay";
    EXPECT_FALSE(menu.takeSave());
    feed(menu, {back});
    EXPECT_TRUE(menu.takeSave()) << "a page that changed something was left";
    feed(menu, {down, act, back});
    EXPECT_FALSE(menu.takeSave()) << "a page left unchanged writes nothing";
}

TEST(Menu, AHoveredLineTakesTheFocusAndAClickActsOnIt) {
    Settings settings;
    Menu menu(settings);
    menu.open({});
    menu.act(pressed([](MenuControls& c) { c.hovered = 2; }));
    EXPECT_EQ(menu.picture().focus, 2);
    menu.act(pressed([](MenuControls& c) {
        c.hovered = 1;
        c.click = true;
    }));
    EXPECT_EQ(menu.page(), MenuPage::options);
    menu.act(pressed([](MenuControls& c) {
        c.hovered = rowOf("audio.volume");
        c.wheel = -3;
    }));
    EXPECT_NEAR(settings.audio.volume, 0.7f, 1e-6f);
}

// Every page's lines stand inside the window, the last one over its bottom edge: the options
// page once ran off the foot of the window when every setting stood on it.
// Every page fits at every text scale: the page grows no more than asked, and where it grows less
// it is because its widest line, its title or its notice's row would leave the window. Letters of
// a font about as wide and as tall as the shipped one (at its 48 pixels).
TEST(Menu, EveryPageFitsTheWindow) {
    constexpr float letterWidth = 28.0f, ascent = 38.0f, descent = 12.0f;
    const std::pair<int, int> sizes[] = {{800, 600}, {1280, 800}, {1920, 1080}};
    Settings settings;
    Menu menu(settings);
    for (int line = 0; line <= 4; ++line) {
        menu.open({});
        for (int i = 0; i < line; ++i)
            menu.act(down);
        if (line > 0)
            feed(menu, {act});
        MenuPicture page = menu.picture();
        int lines = int(page.lines.size());
        EXPECT_LE(lines, menuLinesShown) << page.title;
        std::size_t longest = page.title.size();
        for (const MenuLine& shown : page.lines)
            longest = std::max(longest, shown.text.size() + 2); // the focus's pointer before it
        MenuInk ink{letterWidth * float(longest), ascent, -descent};
        for (auto [width, height] : sizes)
            for (float scale : {0.75f, 1.0f, 1.5f, 2.0f}) {
                SCOPED_TRACE(page.title + " at " + std::to_string(width) + "x" + std::to_string(height) +
                             ", text scale " + std::to_string(scale));
                float growth = menuGrowth(scale, ink, lines, width, height);
                EXPECT_LE(growth, scale);
                float pixels = menuTextScale(width, height) * growth;
                float left = menuTitleAt().x * float(width) / 1280.0f;
                float top = menuTitleAt().y * float(height) / 768.0f + ascent * pixels;
                float bottom = menuNoticeAt(lines, growth).y * float(height) / 768.0f - descent * pixels;
                EXPECT_LT(left + ink.widest * pixels, float(width));
                EXPECT_LT(top, float(height));
                EXPECT_GT(bottom, 0.0f) << "the notice's row under the last line";
                if (growth < scale) // stopped where one edge is met
                    EXPECT_NEAR(std::max({left + ink.widest * pixels - float(width), top - float(height), -bottom}),
                                -2.0f, 0.01f);
            }
        if (line == 0) { // the top page is short: it grows, and shrinks, as asked
            EXPECT_EQ(menuGrowth(0.75f, ink, lines, 800, 600), 0.75f);
            EXPECT_GT(menuGrowth(2.0f, ink, lines, 1920, 1080), 1.5f);
        }
    }
}

// The one setting read only as the game starts says so on its own line; the others, which take
// effect at once, do not.
TEST(Menu, OnlyTheFullScreenLineSaysItActsAtTheNextStart) {
    Settings settings;
    Menu menu(settings);
    menu.open({});
    feed(menu, {down, act});
    std::vector<MenuLine> lines = menu.picture().lines;
    for (const SettingRow& row : settingRows()) {
        if (row.accessibility)
            continue;
        const std::string& text = lines[std::size_t(rowOf(row.key))].text;
        bool saysNextStart = text.find("at the next start") != std::string::npos;
        EXPECT_EQ(saysNextStart, std::string(row.key) == "display.fullscreen") << text;
    }
}

// The clock chosen during play is the next game's, and its line says so; before play it is not.
TEST(Menu, TheCountdownLineSaysDuringPlayThatItActsFromTheNextGame) {
    for (bool underWay : {false, true}) {
        SCOPED_TRACE(underWay);
        Settings settings;
        Menu menu(settings);
        menu.setGameUnderWay(underWay);
        menu.open({});
        feed(menu, {down, down, act});
        ASSERT_EQ(menu.page(), MenuPage::accessibility);
        int shown = 0;
        for (const MenuLine& line : menu.picture().lines) {
            bool saysNextGame = line.text.find("(from the next game)") != std::string::npos;
            EXPECT_EQ(saysNextGame, underWay && line.text.rfind("Countdown:", 0) == 0) << line.text;
            shown += saysNextGame;
        }
        EXPECT_EQ(shown, underWay ? 1 : 0);
    }
}

// A binding is set by pressing the new key or button; one bound elsewhere is named, not taken.
TEST(Menu, ControlsBindTheKeyOrButtonPressedAndRefuseOnesTaken) {
    Settings settings;
    Menu menu(settings);
    menu.open({});
    feed(menu, {down, down, down, act});
    ASSERT_EQ(menu.page(), MenuPage::controls);
    ASSERT_EQ(menu.picture().lines.size(), std::size_t(actionCount) + 2);
    feed(menu, {act});
    EXPECT_TRUE(menu.capturing());
    feed(menu, {key(GLFW_KEY_UP)});
    EXPECT_FALSE(menu.capturing());
    EXPECT_EQ(settings.bindings.of(Action::forward).keys, (std::array<int, 2>{GLFW_KEY_UP, noKey}));
    EXPECT_NE(menu.picture().lines[0].text.find("[Up]"), std::string::npos) << menu.picture().lines[0].text;

    feed(menu, {right, act, key(GLFW_KEY_W)});
    EXPECT_EQ(settings.bindings.of(Action::forward).keys, (std::array<int, 2>{GLFW_KEY_UP, GLFW_KEY_W}))
        << "the second key beside the first";

    feed(menu, {down, act, key(GLFW_KEY_UP)}); // Walk back, its second key
    EXPECT_EQ(menu.picture().notice, "Up is bound to Walk forward: not taken");
    EXPECT_EQ(settings.bindings.of(Action::back).keys, (std::array<int, 2>{GLFW_KEY_S, noKey}));

    feed(menu, {right, act, button(GLFW_GAMEPAD_BUTTON_A)}); // Walk back's button: A jumps
    EXPECT_EQ(menu.picture().notice, "pad A is bound to Jump: not taken");
    feed(menu, {act, button(GLFW_GAMEPAD_BUTTON_Y)});
    EXPECT_EQ(settings.bindings.of(Action::back).button, GLFW_GAMEPAD_BUTTON_Y);

    feed(menu, {act, key(GLFW_KEY_BACKSPACE)});
    EXPECT_EQ(settings.bindings.of(Action::back).button, noKey) << "Backspace leaves none";
    feed(menu, {act, key(GLFW_KEY_Q)});
    EXPECT_EQ(settings.bindings.of(Action::back).button, noKey) << "a key keeps the button as it was";

    // Quitting moves from Escape, and Escape opens the menu.
    for (int i = 0; i < 2; ++i)
        menu.act(up); // wraps: Back, Reset above the first line
    while (menu.picture().focus != int(Action::quit))
        menu.act(down);
    feed(menu, {left, left, act, key(GLFW_KEY_BACKSPACE)});
    feed(menu, {up, act, key(GLFW_KEY_ESCAPE)});
    EXPECT_EQ(settings.bindings.of(Action::quit).keys, (std::array<int, 2>{noKey, noKey}));
    EXPECT_EQ(settings.bindings.of(Action::menu).keys, (std::array<int, 2>{GLFW_KEY_ESCAPE, GLFW_KEY_F10}));
    EXPECT_EQ(feed(menu, {back}), MenuOutcome::stay) << "not capturing, Escape is still back";
    EXPECT_TRUE(menu.takeSave());

    feed(menu, {act, up, up, act}); // the controls page again, Reset above Back
    EXPECT_EQ(menu.picture().lines[std::size_t(menu.picture().focus)].text, "Reset to the defaults");
    Settings defaults;
    EXPECT_EQ(savedSettingsText(settings), savedSettingsText(defaults));
}

TEST(Menu, BestTimesShowEachRoomAndTheTotal) {
    Settings settings;
    Menu menu(settings);
    BestTimes best;
    best.total = 102034;
    best.rooms[2] = 17010;
    menu.open(best);
    feed(menu, {down, down, down, down, act});
    std::vector<MenuLine> lines = menu.picture().lines;
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].text, "Room 1:  none yet");
    EXPECT_EQ(lines[2].text, "Room 3:  0:17.0");
    EXPECT_EQ(lines[6].text, "Whole game:  1:42.0");
    EXPECT_EQ(menu.picture().focus, 7) << "the times are not chosen";
    EXPECT_EQ(lines[7].text, "Watch the best run");
    EXPECT_EQ(feed(menu, {act}), MenuOutcome::watchBestRun);
    feed(menu, {down, act});
    EXPECT_EQ(menu.page(), MenuPage::top);
}

// What a frame without presses of keys asks: one entry.
MenuControls only(const std::vector<MenuControls>& asked) {
    EXPECT_EQ(asked.size(), 1u);
    return asked.empty() ? MenuControls{} : asked.front();
}

// Presses, not keys held: what was down when the menu opened does not act.
TEST(MenuControlReader, CountsPressesFromEveryDevice) {
    MenuControlReader reader;
    FrameInput frame;
    frame.keysDown = {GLFW_KEY_TAB, GLFW_KEY_ENTER};
    reader.start(frame);
    MenuControls first = only(reader.read(frame, 3));
    EXPECT_FALSE(first.act);
    EXPECT_EQ(first.keyPressed, noKey);
    EXPECT_EQ(first.hovered, -1) << "the pointer did not move";
    frame.keysDown = {GLFW_KEY_S};
    frame.buttonsDown = {GLFW_GAMEPAD_BUTTON_DPAD_UP, GLFW_GAMEPAD_BUTTON_B};
    frame.pointerX = 5;
    frame.wheel = 2;
    MenuControls second = only(reader.read(frame, 3));
    EXPECT_TRUE(second.down);
    EXPECT_TRUE(second.up);
    EXPECT_TRUE(second.back);
    EXPECT_EQ(second.keyPressed, GLFW_KEY_S);
    EXPECT_EQ(second.buttonPressed, GLFW_GAMEPAD_BUTTON_B) << "the first by code";
    EXPECT_EQ(second.hovered, 3);
    EXPECT_EQ(second.wheel, 2);
    frame.click = true;
    MenuControls third = only(reader.read(frame, 1));
    EXPECT_FALSE(third.down) << "held, not pressed again";
    EXPECT_TRUE(third.click);
    EXPECT_EQ(third.hovered, 1) << "a click acts where the pointer is";
}

// Every press between two frames is a step of its own, in the order pressed: two quick taps of
// Down move the focus two lines although the key's state showed one; Down then Enter opens the
// line reached. The presses that opened the menu do not act in it.
TEST(MenuControlReader, EveryPressBetweenTwoFramesActsInItsTurn) {
    MenuControlReader reader;
    FrameInput opening;
    opening.keysDown = {GLFW_KEY_TAB};
    opening.keyPresses = {GLFW_KEY_DOWN, GLFW_KEY_TAB};
    reader.start(opening);
    EXPECT_EQ(reader.read(opening, -1).size(), 1u) << "only the pointer's and the pad's";
    struct Case {
        std::vector<int> presses;
        std::set<int> held; // the keys' state at the frame, sticky taps among them
        int focus;
        MenuPage page;
    };
    const Case cases[] = {
        {{GLFW_KEY_DOWN, GLFW_KEY_DOWN}, {GLFW_KEY_DOWN}, 2, MenuPage::top},
        {{GLFW_KEY_DOWN, GLFW_KEY_S, GLFW_KEY_DOWN}, {GLFW_KEY_DOWN, GLFW_KEY_S}, 3, MenuPage::top},
        {{GLFW_KEY_DOWN, GLFW_KEY_ENTER}, {GLFW_KEY_DOWN, GLFW_KEY_ENTER}, 0, MenuPage::options},
        {{GLFW_KEY_DOWN, GLFW_KEY_DOWN, GLFW_KEY_UP}, {GLFW_KEY_DOWN, GLFW_KEY_UP}, 1, MenuPage::top},
    };
    for (const Case& c : cases) {
        Settings settings;
        Menu menu(settings);
        menu.open({});
        MenuControlReader keys;
        keys.start(FrameInput{});
        keys.read(FrameInput{}, -1); // the frame it opened in
        FrameInput frame;
        frame.keysDown = c.held;
        frame.keyPresses = c.presses;
        for (const MenuControls& asked : keys.read(frame, -1))
            menu.act(asked);
        EXPECT_EQ(menu.picture().focus, c.focus) << c.presses.size() << " presses";
        EXPECT_EQ(menu.page(), c.page) << c.presses.size() << " presses";
    }
}

// Recordings made before presses were kept hold the keys' state alone: a key newly down is its
// press, once, acted on with the pointer's and the pad's.
TEST(MenuControlReader, WithoutPressesTheKeysNewlyDownStandForThem) {
    MenuControlReader reader;
    reader.start(FrameInput{});
    reader.read(FrameInput{}, -1);
    FrameInput frame;
    frame.keysDown = {GLFW_KEY_DOWN, GLFW_KEY_ENTER};
    MenuControls asked = only(reader.read(frame, -1));
    EXPECT_TRUE(asked.down);
    EXPECT_TRUE(asked.act);
    EXPECT_FALSE(only(reader.read(frame, -1)).down) << "held on, no press";
}

// Opened from play, the menu's first frame is the first that reads the pointer: where it rests
// then (the window's centre) is no move, and picks no line; it picked Quit, which Enter then chose.
TEST(MenuControlReader, ThePointerFirstReadInTheMenuIsNoMove) {
    MenuControlReader reader;
    FrameInput play; // play reads no pointer
    reader.start(play);
    EXPECT_EQ(only(reader.read(play, 6, false)).hovered, -1) << "the frame it opened in";
    FrameInput menu;
    menu.pointerX = 400;
    menu.pointerY = 300;
    EXPECT_EQ(only(reader.read(menu, 6)).hovered, -1);
    menu.pointerY = 320;
    EXPECT_EQ(only(reader.read(menu, 6)).hovered, 6) << "a move after it picks the line";
}

TEST(MenuLayout, ThePointerFindsTheLineDrawnUnderIt) {
    const std::pair<int, int> sizes[] = {{800, 600}, {1280, 800}, {1920, 1080}};
    for (auto [width, height] : sizes)
        for (float growth : {0.75f, 1.0f, 1.9f})
            for (int line = 0; line < menuLinesShown; ++line) {
                // The middle of the line's letters, in window pixels from the top.
                float layoutY = menuLineAt(line, growth).y + menuLineSpacing * growth * 0.25f;
                double y = double(height) - double(layoutY) * height / 768.0;
                EXPECT_EQ(menuLineUnder(width * 0.3, y, width, height, menuLinesShown, growth), line)
                    << width << "x" << height << " grown by " << growth;
            }
    EXPECT_EQ(menuLineUnder(400, 5, 800, 600, 5), -1) << "above the lines";
    MenuOverlay overlay{"t", {"a", "b"}, 1, ""};
    EXPECT_EQ(menuLineText(overlay, 1), "> b") << "the focus shows without colour";
    EXPECT_EQ(menuLineText(overlay, 0), "   a");
}

// The hints name E and R: with picking or opening rebound they name the bound keys, else stay.
TEST(BoundKeyHints, NameTheKeysBoundForPickingAndOpening) {
    Bindings bindings = defaultBindings();
    const std::string hints[] = {"Trigger the corner cube with E", "you can open a door by hitting E+R ",
                                 "Even a Rope"};
    for (const std::string& hint : hints)
        EXPECT_EQ(withBoundKeys(hint, bindings), hint) << "unchanged without rebinding";
    bindings.of(Action::pick).keys = {GLFW_KEY_F, GLFW_KEY_Q};
    bindings.of(Action::open).keys = {GLFW_KEY_ENTER, noKey};
    EXPECT_EQ(withBoundKeys(hints[0], bindings), "Trigger the corner cube with F or Q");
    EXPECT_EQ(withBoundKeys(hints[1], bindings), "you can open a door by hitting F or Q+Enter ");
    EXPECT_EQ(withBoundKeys(hints[2], bindings), "Even a Rope") << "letters within words stay";
    // F1's line is named alike: it told of E and R whatever was bound.
    EXPECT_EQ(withBoundKeys(FrameView{}.helpLine, bindings),
              "Riddles are in form of Cubes.To trigger a riddle press 'F or Q' within a distance. Open doors "
              "with 'F or Q'+'Enter'");
}

// The opening picture's list is drawn again only where a key it prints was rebound, then with
// every line as bound; the foot's line names the menu's keys and button as bound.
TEST(OpeningControls, TheListAndTheMenuLineNameTheKeysAsBound) {
    EXPECT_TRUE(reboundControlLines(defaultBindings()).empty()) << "the picture as printed";
    Bindings screenshotOnly = defaultBindings();
    screenshotOnly.of(Action::screenshot).keys = {GLFW_KEY_F11, noKey};
    EXPECT_TRUE(reboundControlLines(screenshotOnly).empty()) << "a key the picture does not name";
    struct Case {
        Action action;
        std::array<int, keysPerAction> keys;
        std::string line, keysShown;
    };
    const Case cases[] = {
        {Action::pick, {GLFW_KEY_Q, noKey}, "wake a riddle cube, pick a door", "Q"},
        {Action::open, {GLFW_KEY_R, GLFW_KEY_ENTER}, "open the door you picked", "R or Enter"},
        {Action::forward, {GLFW_KEY_UP, noKey}, "walk", "Up  A  S  D"},
        {Action::left, {noKey, GLFW_KEY_LEFT}, "walk", "W  Left  S  D"},
        {Action::back, {noKey, noKey}, "walk", "W  A  -  D"},
        {Action::quit, {noKey, noKey}, "give up and quit", "-"},
    };
    for (const Case& c : cases) {
        Bindings bindings = defaultBindings();
        bindings.of(c.action).keys = c.keys;
        std::vector<ControlsPanelLine> lines = reboundControlLines(bindings);
        ASSERT_EQ(lines.size(), 12u) << c.keysShown;
        for (const ControlsPanelLine& line : lines) {
            if (line.action == c.line) {
                EXPECT_EQ(line.keys, c.keysShown);
            } else if (line.action == "jump") {
                EXPECT_EQ(line.keys, "Space") << "the others as printed";
            }
        }
        EXPECT_EQ(lines[0].keys, "Mouse");
        EXPECT_EQ(lines[8].keys, "F1  /  F2") << "the fixed keys as printed";
    }
    Bindings bindings = defaultBindings();
    EXPECT_EQ(menuHint(bindings), "Tab or F10: the menu (Start on a gamepad)");
    bindings.of(Action::menu).keys = {GLFW_KEY_M, noKey};
    EXPECT_EQ(menuHint(bindings), "M: the menu (Start on a gamepad)");
    bindings.of(Action::menu).button = noKey;
    EXPECT_EQ(menuHint(bindings), "M: the menu");
    bindings.of(Action::menu) = {{noKey, noKey}, GLFW_GAMEPAD_BUTTON_BACK};
    EXPECT_EQ(menuHint(bindings), "Back on a gamepad: the menu");
    bindings.of(Action::menu).button = noKey;
    EXPECT_EQ(menuHint(bindings), "");
}

class SettingsSaving : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = makeTempDir("vexallor-saving");
        path = dir + "/vexallor/settings.toml";
    }
    void TearDown() override {
        chmod(dir.c_str(), 0700);
        std::filesystem::remove_all(dir);
    }
    std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string dir, path;
};

TEST_F(SettingsSaving, EverySettingAndBindingReadsBackAsSaved) {
    Settings changed;
    changed.mouse.sensitivity = 0.3f;
    changed.mouse.invertY = true;
    changed.view.fieldOfViewDegrees = 70;
    changed.view.keepProportions = changed.view.limitPitch = true;
    changed.audio.volume = 0.4f;
    changed.display.vsync = false;
    changed.bindings.of(Action::forward).keys = {GLFW_KEY_UP, GLFW_KEY_W};
    changed.bindings.of(Action::quit).keys = {noKey, noKey};
    changed.bindings.of(Action::menu).keys = {GLFW_KEY_ESCAPE, noKey};
    changed.bindings.of(Action::jump).button = noKey;
    changed.bindings.of(Action::back).button = GLFW_GAMEPAD_BUTTON_DPAD_DOWN;
    ASSERT_EQ(saveSettingsFile(path, changed), "");
    LoadedSettings loaded = loadSettingsFile(path);
    EXPECT_EQ(loaded.messages, std::vector<std::string>{});
    EXPECT_EQ(savedSettingsText(loaded.settings), savedSettingsText(changed)) << read(path);
    EXPECT_FALSE(std::filesystem::exists(path + ".bak")) << "nobody's file was there";
}

// The first write over a file a person wrote keeps it aside; later writes do not touch the copy.
TEST_F(SettingsSaving, AHandWrittenFileIsKeptAsideOnce) {
    std::filesystem::create_directories(dir + "/vexallor");
    const std::string byHand = "# mine\n[audio]\nvolume = 0.5\n";
    std::ofstream(path) << byHand;
    Settings settings = loadSettingsFile(path).settings;
    settings.audio.volume = 0.6f;
    ASSERT_EQ(saveSettingsFile(path, settings), "");
    EXPECT_EQ(read(path + ".bak"), byHand);
    settings.audio.volume = 0.7f;
    ASSERT_EQ(saveSettingsFile(path, settings), "");
    EXPECT_EQ(read(path + ".bak"), byHand) << "the copy is the person's file, not the game's";
    EXPECT_FLOAT_EQ(loadSettingsFile(path).settings.audio.volume, 0.7f);
}

TEST_F(SettingsSaving, ADirectoryThatCannotBeWrittenSaysSoInOneLine) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";
    std::filesystem::create_directories(dir + "/vexallor");
    chmod((dir + "/vexallor").c_str(), 0500);
    std::string problem = saveSettingsFile(path, Settings{});
    EXPECT_EQ(problem.rfind("cannot write " + path + ": ", 0), 0u) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
    chmod((dir + "/vexallor").c_str(), 0700);
}

TEST_F(SettingsSaving, APathThroughAFileCannotBeWrittenAndSaysSo) {
    std::ofstream(dir + "/vexallor") << "a file where the directory should be";
    std::string problem = saveSettingsFile(path, Settings{});
    EXPECT_EQ(problem.rfind("cannot write " + path + ": ", 0), 0u) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
}

TEST(SettingsBindings, BadBindingsGiveOneLineAndKeepTheirDefaults) {
    std::string dir = makeTempDir("vexallor-bindings");
    std::string path = dir + "/settings.toml";
    std::ofstream(path) << "[keys]\nforward = \"Up\"\njump = [\"J\", \"Space\", \"X\"]\npick = \"F1\"\n"
                           "open = 3\nbanana = \"B\"\n[gamepad]\nopen = \"Y\"\npick = \"Z\"\n";
    LoadedSettings loaded = loadSettingsFile(path);
    const Bindings defaults = defaultBindings();
    EXPECT_EQ(loaded.settings.bindings.of(Action::forward).keys, (std::array<int, 2>{GLFW_KEY_UP, noKey}));
    EXPECT_EQ(loaded.settings.bindings.of(Action::open).button, GLFW_GAMEPAD_BUTTON_Y);
    for (Action kept : {Action::jump, Action::pick, Action::open})
        EXPECT_EQ(loaded.settings.bindings.of(kept).keys, defaults.of(kept).keys) << actionKeyName(kept);
    EXPECT_EQ(loaded.settings.bindings.of(Action::pick).button, GLFW_GAMEPAD_BUTTON_X);
    EXPECT_EQ(loaded.messages, (std::vector<std::string>{
                                   path + ":3: keys.jump: at most 2 keys; keeps [\"Space\"]",
                                   path + ":4: keys.pick: 'F1' is no key that can be bound; keeps [\"E\"]",
                                   path + ":5: keys.open: expected a key's name or a list of up to two, not an "
                                          "integer; keeps [\"R\"]",
                                   path + ":6: unknown key 'keys.banana', ignored",
                                   path + ":9: gamepad.pick: 'Z' is no button that can be bound; keeps \"X\"",
                               }));
    std::filesystem::remove_all(dir);
}

std::string sourceFile(const std::string& name) {
    std::ifstream in(std::string(VEXALLOR_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written down once: the example and the README come from the table of settings.
TEST(SettingsDocs, TheExampleFileAndTheReadmeFollowTheTable) {
    EXPECT_EQ(sourceFile("dist/settings.toml.example"), settingsExampleText());
    std::string readme = sourceFile("README.md");
    EXPECT_NE(readme.find(settingsReadmeTable()), std::string::npos) << "README.md's table should read:\n"
                                                                      << settingsReadmeTable();
    EXPECT_NE(readme.find(controlsReadmeTable()), std::string::npos) << "README.md's table should read:\n"
                                                                      << controlsReadmeTable();
    LoadedSettings example = loadSettingsFile(std::string(VEXALLOR_SOURCE_DIR) + "/dist/settings.toml.example");
    EXPECT_EQ(example.messages, std::vector<std::string>{});
    EXPECT_EQ(savedSettingsText(example.settings), savedSettingsText(Settings{})) << "every key at its default";
}

} // namespace
