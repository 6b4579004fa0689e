#include "render/guidance_text.h"

#include <algorithm>
#include "render/hud_layout.h"
#include "render/text_renderer.h"

namespace {

const glm::vec3 outlineColour(0.0f, 0.0f, 0.0f);
const glm::vec3 crosshairColour(1.0f, 1.0f, 1.0f);
const glm::vec3 promptColour(1.0f, 1.0f, 0.6f);
const glm::vec3 happenedColour(0.6f, 1.0f, 0.6f);
// The outline's reach around each stroke, in layout pixels.
constexpr float outlineWidth = 2.0f;
// The crosshair is a "+" this much larger than the HUD's text.
constexpr float crosshairGrowth = 1.8f;

struct Pen {
    TextRenderer& text;
    ShaderProgram& program;
    int width, height;
    float scale;
};

// The ink's width of `line` at the pen's scale.
float inkWidth(const Pen& pen, const std::string& line) {
    std::vector<GlyphQuad> quads = pen.text.layOut(line, 0.0f, 0.0f, pen.scale);
    return quads.empty() ? 0.0f : quads.back().high.x - quads.front().low.x;
}

// A dark copy shifted every way first, the line itself on top.
void drawOutlined(const Pen& pen, const std::string& line, glm::vec2 at, const glm::vec3& colour) {
    float reach = outlineWidth * pen.scale * 2.0f;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0)
                pen.text.renderText(pen.program, line, at.x + float(dx) * reach, at.y + float(dy) * reach,
                                    pen.scale, outlineColour);
    pen.text.renderText(pen.program, line, at.x, at.y, pen.scale, colour);
}

void drawCentred(const Pen& pen, const std::string& line, glm::vec2 layoutAt, const glm::vec3& colour) {
    glm::vec2 at = hudPosition(layoutAt, pen.width, pen.height);
    // Kept inside the window where a large text size would take a long line past its left edge.
    drawOutlined(pen, line, glm::vec2(std::max(2.0f, at.x - inkWidth(pen, line) * 0.5f), at.y), colour);
}

// The "+" centred on the window's centre, its ink box and not its baseline.
void drawCrosshair(const Pen& pen) {
    Pen large = pen;
    large.scale = pen.scale * crosshairGrowth;
    std::vector<GlyphQuad> quads = large.text.layOut("+", 0.0f, 0.0f, large.scale);
    if (quads.empty())
        return;
    glm::vec2 middle = (quads.front().low + quads.front().high) * 0.5f;
    glm::vec2 centre = hudPosition(crosshairAt, large.width, large.height);
    drawOutlined(large, "+", centre - middle, crosshairColour);
}

} // namespace

void drawGuidance(TextRenderer& text, ShaderProgram& program, const GuidanceLines& lines, int width, int height,
                  float textScale) {
    if (!lines.shown)
        return;
    Pen pen{text, program, width, height, hudTextScale(width, height) * textScale};
    drawCrosshair(pen);
    // The rows keep their spacing in proportion to the text.
    auto rowAt = [textScale](int row) {
        glm::vec2 at = guidanceLineAt(row);
        at.y = crosshairAt.y - (crosshairAt.y - at.y) * textScale;
        return at;
    };
    int row = 0;
    for (const std::string& prompt : lines.prompts)
        drawCentred(pen, prompt, rowAt(row++), promptColour);
    for (const std::string& happened : lines.happened)
        drawCentred(pen, happened, rowAt(row++), happenedColour);
    if (!lines.besideCountdown.empty()) {
        glm::vec2 end = hudPosition(bonusLineEndAt, width, height);
        float inkLeft = end.x - inkWidth(pen, lines.besideCountdown);
        drawOutlined(pen, lines.besideCountdown, glm::vec2(inkLeft, end.y), happenedColour);
    }
}

