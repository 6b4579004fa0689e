// F1 to F5 and F9: the flags they flip, and the magnification filter they choose.
#include "game/render_modes.h"
#include "platform/player_command.h"
#include "gl/gl.h"
#include "gl/texture.h"
#include "tests/support/gl_context.h"
#include "tests/support/held_keys.h"
#include "tests/support/process.h"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// Plain copy of the eight toggles that can be compared and printed as a whole, so a key that also
// flips a flag it should leave alone fails the test. The member order matters: flagsOf and the key
// table further down fill it by position.
struct Flags {
    bool help, frameRate, wire, sampling, nearest, mipmapLine, nearestMipmap, blend;
    // A field left out here would drop out of each comparison in these tests without any failure.
    bool operator==(const Flags& o) const {
        return help == o.help && frameRate == o.frameRate && wire == o.wire && sampling == o.sampling &&
               nearest == o.nearest && mipmapLine == o.mipmapLine && nearestMipmap == o.nearestMipmap &&
               blend == o.blend;
    }
};

// GoogleTest finds this operator through the argument's namespace and uses it to print both sides
// of a failed EXPECT_EQ by flag name.
std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "help " << f.help << " frameRate " << f.frameRate << " wire " << f.wire << " sampling "
               << f.sampling << " nearest " << f.nearest << " mipmapLine " << f.mipmapLine
               << " nearestMipmap " << f.nearestMipmap << " blend " << f.blend;
}

// The fields are all bool, so two swapped entries would still compile; keep them in the order
// Flags declares.
Flags flagsOf(const RenderToggles& t) {
    return {t.showHelp,        t.showFrameRate,  t.wireframe,         t.showSamplingMode,
            t.nearestSampling, t.showMipmapMode, t.nearestMipmapping, t.blendWholeFrame};
}

class RenderModes : public ::testing::Test {
  protected:
    HeldKeys keys;
    CommandReader reader;
    RenderToggles toggles;

    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // context.
    void SetUp() override { ASSERT_TRUE(ensureGlContext()); }

    // The reader is replaced along with the toggles because it remembers which keys were down; a
    // key held at the end of one case would otherwise not count as newly pressed in the next.
    void resetFlags() {
        reader = CommandReader();
        toggles = RenderToggles();
    }
    Flags currentFlags() const { return flagsOf(toggles); }

    // Runs one step per entry with those keys held.
    void runSteps(const std::vector<std::set<int>>& steps) {
        for (const std::set<int>& held : steps) {
            keys.down = held;
            applyRenderModeKeys(toggles, reader.read(keys).modeKeyWentDown);
        }
    }
};

TEST_F(RenderModes, KeysFlipTheirFlags) {
    struct Case {
        const char* what;
        std::vector<std::set<int>> steps;
        Flags expected;
    };
    const Flags none{};
    // Takes the flags by value, so `none` stays all false for the other cases.
    auto with = [](Flags f, auto change) {
        change(f);
        return f;
    };
    const std::vector<Case> cases = {
        {"F1 shows help", {{GLFW_KEY_F1}}, with(none, [](Flags& f) { f.help = true; })},
        {"F1 twice hides it", {{GLFW_KEY_F1}, {}, {GLFW_KEY_F1}}, none},
        {"F1 then F2 leaves only the frame rate",
         {{GLFW_KEY_F1}, {GLFW_KEY_F2}},
         with(none, [](Flags& f) { f.frameRate = true; })},
        {"F2 and F1 in one step: F1 first, then F2 turns help off",
         {{GLFW_KEY_F1, GLFW_KEY_F2}},
         with(none, [](Flags& f) { f.frameRate = true; })},
        {"F2 then F1 leaves only help",
         {{GLFW_KEY_F2}, {GLFW_KEY_F1}},
         with(none, [](Flags& f) { f.help = true; })},
        {"F3 wireframe", {{GLFW_KEY_F3}}, with(none, [](Flags& f) { f.wire = true; })},
        {"F1 held while F2 goes down: F2 alone acts",
         {{GLFW_KEY_F1}, {GLFW_KEY_F1, GLFW_KEY_F2}},
         with(none, [](Flags& f) { f.frameRate = true; })},
        {"F4 nearest sampling and its line",
         {{GLFW_KEY_F4}},
         with(none,
              [](Flags& f) {
                  f.sampling = true;
                  f.nearest = true;
              })},
        {"F4 twice back to bilinear", {{GLFW_KEY_F4}, {}, {GLFW_KEY_F4}}, none},
        {"F5 shows the Bilinear mipmap line",
         {{GLFW_KEY_F5}},
         with(none, [](Flags& f) { f.mipmapLine = true; })},
        {"F5 twice hides it and reads Nearest",
         {{GLFW_KEY_F5}, {}, {GLFW_KEY_F5}},
         with(none, [](Flags& f) { f.nearestMipmap = true; })},
        {"F9 blends the whole frame", {{GLFW_KEY_F9}}, with(none, [](Flags& f) { f.blend = true; })},
        {"F6 and F7 do nothing", {{GLFW_KEY_F6, GLFW_KEY_F7}}, none},
    };
    for (const Case& c : cases) {
        resetFlags();
        runSteps(c.steps);
        EXPECT_EQ(currentFlags(), c.expected) << c.what;
    }
}

