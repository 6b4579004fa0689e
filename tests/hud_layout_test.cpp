// The HUD over the real level in windows small and large: the help line keeps clear of the
// status and hint lines, and every glyph of every line stands wholly inside the window.
#include "app/game_loop.h"
#include "app/scene_builder.h"
#include "gl/gl.h"
#include "gl/window_clear.h"
#include "physics/physics_world.h"
#include "render/hud_layout.h"
#include "render/renderer.h"
#include "render/text_colours.h"
#include "render/text_renderer.h"
#include "scene/level.h"
#include "tests/support/gl_context.h"
#include "tests/support/process.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Measures HUD text by drawing one view of the level without text and then with a line added, and
// treating the pixels that change as that line's footprint. The first test compares such
// footprints inside an off-screen target of each size; the second renders no frame and checks
// glyph rectangles computed by the text layout. Both share one scene that lives as long as the
// suite, and its view is edited in place between drawings. A size therefore has to be set before a
// frame is drawn, and the text-free picture taken before anything is compared with it.
struct WindowSize {
    int width, height;
};
// The last size is larger than the 1280x768 window the suite asks for, so it can only be drawn
// through DrawingTarget.
const WindowSize windowSizes[] = {{640, 384}, {800, 600}, {1280, 768}, {1920, 1080}};

// Only the layout test reads this copy, through modeLines. The pixel test sets showHelp and leaves
// the text to the renderer.
const std::string helpLine =
    "Riddles are in form of Cubes.To trigger a riddle press 'E' within a distance. Open doors with 'E'+'R'";
// The longest line each place shows.
const std::string longestStatus = "remaining time in Room3 140s ";
// Index 0 belongs to hint1 and hintLinesAt[0], index 1 to hint2 and hintLinesAt[1].
const std::string longestHints[2] = {"you can open a door by hitting E+R ", "have a look at the 7up can"};
// The mode lines, all shown, in their order from the top.
const std::string modeLines[] = {helpLine, "Framerate: 59.880240", "Wireframe Mode ON", "Sampling mode = Bilinear",
                                 "Mipmaping mode = Bilinear"};

// A colour and depth target of any size, bound while it lives, so that sizes larger than the
// test's window can be drawn too.
class DrawingTarget {
  public:
    // Leaves the framebuffer bound on return, so the drawing and reading that follow use it
    // without being handed the object.
    DrawingTarget(int width, int height) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(2, renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        // Without a depth attachment the depth test passes for every fragment, and far walls could
        // cover near ones.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    // Rebinds the window's framebuffer first. This also runs when a failed ASSERT leaves the loop
    // early, so the next test does not start on a deleted target.
    ~DrawingTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, renderbuffers);
        glDeleteFramebuffers(1, &framebuffer);
    }
    // A copy would delete the same GL names a second time.
    DrawingTarget(const DrawingTarget&) = delete;
    DrawingTarget& operator=(const DrawingTarget&) = delete;
    // Asks about whichever framebuffer is bound now, not about the member, so call it while this
    // target is still bound.
    bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

  private:
    unsigned int framebuffer = 0;
    unsigned int renderbuffers[2] = {0, 0};
};

// Pixels, bottom-left corner first, of a width x height picture.
struct Picture {
    int width, height;
    std::vector<unsigned char> rgb;
    // Both pictures must have the same size, since one index serves both: at width 640, pixel (2,
    // 1) starts at byte (640 + 2) * 3 = 1926. The comparison has no tolerance, so an unchanged
    // scene must draw identically each time.
    bool differsAt(const Picture& other, int x, int y) const {
        std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
        return rgb[i] != other.rgb[i] || rgb[i + 1] != other.rgb[i + 1] || rgb[i + 2] != other.rgb[i + 2];
    }
};

