// Text over the scene: where the status line lands and in which colour, empty and unknown
// characters, and a missing font.
#include "gl/gl.h"
#include "gl/shader_program.h"
#include "render/hud_layout.h"
#include "render/text_renderer.h"
#include "tests/support/gl_context.h"
#include "tests/support/process.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

constexpr int width = 1280;
constexpr int height = 768;

struct CapturedOutput {
    std::ostringstream text;
    std::streambuf* previous;
    CapturedOutput() : previous(std::cout.rdbuf(text.rdbuf())) {}
    ~CapturedOutput() { std::cout.rdbuf(previous); }
};

// The text program and a loaded renderer, as the end of the scene construction leaves them.
struct TextSetup {
    std::unique_ptr<ShaderProgram> built = buildTestProgram("Shaders/text.vert", "Shaders/text.frag");
    ShaderProgram& program = *built;
    TextRenderer renderer;
    TextSetup() {
        renderer.load();
        program.use();
        glm::mat4 projection = glm::ortho(0.0f, float(width), 0.0f, float(height));
        glUniformMatrix4fv(glGetUniformLocation(program.program, "projection"), 1, GL_FALSE,
                           glm::value_ptr(projection));
    }
};

TextSetup& textSetup() {
    static TextSetup* setup = new TextSetup;
    return *setup;
}

struct LitArea {
    int count = 0;
    int minX = width, maxX = -1, minY = height, maxY = -1;
    Rgb brightest{0, 0, 0};
};

LitArea litPixels() {
    std::vector<unsigned char> pixels = readPixels(0, 0, width, height);
    LitArea area;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &pixels[(std::size_t(y) * width + x) * 3];
            if (p[0] + p[1] + p[2] == 0)
                continue;
            ++area.count;
            area.minX = std::min(area.minX, x);
            area.maxX = std::max(area.maxX, x);
            area.minY = std::min(area.minY, y);
            area.maxY = std::max(area.maxY, y);
            if (p[0] + p[1] + p[2] > area.brightest.r + area.brightest.g + area.brightest.b)
                area.brightest = {p[0], p[1], p[2]};
        }
    return area;
}

void drawOnBlack(const std::string& text, float x, float y, glm::vec3 colour, float scale = 0.5f) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    textSetup().renderer.renderText(textSetup().program, text, x, y, scale, colour);
    glDisable(GL_BLEND);
}

class TextRendererTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(ensureGlContext(width, height)); }
};

TEST_F(TextRendererTest, StatusLineLandsRightOfAndAroundItsBaselineInItsColour) {
    const glm::vec3 statusColour(0.3f, 0.7f, 0.9f);
    drawOnBlack("remaining time in Room1 59", 750, 725, statusColour);
    saveScreenshot(makeTempDir("vexallor-text") + "/status_line.png", width, height);
    LitArea area = litPixels();
    ASSERT_GT(area.count, 200) << "the line draws visible glyphs";
    EXPECT_GE(area.minX, 750);
    EXPECT_LT(area.maxX, 750 + 400);
    // 48-pixel glyphs at half size: caps reach about 17 pixels up, descenders about 5 down.
    EXPECT_GE(area.minY, 725 - 8);
    EXPECT_LE(area.maxY, 725 + 24);
    EXPECT_GT(area.maxY, 725 + 10);
    // Fully covered pixels carry the colour itself.
    EXPECT_NEAR(area.brightest.r, 0.3 * 255, 3);
    EXPECT_NEAR(area.brightest.g, 0.7 * 255, 3);
    EXPECT_NEAR(area.brightest.b, 0.9 * 255, 3);
}

TEST_F(TextRendererTest, EmptyStringAndCharactersWithoutGlyphDrawNothing) {
    drawOnBlack("", 750, 725, glm::vec3(1));
    EXPECT_EQ(litPixels().count, 0);

    drawOnBlack("A", 100, 300, glm::vec3(1));
    std::vector<unsigned char> plain = readPixels(0, 0, width, height);
    // Codes above 127 are negative as char: no glyph, no quad, and the pen does not move.
    drawOnBlack("\xC3\xA9"
                "A",
                100, 300, glm::vec3(1));
    EXPECT_TRUE(readPixels(0, 0, width, height) == plain);
}

TEST_F(TextRendererTest, LoadsAllAsciiGlyphsAtFortyEightPixelsAndLeavesUnpackAlignmentOne) {
    TextRenderer& renderer = textSetup().renderer;
    EXPECT_EQ(renderer.glyphs.size(), 128u);
    const Glyph& capital = renderer.glyphs.at('H');
    EXPECT_GT(capital.size.y, 30);
    EXPECT_LE(capital.size.y, 48);
    EXPECT_EQ(capital.bearing.y, capital.size.y) << "H sits on the baseline";
    const Glyph& blank = renderer.glyphs.at(' ');
    EXPECT_EQ(blank.size, glm::ivec2(0));
    EXPECT_GT(blank.advance >> 6, 0u);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);
}

