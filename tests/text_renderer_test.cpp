// Text over the scene: where the status line lands and in which colour, empty and unknown
// characters, and a missing font.
#include "gl/gl.h"
#include "gl/shader_program.h"
#include "render/text_renderer.h"
#include "tests/support/gl_context.h"
#include "tests/support/process.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>
#include <iostream>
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
    ShaderProgram program{"Shaders/text.vert", "Shaders/text.frag"};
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

void drawOnBlack(const std::string& text, float x, float y, glm::vec3 colour) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    textSetup().renderer.renderText(textSetup().program, text, x, y, 0.5f, colour);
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

} // namespace
