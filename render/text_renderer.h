#pragma once
// Single-line strings over the scene, one textured quad per character.
#include <glm/glm.hpp>
#include <map>
#include <string>

class ShaderProgram;

struct Glyph {
    unsigned int textureId = 0;
    glm::ivec2 size{0};
    glm::ivec2 bearing{0};
    unsigned int advance = 0; // 1/64 pixel
};

class TextRenderer {
  public:
    TextRenderer() = default;
    ~TextRenderer(); // releases the glyph textures and the quad's buffers; the GL context must be current
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    void load();
    void renderText(ShaderProgram& program, std::string text, float x, float y, float scale,
                    glm::vec3 colour);

    std::map<char, Glyph> glyphs;
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
};
