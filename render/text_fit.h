#pragma once
// Keeping a line of text inside the window: a line that would leave it moves in, and one wider
// or taller than the window is drawn smaller, at the size where it fits.
#include <glm/glm.hpp>
#include <string>

class TextRenderer;

// A line's box at text scale 1 with its pen at the origin, in pixels.
struct LineBox {
    glm::vec2 low{0.0f}, high{0.0f};
    bool empty() const { return high.x <= low.x || high.y <= low.y; }
};

struct FittedLine {
    glm::vec2 pen;
    float scale;
};

// Pixels kept clear at the window's edges.
constexpr float textEdgeMargin = 1.0f;

// Where and how large to draw a line asked for at `pen` and `scale` in a width x height window:
// unchanged when it fits.
FittedLine fitLine(glm::vec2 pen, float scale, const LineBox& box, int width, int height);

// The ink of `line` at scale 1 with its pen at the origin, from the font's lowest to its highest
// reach whatever the letters, so that plates of one size line up.
LineBox lineBoxOf(const TextRenderer& text, const std::string& line);
