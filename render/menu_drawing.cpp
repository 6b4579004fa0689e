#include "render/menu_drawing.h"
#include "gl/gl.h"
#include "gl/shader_program.h"
#include "render/hud_layout.h"
#include "render/text_renderer.h"

namespace {

const glm::vec3 titleColour(0.3f, 0.7f, 0.9f);
const glm::vec3 lineColour(0.85f, 0.85f, 0.85f);
const glm::vec3 focusColour(1.0f, 0.85f, 0.2f);
const glm::vec3 noticeColour(1.0f, 0.55f, 0.45f);
const glm::vec2 menuCaptionAt(200.0f, 30.0f);
constexpr float dimming = 0.7f; // how much of the picture below is darkened

// A black layer over the whole window, through the fixed pipeline: no program of its own.
void dimWindow() {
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

} // namespace

void drawMenuOverlay(TextRenderer& text, ShaderProgram& textProgram, const MenuOverlay& menu, int width,
                     int height) {
    dimWindow();
    textProgram.use();
    float scale = menuTextScale(width, height);
    auto draw = [&](const std::string& line, glm::vec2 layoutAt, glm::vec3 colour) {
        glm::vec2 at = hudPosition(layoutAt, width, height);
        text.renderText(textProgram, line, at.x, at.y, scale, colour);
    };
    draw(menu.title, menuTitleAt(), titleColour);
    for (int i = 0; i < int(menu.lines.size()); ++i)
        draw(menuLineText(menu, i), menuLineAt(i), i == menu.focus ? focusColour : lineColour);
    if (!menu.notice.empty())
        draw(menu.notice, menuNoticeAt(int(menu.lines.size())), noticeColour);
    glDisable(GL_BLEND);
}

void drawMenuCaption(TextRenderer& text, ShaderProgram& textProgram, const std::string& caption, int width,
                     int height) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    textProgram.use();
    glm::vec2 at = hudPosition(menuCaptionAt, width, height);
    text.renderText(textProgram, caption, at.x, at.y, menuTextScale(width, height), lineColour);
    glDisable(GL_BLEND);
}