// The smallest rectangle holding every pixel in which two pictures differ; empty when none does.
struct Box {
    // Starts inside out, so the first changed pixel sets all four edges. Left untouched, the box
    // is empty and holds() is false everywhere.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < minX; }
    bool holds(int x, int y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};

// The box also covers the gaps between letters, so another line's pixel falling in such a gap
// counts as a crossing.
Box boxOfChange(const Picture& bare, const Picture& drawn) {
    Box box;
    for (int y = 0; y < bare.height; ++y)
        for (int x = 0; x < bare.width; ++x)
            if (drawn.differsAt(bare, x, y)) {
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
            }
    return box;
}

// The level, its physics and a renderer, built once for the whole suite.
struct Scene {
    // Members are built in this order and destroyed in reverse: physics and renderer are made from
    // *level, so level must stay first.
    std::unique_ptr<Level> level = buildLevel();
    std::unique_ptr<PhysicsWorld> physics = buildPhysics(*level);
    Renderer renderer{*level};
    FrameView view;
};

class HudLayout : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(ensureGlContext(1280, 768));
        scene = new Scene;
        glClearColor(0.0f, 0.0f, 0.4f, 0.0f);
        // Room 1 from beside the steps, towards its riddle wall: a lit, textured background.
        const glm::vec3 eye(10.5f, 1.5f, 3.0f), wallSpot(8.5f, 1.2f, 7.9f);
        FrameView& view = scene->view;
        view.level = scene->level.get();
        view.physics = scene->physics.get();
        view.eye = eye;
        view.view = glm::lookAt(eye, wallSpot, glm::vec3(0, 1, 0));
        // The 4:3 projection is kept for every size. Wider pictures are stretched, which does no
        // harm because the pictures compared share it.
        view.projection = glm::perspective(glm::radians(45.0f), 4.0f / 3.0f, 0.1f, 100.0f);
        useSize(1280, 768);
        // The first frame turns face culling on; every frame of play after it draws with it.
        clearWindow();
        // This picture is thrown away. Otherwise the first bare picture would be drawn without
        // culling and later ones with it, and scene pixels could pass for text.
        scene->renderer.renderFrame(view);
    }
    static void TearDownTestSuite() {
        delete scene;
        scene = nullptr;
    }
    // Runs after a failed ASSERT too, so no test inherits another's text or size.
    void TearDown() override {
        clearHud();
        useSize(1280, 768);
    }

    // The renderer and the view each keep the size, so both are changed together.
    static void useSize(int width, int height) {
        scene->renderer.useDrawingSize(width, height);
        scene->view.width = width;
        scene->view.height = height;
    }
    static void clearHud() {
        scene->view.toggles = RenderToggles();
        scene->view.hud = HudLines();
    }
    // The size must be the one last given to useSize; it only sets how much is read back.
    static Picture drawFrame(WindowSize size) {
        clearWindow();
        scene->renderer.renderFrame(scene->view);
        return Picture{size.width, size.height, readPixels(0, 0, size.width, size.height)};
    }
    static Scene* scene;
};
Scene* HudLayout::scene = nullptr;

TEST_F(HudLayout, HelpLineCrossesNeitherTheStatusLineNorTheHints) {
    const std::string shots = makeTempDir("vexallor-hud");
    std::printf("screenshots in %s\n", shots.c_str());
    for (WindowSize size : windowSizes) {
        std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        DrawingTarget target(size.width, size.height);
        ASSERT_TRUE(target.complete());
        useSize(size.width, size.height);
        FrameView& view = scene->view;

        clearHud();
        Picture bare = drawFrame(size);
        view.toggles.showHelp = true;
        Picture help = drawFrame(size);
        clearHud();
        view.hud.status = longestStatus;
        Box status = boxOfChange(bare, drawFrame(size));
        view.hud.status.clear();
        Box hints[2];
        for (int line = 0; line < 2; ++line) {
            (line == 0 ? view.hud.hint1 : view.hud.hint2) = longestHints[line];
            hints[line] = boxOfChange(bare, drawFrame(size));
            clearHud();
        }
        ASSERT_FALSE(status.empty());
        ASSERT_FALSE(hints[0].empty());
        ASSERT_FALSE(hints[1].empty());

        int helpPixels = 0, inStatus = 0, inHints = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                if (!help.differsAt(bare, x, y))
                    continue;
                ++helpPixels;
                inStatus += status.holds(x, y);
                inHints += hints[0].holds(x, y) || hints[1].holds(x, y);
            }
        EXPECT_GT(helpPixels, 500) << "the help line is drawn";
        EXPECT_EQ(inStatus, 0) << "help-line pixels inside the status line's box";
        EXPECT_EQ(inHints, 0) << "help-line pixels inside the hint lines' boxes";

        // Everything at once, to look at.
        view.frameSeconds = 1.0 / 60.0;
        view.toggles.showHelp = view.toggles.showFrameRate = true;
        view.toggles.showSamplingMode = view.toggles.showMipmapMode = true;
        view.hud = {longestStatus, longestHints[0], longestHints[1], "Enter: play again"};
        clearWindow();
        scene->renderer.renderFrame(view);
        saveScreenshot(shots + "/hud-" + name + ".png", size.width, size.height);
        clearHud();
    }
}

