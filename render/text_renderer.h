#pragma once
// Single-line strings over the scene, one textured quad per character.
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

class ShaderProgram;

struct Glyph {
    unsigned int textureId = 0;
    glm::ivec2 size{0};
    glm::ivec2 bearing{0};
    unsigned int advance = 0; // 1/64 pixel
};

// Where one glyph is drawn. The quad is the glyph's box grown out to whole pixels, and its
// texture coordinates are stretched to match, so the glyph stays where its metrics put it and
// the transparent border fills the rest: every pixel the glyph touches is drawn, its coverage
// filtered from the bitmap, whatever the scale and the fraction of a pixel the pen stands at.
struct GlyphQuad {
    unsigned int textureId = 0;
    glm::vec2 low{0}, high{0}; // bottom-left and top-right corner, window pixels
    glm::vec2 texLow{0};       // s at low.x, t at high.y (t = 0 is the bitmap's top row)
    glm::vec2 texHigh{0};      // s at high.x, t at low.y
};

// How much of what lies behind a text plate shows through it.
constexpr float plateOpacity = 0.85f;

class TextRenderer {
  public:
    TextRenderer() = default;
    ~TextRenderer(); // releases the glyph textures and the quad's buffers; the GL context must be current
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    void load();
    void renderText(ShaderProgram& program, std::string text, float x, float y, float scale,
                    glm::vec3 colour);
    // The quads renderText draws for the text with its pen starting at (x, y) on the baseline;
    // characters without ink (blanks, codes without a glyph) have none.
    std::vector<GlyphQuad> layOut(const std::string& text, float x, float y, float scale) const;
    // A box of `colour` at plateOpacity, drawn with the text program as one evenly covered glyph.
    void renderPlate(ShaderProgram& program, glm::vec2 low, glm::vec2 high, glm::vec3 colour);

    std::map<char, Glyph> glyphs;
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    unsigned int plateTexture = 0;

  private:
    void drawQuads(ShaderProgram& program, const std::vector<GlyphQuad>& quads, glm::vec3 colour);
};
