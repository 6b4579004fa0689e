#include "render/menu_drawing.h"
#include "gl/gl.h"
#include "gl/shader_program.h"
#include "render/hud_layout.h"
#include "render/text_colours.h"
#include "render/text_fit.h"
#include "render/text_renderer.h"

#include <algorithm>

namespace {

const glm::vec3 titleColour(0.3f, 0.7f, 0.9f);
const glm::vec3 lineColour(0.85f, 0.85f, 0.85f);
const glm::vec3 focusColour(1.0f, 0.85f, 0.2f);
const glm::vec3 noticeColour(1.0f, 0.55f, 0.45f);
const glm::vec2 menuCaptionAt(200.0f, 30.0f);
constexpr float plateMargin = 6.0f; // the plate's edge beyond a line's box, at scale 1

// The plate under a line about to be drawn at `pen`, where the player asked for plates.
void plateUnder(TextRenderer& text, ShaderProgram& textProgram, const std::string& line, glm::vec2 pen, float scale,
                bool plates) {
    LineBox box = lineBoxOf(text, line);
    if (!plates || box.empty())
        return;
    text.renderPlate(textProgram, pen + (box.low - glm::vec2(plateMargin)) * scale,
                     pen + (box.high + glm::vec2(plateMargin)) * scale, plateColour);
}

// A black layer over the whole window, through the fixed pipeline: no program of its own.
void dimWindow(float dimming) {
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST); // a room's window may be left as the clip
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(0.0f, 0.0f, 0.0f, dimming);
    glBegin(GL_QUADS);
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(1.0f, -1.0f);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
}

// The page's ink as drawn, each line with the focus's pointer before it or without; the notice is left out, and kept
// inside the window on its own, so that one showing up does not shrink the page.
MenuInk inkOf(const TextRenderer& text, const MenuOverlay& menu) {
    MenuInk ink;
    auto take = [&](const std::string& line) {
        LineBox box = lineBoxOf(text, line);
        if (box.empty())
            return;
        ink.widest = std::max(ink.widest, box.high.x);
        ink.highest = std::max(ink.highest, box.high.y);
        ink.lowest = std::min(ink.lowest, box.low.y);
    };
    take(menu.title);
    for (const std::string& line : menu.lines) {
        take("> " + line);
        take("   " + line);
    }
    return ink;
}

} // namespace

float menuGrowthOf(const TextRenderer& text, const MenuOverlay& menu, int width, int height) {
    return menuGrowth(menu.textScale, inkOf(text, menu), int(menu.lines.size()), width, height);
}

void drawMenuOverlay(TextRenderer& text, ShaderProgram& textProgram, const MenuOverlay& menu, int width,
                     int height) {
    dimWindow(menu.dimming);
    textProgram.use();
    float growth = menuGrowthOf(text, menu, width, height);
    float scale = menuTextScale(width, height) * growth;
    auto draw = [&](const std::string& line, glm::vec2 layoutAt, glm::vec3 colour) {
        glm::vec2 at = hudPosition(layoutAt, width, height);
        plateUnder(text, textProgram, line, at, scale, menu.plates);
        text.renderText(textProgram, line, at.x, at.y, scale, colour);
    };
    draw(menu.title, menuTitleAt(), titleColour);
    for (int i = 0; i < int(menu.lines.size()); ++i)
        draw(menuLineText(menu, i), menuLineAt(i, growth), i == menu.focus ? focusColour : lineColour);
    if (!menu.notice.empty()) {
        glm::vec2 at = hudPosition(menuNoticeAt(int(menu.lines.size()), growth), width, height);
        FittedLine fitted = fitLine(at, scale, lineBoxOf(text, menu.notice), width, height);
        plateUnder(text, textProgram, menu.notice, fitted.pen, fitted.scale, menu.plates);
        text.renderText(textProgram, menu.notice, fitted.pen.x, fitted.pen.y, fitted.scale, noticeColour);
    }
    glDisable(GL_BLEND);
}

void drawMenuCaption(TextRenderer& text, ShaderProgram& textProgram, const std::string& caption, int width,
                     int height, float textScale, bool plates) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    textProgram.use();
    glm::vec2 at = hudPosition(menuCaptionAt, width, height);
    FittedLine fitted = fitLine(at, menuTextScale(width, height) * textScale, lineBoxOf(text, caption), width, height);
    plateUnder(text, textProgram, caption, fitted.pen, fitted.scale, plates);
    text.renderText(textProgram, caption, fitted.pen.x, fitted.pen.y, fitted.scale, lineColour);
    glDisable(GL_BLEND);
}