TEST_F(HudLayout, EveryGlyphStandsWhollyInsideTheWindow) {
    struct Line {
        std::string text;
        glm::vec2 layoutAt;
    };
    std::vector<Line> lines = {{longestStatus, statusLineAt},
                               {"GAME OVER", statusLineAt},
                               {longestHints[0], hintLinesAt[0]},
                               {"if you're not able to solve the riddle,", hintLinesAt[0]},
                               {longestHints[1], hintLinesAt[1]},
                               {"Room 6 9:59.9  +9:59.9", noteLineAt},
                               {"Enter: play again", noteLineAt},
                               {"Rooms 1:09.9 1:09.9 1:09.9 1:09.9 1:09.9 1:09.9", hintLinesAt[1]}};
    for (int i = 0; i < int(std::size(modeLines)); ++i)
        lines.push_back({modeLines[i], modeLineAt(i)});
    TextRenderer text;
    text.load();
    for (WindowSize size : windowSizes) {
        float scale = hudTextScale(size.width, size.height);
        for (const Line& line : lines) {
            glm::vec2 at = hudPosition(line.layoutAt, size.width, size.height);
            std::vector<GlyphQuad> quads = text.layOut(line.text, at.x, at.y, scale);
            EXPECT_FALSE(quads.empty());
            for (const GlyphQuad& quad : quads) {
                bool inside = quad.low.x >= 0 && quad.low.y >= 0 && quad.high.x <= float(size.width) &&
                              quad.high.y <= float(size.height);
                EXPECT_TRUE(inside) << size.width << "x" << size.height << " '" << line.text << "': quad from ("
                                    << quad.low.x << ", " << quad.low.y << ") to (" << quad.high.x << ", "
                                    << quad.high.y << ")";
            }
        }
    }
}

