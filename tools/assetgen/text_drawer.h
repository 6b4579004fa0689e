#pragma once
// Writing on the pictures: Cairo lays out and renders the glyphs of a FreeType face
// (cairo-ft), anti-aliased, and the coverage is blended into an Image.
#include "assetgen/image.h"

#include <cairo.h>
#include <string>
#include <vector>

enum class Align { Left, Centre, Right };

struct TextStyle {
    int pixelSize = 32;
    glm::vec3 colour{0.0f};
    float alpha = 1.0f;
    float widthScale = 1.0f; // narrower or wider glyphs, for pictures stretched on their surface
};

class TextDrawer {
  public:
    explicit TextDrawer(const std::string& fontPath);
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    bool loaded() const { return face != nullptr; }

    // Draws one line with its baseline at y; x is the left end, the middle or the right end.
    void draw(Image& image, const std::string& text, float x, float baselineY, const TextStyle& style,
              Align align = Align::Left);
    float measure(const std::string& text, const TextStyle& style);

    // Breaks text into lines no wider than maxWidth (a "\n" always breaks).
    std::vector<std::string> wrap(const std::string& text, const TextStyle& style, float maxWidth);

    // Draws wrapped text line by line from the first baseline, `lineHeight` apart; returns the
    // baseline after the last line.
    float drawParagraph(Image& image, const std::string& text, float x, float firstBaseline, float maxWidth,
                        float lineHeight, const TextStyle& style, Align align = Align::Left);

  private:
    // Sets the face, its size and the rendering options on a Cairo context.
    void select(cairo_t* cr, const TextStyle& style) const;

    cairo_font_face_t* face = nullptr;
    cairo_font_options_t* options = nullptr;
    cairo_surface_t* scratch = nullptr; // a context to measure with, never drawn on
    cairo_t* measuring = nullptr;
};

// The two faces the pictures use, both Liberation Sans.
struct FontSet {
    TextDrawer& regular;
    TextDrawer& bold;
};
