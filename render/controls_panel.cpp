#include "render/controls_panel.h"
#include "gl/gl.h"
#include "gl/shader_program.h"
#include "render/hud_layout.h"
#include "render/text_colours.h"
#include "render/text_renderer.h"

#include <algorithm>

namespace {

// As the picture prints them: its gold for the heading and the keys, a light grey for the actions.
const glm::vec3 gold(0.98f, 0.8f, 0.28f);
const glm::vec3 actionColour(0.92f);
const char* const heading = "Controls";
// Pen positions in the layout, as printed: the heading, the key and action columns, the first
// line's baseline and the spacing of the lines; the heading half as large again as the lines.
constexpr float headingX = 730, headingY = 568, keyX = 760, actionX = 900, firstLineY = 516, lineSpacing = 38;
constexpr float headingGrowth = 1.5f, padding = 20;

float widthOf(TextRenderer& text, const std::string& line, float scale) {
    std::vector<GlyphQuad> quads = text.layOut(line, 0, 0, scale);
    return quads.empty() ? 0.0f : quads.back().high.x;
}

// The HUD's scale, or less where the widest key or action would leave its column.
float linesScale(TextRenderer& text, const std::vector<ControlsPanelLine>& lines, int width, int height) {
    float scale = hudTextScale(width, height);
    float layoutToWindow = float(width) / float(hudLayoutWidth);
    float keysRoom = (actionX - keyX - padding) * layoutToWindow;
    float actionsRoom = (ControlsPanelPlace{}.right - padding - actionX) * layoutToWindow;
    for (const ControlsPanelLine& line : lines) {
        float keys = widthOf(text, line.keys, scale), action = widthOf(text, line.action, scale);
        if (keys > keysRoom)
            scale *= keysRoom / keys;
        if (action > actionsRoom)
            scale *= actionsRoom / action;
    }
    return scale;
}

} // namespace

void drawControlsPanel(TextRenderer& text, ShaderProgram& textProgram, const std::vector<ControlsPanelLine>& lines,
                       int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ControlsPanelPlace panel;
    glm::vec2 low = hudPosition({panel.left, panel.bottom}, width, height);
    glm::vec2 high = hudPosition({panel.right, panel.top}, width, height);
    // Twice: what of the printed keys shows through one plate is no longer legible through two.
    text.renderPlate(textProgram, low, high, plateColour);
    text.renderPlate(textProgram, low, high, plateColour);
    float scale = linesScale(text, lines, width, height);
    auto draw = [&](const std::string& line, glm::vec2 layoutAt, float lineScale, glm::vec3 colour) {
        glm::vec2 at = hudPosition(layoutAt, width, height);
        text.renderText(textProgram, line, at.x, at.y, lineScale, colour);
    };
    draw(heading, {headingX, headingY}, scale * headingGrowth, gold);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float y = firstLineY - lineSpacing * float(i);
        draw(lines[i].keys, {keyX, y}, scale, gold);
        draw(lines[i].action, {actionX, y}, scale, actionColour);
    }
    glDisable(GL_BLEND);
}