// Relative luminance of an sRGB colour, 0 to 1, as the web's contrast guidelines define it.
double luminance(double r, double g, double b) {
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
double contrast(double lighter, double darker) {
    return (std::max(lighter, darker) + 0.05) / (std::min(lighter, darker) + 0.05);
}
double pixelLuminance(const Picture& picture, int x, int y) {
    std::size_t i = (std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 3;
    return luminance(picture.rgb[i] / 255.0, picture.rgb[i + 1] / 255.0, picture.rgb[i + 2] / 255.0);
}

// Where each room is seen from: a place of the walkthrough's in it, looked around from in four
// directions, so that the lightest wall behind each line is found whichever way the player faces.
const glm::vec3 roomPlaces[] = {{9.55f, 0.71f, 7.52f},  {2.02f, 0.71f, 0.69f}, {0.25f, 0.71f, -5.03f},
                                {-10.08f, 0.71f, -3.03f}, {-7.01f, 0.71f, 7.06f}, {-9.03f, 0.71f, 14.86f}};
const glm::vec3 lookDirections[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};

// One line, its text and its colour, as the game shows it: each alone, so that its box is its own.
struct ShownLine {
    const char* name;
    glm::vec3 colour;
    std::function<void(FrameView&)> show;
};

TEST_F(HudLayout, EveryLineReadsAtFourAndAHalfToOneOverTheLightestWallWithThePlate) {
    const WindowSize size{640, 384};
    DrawingTarget target(size.width, size.height);
    ASSERT_TRUE(target.complete());
    useSize(size.width, size.height);
    const std::string shots = makeTempDir("vexallor-contrast");
    std::printf("screenshots in %s\n", shots.c_str());
    const ShownLine shown[] = {
        {"status", statusColour, [](FrameView& v) { v.hud.status = longestStatus; }},
        {"hint 1", hintColour, [](FrameView& v) { v.hud.hint1 = longestHints[0]; }},
        {"hint 2", hintColour, [](FrameView& v) { v.hud.hint2 = longestHints[1]; }},
        {"caption", captionColour, [](FrameView& v) { v.captions = {"[riddle chime] (behind)"}; }},
        {"mode line", modeLineColour, [](FrameView& v) { v.toggles.showMipmapMode = true; }},
        {"banner", statusColour, [](FrameView& v) { v.banner = "Paused: click or press Enter to go on"; }},
    };
    FrameView& view = scene->view;
    view.doorOpen.fill(true);
    std::printf("%-6s %-11s %9s %9s\n", "room", "line", "today", "plate");
    for (int room = 1; room <= 6; ++room) {
        for (const ShownLine& line : shown) {
            double worstBare = 100, worstPlated = 100;
            for (const glm::vec3& direction : lookDirections) {
                glm::vec3 eye = roomPlaces[room - 1];
                view.eye = eye;
                view.view = glm::lookAt(eye, eye + direction, glm::vec3(0, 1, 0));
                clearHud();
                view.captions.clear();
                view.banner.clear();
                view.textLook = TextLook();
                Picture bare = drawFrame(size);
                line.show(view);
                Picture text = drawFrame(size);
                view.textLook.plates = true;
                Picture plated = drawFrame(size);
                Box ink = boxOfChange(bare, text);
                ASSERT_FALSE(ink.empty()) << line.name << " drawn";
                double textLuminance = luminance(line.colour.r, line.colour.g, line.colour.b);
                // The lightest wall behind the line's ink, bare and as seen through the plate
                // beside the ink (through it under the ink: the same plate over the same wall).
                double lightestBare = 0, lightestPlated = 0;
                for (int y = ink.minY; y <= ink.maxY; ++y)
                    for (int x = ink.minX; x <= ink.maxX; ++x) {
                        lightestBare = std::max(lightestBare, pixelLuminance(bare, x, y));
                        if (!text.differsAt(bare, x, y))
                            lightestPlated = std::max(lightestPlated, pixelLuminance(plated, x, y));
                    }
                double overPlate = std::pow(1.0 - plateOpacity, 2.2) * lightestBare; // the plate's own black adds ~0
                lightestPlated = std::max(lightestPlated, overPlate);
                worstBare = std::min(worstBare, contrast(textLuminance, lightestBare));
                worstPlated = std::min(worstPlated, contrast(textLuminance, lightestPlated));
                if (direction == lookDirections[0])
                    saveScreenshot(shots + "/room" + std::to_string(room) + "-" + line.name + "-plate.png",
                                   size.width, size.height);
            }
            std::printf("%-6d %-11s %7.2f:1 %7.2f:1\n", room, line.name, worstBare, worstPlated);
            EXPECT_GE(worstPlated, 4.5) << "room " << room << ", " << line.name;
        }
    }
    view.captions.clear();
    view.banner.clear();
    view.textLook = TextLook();
    view.doorOpen.fill(false);
}

// Every line the HUD can show at once, as long as each gets.
void showEverything(FrameView& view) {
    view.frameSeconds = 1.0 / 60.0;
    view.toggles.showHelp = view.toggles.showFrameRate = true;
    view.toggles.showSamplingMode = view.toggles.showMipmapMode = true;
    view.hud = {longestStatus, longestHints[0], longestHints[1]};
    view.captions = {"[clock ticks] x12", "[winning fanfare]", "[monkey answers] (behind) x3"};
    view.banner = "Paused: click or press Enter to go on";
}

TEST_F(HudLayout, AtEitherEndOfTheTextScaleNoLineLeavesTheWindowAndTextGrows) {
    const WindowSize sizes[] = {{800, 600}, {1920, 1080}};
    const std::string shots = makeTempDir("vexallor-text-scale");
    std::printf("screenshots in %s\n", shots.c_str());
    // Each line alone: its ink keeps off the window's edges (a cut line would run into one).
    const std::function<void(FrameView&)> lines[] = {
        [](FrameView& v) { v.hud.status = longestStatus; },
        [](FrameView& v) { v.hud.hint1 = "if you're not able to solve the riddle,"; },
        [](FrameView& v) { v.hud.hint2 = longestHints[1]; },
        [](FrameView& v) { v.toggles.showHelp = true; },
        [](FrameView& v) { v.captions = {"[monkey answers] (behind) x3"}; },
        [](FrameView& v) { v.banner = "Paused: click or press Enter to go on"; },
    };
    for (WindowSize size : sizes) {
        DrawingTarget target(size.width, size.height);
        ASSERT_TRUE(target.complete());
        useSize(size.width, size.height);
        FrameView& view = scene->view;
        for (bool plates : {false, true}) {
            int widths[2][std::size(lines)] = {};
            for (int end = 0; end < 2; ++end) {
                float scale = end == 0 ? 0.75f : 2.0f;
                std::string name = std::to_string(size.width) + "x" + std::to_string(size.height) + " at " +
                                   std::to_string(scale) + (plates ? " with plates" : "");
                SCOPED_TRACE(name);
                clearHud();
                view.textLook = {plates, scale, scale};
                Picture bare = drawFrame(size);
                for (std::size_t i = 0; i < std::size(lines); ++i) {
                    clearHud();
                    view.captions.clear();
                    view.banner.clear();
                    lines[i](view);
                    Box box = boxOfChange(bare, drawFrame(size));
                    ASSERT_FALSE(box.empty()) << "line " << i;
                    EXPECT_GT(box.minX, 0) << "line " << i;
                    EXPECT_GT(box.minY, 0) << "line " << i;
                    EXPECT_LT(box.maxX, size.width - 1) << "line " << i;
                    EXPECT_LT(box.maxY, size.height - 1) << "line " << i;
                    widths[end][i] = box.maxX - box.minX;
                }
                clearHud();
                showEverything(view);
                clearWindow();
                scene->renderer.renderFrame(view);
                saveScreenshot(shots + "/" + std::to_string(size.width) + "x" + std::to_string(size.height) + "-" +
                                   (end == 0 ? "0.75" : "2") + (plates ? "-plates" : "") + ".png",
                               size.width, size.height);
            }
            for (std::size_t i = 0; i < std::size(lines); ++i)
                EXPECT_GT(widths[1][i], widths[0][i] * 3 / 2) << "line " << i << " grows with the scale";
        }
        clearHud();
        view.captions.clear();
        view.banner.clear();
        view.textLook = TextLook();
    }
}

// Where the first hint moves in to stay inside the window, the second keeps its left edge: at twice
// the size at 800 x 600 they stood apart by the first one's move.
TEST_F(HudLayout, TheTwoHintsKeepOneLeftEdge) {
    const WindowSize size{800, 600};
    DrawingTarget target(size.width, size.height);
    ASSERT_TRUE(target.complete());
    useSize(size.width, size.height);
    FrameView& view = scene->view;
    const std::string first = "if you're not able to solve the riddle,", second = "from a short Distance";
    for (bool plates : {false, true}) {
        SCOPED_TRACE(plates ? "with plates" : "without");
        clearHud();
        view.textLook = {plates, 2.0f, 1.0f};
        Picture bare = drawFrame(size);
        view.hud.hint1 = first;
        Box firstAlone = boxOfChange(bare, drawFrame(size));
        clearHud();
        view.hud.hint2 = second;
        Box secondAlone = boxOfChange(bare, drawFrame(size));
        view.hud.hint1 = first;
        Picture both = drawFrame(size);
        ASSERT_FALSE(firstAlone.empty() || secondAlone.empty());
        ASSERT_LT(secondAlone.maxY, firstAlone.minY) << "the second hint stands under the first (rows from the foot)";
        int secondLeft = size.width;
        for (int y = secondAlone.minY; y <= secondAlone.maxY; ++y)
            for (int x = 0; x < size.width; ++x)
                if (both.differsAt(bare, x, y)) {
                    secondLeft = std::min(secondLeft, x);
                    break;
                }
        EXPECT_LT(firstAlone.minX, secondAlone.minX) << "the first hint moved in";
        EXPECT_NEAR(secondLeft, firstAlone.minX, 4) << "the second hint with it";
    }
    clearHud();
    view.textLook = TextLook();
}

// Guidance's crosshair and lines grow with the text size as the HUD does, and stay in the window.
TEST_F(HudLayout, GuidanceGrowsWithTheTextSize) {
    for (WindowSize size : {WindowSize{800, 600}, WindowSize{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        DrawingTarget target(size.width, size.height);
        ASSERT_TRUE(target.complete());
        useSize(size.width, size.height);
        FrameView& view = scene->view;
        int widths[2] = {};
        int index = 0;
        for (float scale : {1.0f, 2.0f}) {
            clearHud();
            view.textLook = {false, scale, 1.0f};
            view.guidance = GuidanceLines();
            Picture bare = drawFrame(size);
            view.guidance.shown = true;
            view.guidance.prompts = {"for P: step closer to the laptop", "towards its hinge, on your left"};
            Box box = boxOfChange(bare, drawFrame(size));
            ASSERT_FALSE(box.empty());
            EXPECT_GT(box.minX, 0);
            EXPECT_LT(box.maxX, size.width - 1);
            EXPECT_GT(box.minY, 0);
            widths[index++] = box.maxX - box.minX;
        }
        EXPECT_GT(widths[1], widths[0] * 17 / 10) << widths[0] << " wide at size 1, " << widths[1] << " at 2";
        view.guidance = GuidanceLines();
    }
    clearHud();
    scene->view.textLook = TextLook();
}

bool overlap(const Box& a, const Box& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// The pause line across the middle and the lines at the bottom (the hints, the note under them,
// the captions under those) keep apart at any text scale: at twice the size, captions push the
// hints up towards the middle.
TEST_F(HudLayout, ThePauseLineCoversNoLineUnderIt) {
    const WindowSize sizes[] = {{800, 600}, {1280, 800}, {1920, 1080}};
    const std::vector<std::string> captionSets[] = {{}, {"[clock ticks] x12", "[winning fanfare]", "[door creaks] (left)"}};
    FrameView& view = scene->view;
    const std::string shots = makeTempDir("vexallor-paused");
    std::printf("screenshots in %s\n", shots.c_str());
    for (WindowSize size : sizes) {
        DrawingTarget target(size.width, size.height);
        ASSERT_TRUE(target.complete());
        useSize(size.width, size.height);
        for (float scale : {0.75f, 1.0f, 2.0f})
            for (float captionScale : {1.0f, 2.0f})
                for (bool plates : {false, true})
                    for (const std::vector<std::string>& captions : captionSets) {
                    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " at " +
                                 std::to_string(scale) + " (captions " + std::to_string(captionScale) + ")" +
                                 (plates ? " with plates, " : ", ") + std::to_string(captions.size()) + " captions");
                    clearHud();
                    view.banner.clear();
                    view.captions = captions;
                    view.textLook = {plates, scale, captionScale};
                    Picture bare = drawFrame(size);
                    auto boxWith = [&](const std::function<void(FrameView&)>& show) {
                        show(view);
                        Box box = boxOfChange(bare, drawFrame(size));
                        clearHud();
                        view.banner.clear();
                        return box;
                    };
                    Box banner = boxWith([](FrameView& v) { v.banner = "Paused: click or press Enter to go on"; });
                    Box below[] = {
                        boxWith([](FrameView& v) { v.hud.hint1 = longestHints[0]; }),
                        boxWith([](FrameView& v) { v.hud.hint2 = longestHints[1]; }),
                        boxWith([](FrameView& v) { v.hud.note = "Room 3: 0:17.0 (-0:02.5)"; }),
                    };
                    ASSERT_FALSE(banner.empty());
                    if (scale == 2.0f && plates) { // all of them at once, for looking at
                        view.banner = "Paused: click or press Enter to go on";
                        view.hud = {longestStatus, longestHints[0], longestHints[1], "Room 3: 0:17.0 (-0:02.5)"};
                        drawFrame(size);
                        saveScreenshot(shots + "/paused-" + std::to_string(size.width) + "x" +
                                           std::to_string(size.height) + "-captions" +
                                           std::to_string(int(captionScale)) + "x" + std::to_string(captions.size()) +
                                           ".png",
                                       size.width, size.height);
                        clearHud();
                        view.banner.clear();
                    }
                    for (std::size_t i = 0; i < std::size(below); ++i) {
                        ASSERT_FALSE(below[i].empty()) << "line " << i;
                        EXPECT_FALSE(overlap(banner, below[i]))
                            << "line " << i << " at y " << below[i].minY << "-" << below[i].maxY
                            << ", the pause line at " << banner.minY << "-" << banner.maxY;
                    }
                }
    }
    view.captions.clear();
    view.textLook = TextLook();
}

} // namespace
