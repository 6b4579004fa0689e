#include "assetgen/text_drawer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <cmath>
#include <iostream>
#include <sstream>

TextDrawer::TextDrawer(const std::string& fontPath) {
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        std::cerr << "FreeType could not start\n";
        return;
    }
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        face = nullptr;
        std::cerr << "cannot read the font " << fontPath << "\n";
    }
}

TextDrawer::~TextDrawer() {
    if (face)
        FT_Done_Face(face);
    if (library)
        FT_Done_FreeType(library);
}

void TextDrawer::select(const TextStyle& style) {
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(style.pixelSize));
    FT_Matrix matrix{FT_Fixed(std::lround(style.widthScale * 65536.0)), 0, 0, 0x10000};
    FT_Set_Transform(face, &matrix, nullptr);
}

float TextDrawer::measure(const std::string& text, const TextStyle& style) {
    if (!face)
        return 0.0f;
    select(style);
    float width = 0.0f;
    for (unsigned char c : text)
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
            width += face->glyph->advance.x / 64.0f;
    return width;
}

void TextDrawer::draw(Image& image, const std::string& text, float x, float baselineY, const TextStyle& style,
                      Align align) {
    if (!face)
        return;
    if (align != Align::Left) {
        float width = measure(text, style);
        x -= align == Align::Centre ? width * 0.5f : width;
    }
    select(style);
    float penX = x;
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        int left = int(std::lround(penX)) + glyph->bitmap_left;
        int top = int(std::lround(baselineY)) - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column) {
                float coverage = bitmap.buffer[row * bitmap.pitch + column] / 255.0f;
                blend(image, left + int(column), top + int(row), style.colour, coverage * style.alpha);
            }
        penX += glyph->advance.x / 64.0f;
    }
}

std::vector<std::string> TextDrawer::wrap(const std::string& text, const TextStyle& style, float maxWidth) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && measure(candidate, style) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

float TextDrawer::drawParagraph(Image& image, const std::string& text, float x, float firstBaseline,
                                float maxWidth, float lineHeight, const TextStyle& style, Align align) {
    float baseline = firstBaseline;
    for (const std::string& line : wrap(text, style, maxWidth)) {
        draw(image, line, x, baseline, style, align);
        baseline += lineHeight;
    }
    return baseline;
}