// A press toggles once, in the step the key goes down, however many steps it stays down.
TEST_F(RenderModes, EachPressTogglesOnceHoweverLongItIsHeld) {
    struct KeyCase {
        int key;
        Flags afterOnePress, afterTwoPresses;
    };
    const Flags none{};
    // Two presses restore the start for each key but F5, whose second press hides the line and
    // leaves nearestMipmap set.
    const std::vector<KeyCase> keyCases = {
        {GLFW_KEY_F1, {true, false, false, false, false, false, false, false}, none},
        {GLFW_KEY_F2, {false, true, false, false, false, false, false, false}, none},
        {GLFW_KEY_F3, {false, false, true, false, false, false, false, false}, none},
        {GLFW_KEY_F4, {false, false, false, true, true, false, false, false}, none},
        {GLFW_KEY_F5,
         {false, false, false, false, false, true, false, false},
         {false, false, false, false, false, false, true, false}},
        {GLFW_KEY_F9, {false, false, false, false, false, false, false, true}, none},
    };
    // Builds `steps` sets with the key down and one empty set that releases it: two steps give
    // {key}, {key}, {}.
    auto press = [](int key, int steps) {
        std::vector<std::set<int>> held(std::size_t(steps), std::set<int>{key});
        held.push_back({});
        return held;
    };
    for (const KeyCase& c : keyCases) {
        // Even counts expose a flag that flips on every step: held for 2 steps it would end up off
        // again, while 1 or 7 flips would look right.
        for (int steps : {1, 2, 6, 7}) {
            SCOPED_TRACE("key " + std::to_string(c.key) + " held " + std::to_string(steps) + " steps");
            resetFlags();
            runSteps(press(c.key, steps));
            EXPECT_EQ(currentFlags(), c.afterOnePress) << "one press";
            // No reset in between, so this press starts from the flags the first one left.
            runSteps(press(c.key, steps));
            EXPECT_EQ(currentFlags(), c.afterTwoPresses) << "a second press";
        }
    }
}

TEST_F(RenderModes, F4SwitchesTheMagnificationFilterAtTheNextBind) {
    std::string path = makeTempDir() + "/checker.png";
    // The pixel values don't matter, since only the filter setting is read back.
    FIBITMAP* bitmap = FreeImage_Allocate(2, 2, 24);
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0));
    FreeImage_Unload(bitmap);
    testing::internal::CaptureStdout(); // the texture's format line
    Texture texture(path);
    testing::internal::GetCapturedStdout();

    // Captures by reference, so each call binds with the current toggle. The query reads whichever
    // texture is bound, hence the bind just before it.
    auto magFilterAfterBind = [&] {
        texture.bind(0, toggles.nearestSampling);
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
        return filter;
    };
    EXPECT_EQ(magFilterAfterBind(), GL_LINEAR);
    // The empty step releases F4, so that the next run counts as a new press.
    runSteps({{GLFW_KEY_F4}, {}});
    EXPECT_EQ(magFilterAfterBind(), GL_NEAREST);
    runSteps({{GLFW_KEY_F4}, {}});
    EXPECT_EQ(magFilterAfterBind(), GL_LINEAR);
}

} // namespace
