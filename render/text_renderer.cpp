#include "render/text_renderer.h"
#include "gl/gl.h"
#include "gl/shader_program.h"
#include "platform/regular_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <iostream>

namespace {

const char* const fontPath = "fonts/arial.ttf";
// Ours is under 1 MB.
constexpr std::uintmax_t maxFontFileBytes = 64 << 20;
constexpr int glyphPixelHeight = 48;
constexpr int quadVertexCount = 6;
constexpr int floatsPerVertex = 4; // x, y, s, t
constexpr GLsizeiptr quadBytes = sizeof(float) * quadVertexCount * floatsPerVertex;

// The border is transparent: a quad reaches past its bitmap to the whole pixels around it, and
// the text program samples all over each pixel it draws.
unsigned int uploadGlyphBitmap(const FT_Bitmap& bitmap) {
    unsigned int texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, int(bitmap.width), int(bitmap.rows), 0, GL_RED, GL_UNSIGNED_BYTE,
                 bitmap.buffer);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float transparent[4] = {0, 0, 0, 0};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, transparent);
    // The default minifying filter reads mipmaps; with only level 0 uploaded, the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

// One texel of the plate's coverage, the same everywhere the plate is sampled.
unsigned int uploadPlateTexture() {
    unsigned int texture = 0;
    const unsigned char coverage = static_cast<unsigned char>(plateOpacity * 255.0f + 0.5f);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &coverage);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

} // namespace

TextRenderer::~TextRenderer() {
    if (plateTexture)
        glDeleteTextures(1, &plateTexture);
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
    // FreeType would wait for ever on a pipe; a missing or broken font it reports itself.
    FileCheck check = checkRegularFile(fontPath, maxFontFileBytes);
    bool openable = !check.exists || check.problem.empty();
    if (!openable)
        std::cerr << "Failed to load font file: " << fontPath << " (" << check.problem << ")" << std::endl;
    if (!library || !openable || FT_New_Face(library, fontPath, 0, &face)) {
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
    plateTexture = uploadPlateTexture();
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

std::vector<GlyphQuad> TextRenderer::layOut(const std::string& text, float x, float y, float scale) const {
    std::vector<GlyphQuad> quads;
    for (char ch : text) {
        auto found = glyphs.find(ch);
        // A character without a glyph draws nothing and leaves the pen where it is.
        Glyph glyph = found != glyphs.end() ? found->second : Glyph{};
        glm::vec2 size = glm::vec2(glyph.size) * scale;
        // bearing.y is the bitmap's top above the baseline, so size.y - bearing.y is what hangs
        // below it. With y = 100, scale 0.5, size.y 30 and bearing.y 28, the ink starts at 99 and
        // ends at 114.
        glm::vec2 inkLow(x + float(glyph.bearing.x) * scale, y - float(glyph.size.y - glyph.bearing.y) * scale);
        glm::vec2 inkHigh = inkLow + size;
        x += float(glyph.advance >> 6) * scale; // whole pixels of the font; the 1/64 fraction is dropped
        // The pen has already moved on, so a blank still separates its neighbours.
        if (size.x <= 0 || size.y <= 0)
            continue;
        GlyphQuad quad;
        quad.textureId = glyph.textureId;
        quad.low = glm::floor(inkLow);
        quad.high = glm::ceil(inkHigh);
        // Quad edges outside the ink give coordinates outside 0 to 1, which sample the transparent
        // border. Ink from x = 11.3 to 21.3 gets a quad from 11 to 22, so s runs from -0.03 to
        // 1.07.
        quad.texLow = glm::vec2((quad.low.x - inkLow.x) / size.x, (inkHigh.y - quad.high.y) / size.y);
        quad.texHigh = glm::vec2((quad.high.x - inkLow.x) / size.x, (inkHigh.y - quad.low.y) / size.y);
        quads.push_back(quad);
    }
    return quads;
}

void TextRenderer::renderText(ShaderProgram& program, std::string text, float x, float y, float scale,
                              glm::vec3 colour) {
    drawQuads(program, layOut(text, x, y, scale), colour);
}

void TextRenderer::renderPlate(ShaderProgram& program, glm::vec2 low, glm::vec2 high, glm::vec3 colour) {
    drawQuads(program, {{plateTexture, glm::floor(low), glm::ceil(high), glm::vec2(0.0f), glm::vec2(1.0f)}}, colour);
}

void TextRenderer::drawQuads(ShaderProgram& program, const std::vector<GlyphQuad>& quads, glm::vec3 colour) {
    program.use();
    glUniform3f(glGetUniformLocation(program.program, "textColor"), colour.x, colour.y, colour.z);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray);
    // Neighbouring quads share the pixels at their edges: depth written by one glyph's quad
    // would hide the next glyph's ink there.
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glDepthMask(GL_FALSE);
    for (const GlyphQuad& q : quads) {
        // Two counter-clockwise triangles; t = 0 is the glyph's top row, as FreeType delivers it.
        float vertices[quadVertexCount][floatsPerVertex] = {
            {q.low.x, q.high.y, q.texLow.x, q.texLow.y},   {q.low.x, q.low.y, q.texLow.x, q.texHigh.y},
            {q.high.x, q.low.y, q.texHigh.x, q.texHigh.y}, {q.low.x, q.high.y, q.texLow.x, q.texLow.y},
            {q.high.x, q.low.y, q.texHigh.x, q.texHigh.y}, {q.high.x, q.high.y, q.texHigh.x, q.texLow.y},
        };
        glBindTexture(GL_TEXTURE_2D, q.textureId);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, quadBytes, vertices);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDrawArrays(GL_TRIANGLES, 0, quadVertexCount);
    }
    glDepthMask(depthWrites);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}
