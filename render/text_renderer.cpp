#include "render/text_renderer.h"
#include "gl/gl.h"
#include "gl/shader_program.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <iostream>

namespace {

constexpr int glyphPixelHeight = 48;
constexpr int quadVertexCount = 6;
constexpr int floatsPerVertex = 4; // x, y, s, t
constexpr GLsizeiptr quadBytes = sizeof(float) * quadVertexCount * floatsPerVertex;

unsigned int uploadGlyphBitmap(const FT_Bitmap& bitmap) {
    unsigned int texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, int(bitmap.width), int(bitmap.rows), 0, GL_RED, GL_UNSIGNED_BYTE,
                 bitmap.buffer);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

} // namespace

TextRenderer::~TextRenderer() {
    for (auto& [character, glyph] : glyphs)
        if (glyph.textureId)
            glDeleteTextures(1, &glyph.textureId);
    if (vertexBuffer)
        glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray)
        glDeleteVertexArrays(1, &vertexArray);
}

void TextRenderer::load() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        std::cout << "ERROR::FREETYPE: Could not init FreeType Library" << std::endl;
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, "fonts/arial.ttf", 0, &face)) {
        std::cout << "ERROR::FREETYPE: Failed to load font" << std::endl;
        face = nullptr;
    }
    if (face)
        FT_Set_Pixel_Sizes(face, 0, glyphPixelHeight);

    // Glyph rows are tightly packed bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    for (int code = 0; code < 128; ++code) {
        if (!face || FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER)) {
            std::cout << "ERROR::FREETYTPE: Failed to load Glyph" << std::endl;
            continue;
        }
        FT_GlyphSlot slot = face->glyph;
        Glyph glyph;
        glyph.textureId = uploadGlyphBitmap(slot->bitmap);
        glyph.size = glm::ivec2(int(slot->bitmap.width), int(slot->bitmap.rows));
        glyph.bearing = glm::ivec2(slot->bitmap_left, slot->bitmap_top);
        glyph.advance = static_cast<unsigned int>(slot->advance.x);
        glyphs.insert({char(code), glyph});
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (face)
        FT_Done_Face(face);
    if (library)
        FT_Done_FreeType(library);

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, quadBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, floatsPerVertex, GL_FLOAT, GL_FALSE, floatsPerVertex * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void TextRenderer::renderText(ShaderProgram& program, std::string text, float x, float y, float scale,
                              glm::vec3 colour) {
    program.use();
    glUniform3f(glGetUniformLocation(program.program, "textColor"), colour.x, colour.y, colour.z);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray);

    for (char ch : text) {
        auto found = glyphs.find(ch);
        // A character without a glyph draws nothing and leaves the pen where it is.
        Glyph glyph = found != glyphs.end() ? found->second : Glyph{};
        float xpos = x + float(glyph.bearing.x) * scale;
        float ypos = y - float(glyph.size.y - glyph.bearing.y) * scale;
        float w = float(glyph.size.x) * scale;
        float h = float(glyph.size.y) * scale;
        // Texture t = 0 is the glyph's top row, as FreeType delivers it.
        float vertices[quadVertexCount][floatsPerVertex] = {
            {xpos, ypos + h, 0, 0}, {xpos, ypos, 0, 1},     {xpos + w, ypos, 1, 1},
            {xpos, ypos + h, 0, 0}, {xpos + w, ypos, 1, 1}, {xpos + w, ypos + h, 1, 0},
        };
        glBindTexture(GL_TEXTURE_2D, glyph.textureId);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, quadBytes, vertices);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDrawArrays(GL_TRIANGLES, 0, quadVertexCount);
        x += float(glyph.advance >> 6) * scale; // whole pixels; the 1/64 fraction is dropped
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}
