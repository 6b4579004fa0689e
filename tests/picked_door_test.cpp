// The picked door, told without colour: it is drawn as any other door (measured on the window's
// pixels before and after the pick), so with guidance, captions or plates on a line under the
// hints names it while it stays closed; with none of them the picture stays as it always was.
#include "app/game_loop.h"
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "game/game.h"
#include "platform/scripted_platform.h"
#include "tests/support/gl_context.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <set>
#include <sstream>

namespace {

// The walkthrough from the opening picture until door 1 stands open, then Escape.
std::vector<ScriptedFrame> toDoorOne() {
    std::ifstream file(std::string(VEXALLOR_SOURCE_DIR) + "/demos/walkthrough.vxs");
    std::string text, line;
    while (std::getline(file, line) && line.rfind("# ---- Room 2", 0) != 0)
        text += line + "\n";
    text += "wait 5f\ntap Escape\n";
    std::vector<ScriptedFrame> frames;
    std::string error;
    EXPECT_TRUE(parseDemoScript(text, "to-door-one.vxs", frames, error)) << error;
    return frames;
}

// The mean relative luminance (0 to 1) of the middle fifth of the window, where door 1 stands.
double middleLuminance(int width, int height) {
    int w = width / 5, h = height / 5;
    std::vector<unsigned char> rgb = readPixels((width - w) / 2, (height - h) / 2, w, h);
    auto linear = [](unsigned char c) {
        double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    double sum = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        sum += 0.2126 * linear(rgb[i]) + 0.7152 * linear(rgb[i + 1]) + 0.0722 * linear(rgb[i + 2]);
    return sum / double(w * h);
}

struct DoorOneSeen {
    std::set<std::string> notesWhilePicked; // the note line while door 1 is picked and closed
    std::string noteWhenOpen;
    double unpickedLuminance = -1, pickedLuminance = -1;
};

DoorOneSeen playToDoorOne(const std::function<void(Settings&)>& set) {
    ScriptedPlatform input(toDoorOne());
    SessionOptions options;
    options.width = 320;
    options.height = 240;
    options.keepFrameTimes = false;
    set(options.program.settings);
    DoorOneSeen seen;
    bool wasPicked = false;
    int pickedFrames = 0;
    options.beforeSwap = [&](std::size_t, GameProgram& program) {
        if (program.screen() != Screen::playing)
            return;
        const DoorState& door = program.game().doors[0];
        if (door.picked && !door.opened) {
            seen.notesWhilePicked.insert(program.hudShown().note);
            // A few frames on, where the door stands still after the pick.
            if (++pickedFrames == 5)
                seen.pickedLuminance = middleLuminance(program.drawingWidth(), program.drawingHeight());
        } else if (!wasPicked && !door.picked) {
            seen.unpickedLuminance = middleLuminance(program.drawingWidth(), program.drawingHeight());
        } else if (door.opened) {
            seen.noteWhenOpen = program.hudShown().note;
        }
        wasPicked = wasPicked || door.picked;
    };
    SessionResult result = runSession(input, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.doorsOpened, 1);
    return seen;
}

TEST(PickedDoor, IsNamedUnderTheHintsWhenTextCuesAreOnAndDrawnAsAnyDoor) {
    struct Case {
        const char* name;
        std::function<void(Settings&)> set;
        const char* note; // while door 1 is picked and closed
    };
    const Case cases[] = {
        {"no settings", [](Settings&) {}, ""},
        {"guidance", [](Settings& s) { s.view.guidance = true; }, "door 1 picked: R opens it"},
        {"captions", [](Settings& s) { s.captions.enabled = true; }, "door 1 picked: R opens it"},
        {"plates", [](Settings& s) { s.hud.backing = true; }, "door 1 picked: R opens it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoorOneSeen seen = playToDoorOne(c.set);
        EXPECT_EQ(seen.notesWhilePicked, std::set<std::string>{c.note});
        EXPECT_EQ(seen.noteWhenOpen, "") << "an open door is not named";
        ASSERT_GE(seen.unpickedLuminance, 0.0);
        ASSERT_GE(seen.pickedLuminance, 0.0);
        double difference = seen.pickedLuminance - seen.unpickedLuminance;
        std::cout << c.name << ": door 1's luminance unpicked " << seen.unpickedLuminance << ", picked "
                  << seen.pickedLuminance << " (difference " << difference << ")\n";
        // Picking does not draw the door otherwise: no cue by brightness (nor by colour).
        EXPECT_LT(std::abs(difference), 0.01);
    }
}

} // namespace
