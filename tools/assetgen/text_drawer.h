#pragma once
// Writing on the pictures with FreeType: anti-aliased glyphs blended into an Image.
#include "assetgen/image.h"

#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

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
    void select(const TextStyle& style);

    FT_LibraryRec_* library = nullptr;
    FT_FaceRec_* face = nullptr;
};

// The two faces the pictures use, both Liberation Sans.
struct FontSet {
    TextDrawer& regular;
    TextDrawer& bold;
};
