// The HUD over the real level in windows small and large: the help line keeps clear of the
// status and hint lines, and every glyph of every line stands wholly inside the window.
#include "app/game_loop.h"
#include "app/scene_builder.h"
#include "gl/gl.h"
#include "gl/window_clear.h"
#include "physics/physics_world.h"
#include "render/hud_layout.h"
#include "render/renderer.h"
#include "render/text_renderer.h"
#include "scene/level.h"
#include "tests/support/gl_context.h"
#include "tests/support/process.h"

#include <algorithm>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct WindowSize {
    int width, height;
};
const WindowSize windowSizes[] = {{640, 384}, {800, 600}, {1280, 768}, {1920, 1080}};

const std::string helpLine =
    "Riddles are in form of Cubes.To trigger a riddle press 'E' within a distance. Open doors with 'E'+'R'";
// The longest line each place shows.
const std::string longestStatus = "remaining time in Room3 140s ";
const std::string longestHints[2] = {"you can open a door by hitting E+R ", "have a look at the 7up can"};
// The mode lines, all shown, in their order from the top.
const std::string modeLines[] = {helpLine, "Framerate: 59.880240", "Wireframe Mode ON", "Sampling mode = Bilinear",
                                 "Mipmaping mode = Bilinear"};

// A colour and depth target of any size, bound while it lives, so that sizes larger than the
// test's window can be drawn too.
class DrawingTarget {
  public:
    DrawingTarget(int width, int height) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(2, renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    ~DrawingTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, renderbuffers);
        glDeleteFramebuffers(1, &framebuffer);
    }
    DrawingTarget(const DrawingTarget&) = delete;
    DrawingTarget& operator=(const DrawingTarget&) = delete;
    bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

  private:
    unsigned int framebuffer = 0;
    unsigned int renderbuffers[2] = {0, 0};
};

// Pixels, bottom-left corner first, of a width x height picture.
struct Picture {
    int width, height;
    std::vector<unsigned char> rgb;
    bool differsAt(const Picture& other, int x, int y) const {
        std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
        return rgb[i] != other.rgb[i] || rgb[i + 1] != other.rgb[i + 1] || rgb[i + 2] != other.rgb[i + 2];
    }
};

// The smallest rectangle holding every pixel in which two pictures differ; empty when none does.
struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < minX; }
    bool holds(int x, int y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};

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
        view.projection = glm::perspective(glm::radians(45.0f), 4.0f / 3.0f, 0.1f, 100.0f);
        useSize(1280, 768);
        // The first frame turns face culling on; every frame of play after it draws with it.
        clearWindow();
        scene->renderer.renderFrame(view);
    }
    static void TearDownTestSuite() {
        delete scene;
        scene = nullptr;
    }
    void TearDown() override {
        clearHud();
        useSize(1280, 768);
    }

    static void useSize(int width, int height) {
        scene->renderer.useDrawingSize(width, height);
        scene->view.width = width;
        scene->view.height = height;
    }
    static void clearHud() {
        scene->view.toggles = RenderToggles();
        scene->view.hud = HudLines();
    }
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

} // namespace
