#include "render/text_fit.h"
#include "render/text_renderer.h"

#include <algorithm>

namespace {

// The pen's one coordinate that keeps [low, high] (at the pen's origin) within [0, size].
float keptInside(float pen, float low, float high, float size) {
    if (pen + high > size - textEdgeMargin)
        pen = size - textEdgeMargin - high;
    if (pen + low < textEdgeMargin)
        pen = textEdgeMargin - low;
    return pen;
}

} // namespace

FittedLine fitLine(glm::vec2 pen, float scale, const LineBox& box, int width, int height) {
    if (box.empty())
        return {pen, scale};
    glm::vec2 room(float(width) - 2.0f * textEdgeMargin, float(height) - 2.0f * textEdgeMargin);
    glm::vec2 size = box.high - box.low;
    // A pixel of slack: the glyph quads are grown out to whole pixels.
    float fits = std::min((room.x - 2.0f) / size.x, (room.y - 2.0f) / size.y);
    scale = std::min(scale, std::max(fits, 0.0f));
    glm::vec2 low = box.low * scale, high = box.high * scale;
    pen.x = keptInside(pen.x, low.x - 1.0f, high.x + 1.0f, float(width));
    pen.y = keptInside(pen.y, low.y - 1.0f, high.y + 1.0f, float(height));
    return {pen, scale};
}

// The bar reaches the font's highest and lowest; its own width is taken off again.
LineBox lineBoxOf(const TextRenderer& text, const std::string& line) {
    LineBox box;
    bool first = true;
    for (const GlyphQuad& quad : text.layOut(line + "|", 0.0f, 0.0f, 1.0f)) {
        box.low = first ? quad.low : glm::min(box.low, quad.low);
        box.high = first ? quad.high : glm::max(box.high, quad.high);
        first = false;
    }
    std::vector<GlyphQuad> bar = text.layOut("|", 0.0f, 0.0f, 1.0f);
    if (!bar.empty())
        box.high.x -= bar.back().high.x - bar.back().low.x; // the bar only measured the height
    return box;
}