TEST_F(TextRendererTest, MissingFontReportsOnceForTheFontAndOnceForEveryGlyph) {
    std::string empty = makeTempDir();
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(empty.c_str()), 0);
    CapturedOutput output;
    TextRenderer renderer;
    renderer.load();
    ASSERT_EQ(chdir(previous), 0);

    std::string expected = "ERROR::FREETYPE: Failed to load font\n";
    for (int code = 0; code < 128; ++code)
        expected += "ERROR::FREETYTPE: Failed to load Glyph\n";
    EXPECT_EQ(output.text.str(), expected);
    EXPECT_TRUE(renderer.glyphs.empty());

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    renderer.renderText(textSetup().program, "GAME OVER", 100, 300, 0.5f, glm::vec3(1));
    glDisable(GL_BLEND);
    EXPECT_EQ(litPixels().count, 0) << "without glyphs all text is invisible";
}

// The glyph's bitmap as loaded: coverage, top row first.
std::vector<unsigned char> glyphBitmap(const Glyph& glyph) {
    std::vector<unsigned char> bitmap(std::size_t(glyph.size.x) * std::size_t(glyph.size.y));
    glBindTexture(GL_TEXTURE_2D, glyph.textureId);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return bitmap;
}

// How much ink a glyph puts into each pixel row of the window, in pixels' worth of full coverage:
// the bitmap's rows spread over the window rows they overlap. Indexed by window row.
std::map<int, double> inkPerRow(const Glyph& glyph, float baseline, float scale) {
    std::vector<unsigned char> bitmap = glyphBitmap(glyph);
    float top = baseline + float(glyph.bearing.y) * scale;
    std::map<int, double> rows;
    for (int k = 0; k < glyph.size.y; ++k) {
        double ink = 0;
        for (int c = 0; c < glyph.size.x; ++c)
            ink += bitmap[std::size_t(k) * std::size_t(glyph.size.x) + std::size_t(c)] / 255.0 * scale;
        double high = top - double(k) * scale, low = high - scale;
        for (int row = int(std::floor(low)); double(row) < high; ++row)
            rows[row] += ink * (std::min(high, row + 1.0) - std::max(low, double(row)));
    }
    return rows;
}

// At the text sizes of small and large windows and at every quarter of a pixel the pen may stand
// at, each glyph shows in every window row its bitmap reaches: tops and bottoms are not cut, and
// no stroke falls between two pixel rows.
TEST_F(TextRendererTest, EveryGlyphShowsInEveryRowItReachesAtAnySizeAndPlace) {
    TextRenderer& renderer = textSetup().renderer;
    const std::pair<int, int> windows[] = {{640, 384}, {800, 600}, {1280, 768}, {1920, 1080}};
    const float quarters[] = {0.0f, 0.25f, 0.5f, 0.75f};
    const float penX = 100, baseline = 100;
    int rowsChecked = 0;
    for (auto [windowWidth, windowHeight] : windows) {
        float scale = hudTextScale(windowWidth, windowHeight);
        for (float fraction : quarters)
            for (char ch = '!'; ch <= '~'; ++ch) {
                const Glyph& glyph = renderer.glyphs.at(ch);
                float x = penX + fraction, y = baseline + fraction;
                drawOnBlack(std::string(1, ch), x, y, glm::vec3(1), scale);
                const int left = int(penX) - 10, bottom = int(baseline) - 40, side = 80;
                std::vector<unsigned char> pixels = readPixels(left, bottom, side, side);
                for (auto [row, ink] : inkPerRow(glyph, y, scale)) {
                    if (ink < 0.5)
                        continue; // a sliver of a pixel row: too little to ask for
                    double drawn = 0;
                    for (int col = 0; col < side; ++col)
                        drawn += pixels[(std::size_t(row - bottom) * side + std::size_t(col)) * 3] / 255.0;
                    ++rowsChecked;
                    EXPECT_GE(drawn, ink / 2) << "'" << ch << "' at scale " << scale << ", pen at " << x << ", "
                                              << y << ": window row " << row;
                }
            }
    }
    EXPECT_GT(rowsChecked, 0);
}

// The frame draws text with the depth test on. Neighbouring glyphs share the pixels at their
// edges, and one glyph must not hide the next one's ink there.
TEST_F(TextRendererTest, GlyphsDoNotHideOneAnotherUnderTheDepthTest) {
    const std::string line = "Riddles are in form of Cubes.To trigger a riddle press 'E' within a distance. Open doors "
                             "with 'E'+'R'";
    float scale = hudTextScale(640, 384);
    auto drawLine = [&](bool depthTest) {
        if (depthTest) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
        }
        drawOnBlack(line, 12.5f, 347.3f, glm::vec3(0, 1, 0), scale);
        glDisable(GL_DEPTH_TEST);
        return readPixels(0, 0, width, height);
    };
    std::vector<unsigned char> plain = drawLine(false);
    EXPECT_GT(litPixels().count, 500);
    EXPECT_TRUE(drawLine(true) == plain);
}

} // namespace
