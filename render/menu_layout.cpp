#include "render/menu_layout.h"
#include "render/hud_layout.h"
#include "render/text_fit.h"

#include <algorithm>

namespace {
constexpr float menuLeft = 200.0f;
constexpr float menuTop = 680.0f;
constexpr float menuScaleOverHud = 1.6f;
constexpr float titleGap = 12.0f; // between the title and the first line, and the last line and the notice
// Pixels kept clear at the window's edges: the text's own margin and a pixel the quads grow by.
constexpr float pageEdgeMargin = textEdgeMargin + 1.0f;
} // namespace

glm::vec2 menuTitleAt() {
    return glm::vec2(menuLeft, menuTop);
}

glm::vec2 menuLineAt(int index, float growth) {
    return glm::vec2(menuLeft, menuTop - (menuLineSpacing * float(index + 1) + titleGap) * growth);
}

glm::vec2 menuNoticeAt(int lineCount, float growth) {
    return menuLineAt(lineCount, growth) - glm::vec2(0.0f, titleGap * growth);
}

float menuTextScale(int width, int height) {
    return hudTextScale(width, height) * menuScaleOverHud;
}

// The notice's row is always kept, so that a notice showing up does not shrink the page.
float menuGrowth(float textScale, const MenuInk& ink, int lineCount, int width, int height) {
    float scale = menuTextScale(width, height);
    float pixelsPerUnitY = float(height) / float(hudLayoutHeight);
    glm::vec2 corner = hudPosition(menuTitleAt(), width, height);
    float growth = textScale;
    if (ink.widest > 0.0f)
        growth = std::min(growth, (float(width) - pageEdgeMargin - corner.x) / (ink.widest * scale));
    if (ink.highest > 0.0f)
        growth = std::min(growth, (float(height) - pageEdgeMargin - corner.y) / (ink.highest * scale));
    // The notice's baseline falls by `drop` layout units a unit of growth; its ink reaches below it.
    float drop = menuTitleAt().y - menuNoticeAt(lineCount).y;
    growth = std::min(growth, (corner.y - pageEdgeMargin) / (drop * pixelsPerUnitY - ink.lowest * scale));
    return std::max(growth, 0.0f);
}

int menuLineUnder(double x, double y, int windowWidth, int windowHeight, int lineCount, float growth) {
    if (windowWidth <= 0 || windowHeight <= 0 || x < 0 || x >= windowWidth)
        return -1;
    // Layout units from the bottom, as the lines are placed.
    float layoutY = float(double(windowHeight) - y) * float(hudLayoutHeight) / float(windowHeight);
    float spacing = menuLineSpacing * growth;
    for (int i = 0; i < lineCount; ++i) {
        float baseline = menuLineAt(i, growth).y;
        if (layoutY >= baseline - spacing * 0.3f && layoutY < baseline + spacing * 0.7f)
            return i;
    }
    return -1;
}

std::string menuLineText(const MenuOverlay& menu, int index) {
    const std::string& line = menu.lines[std::size_t(index)];
    return index == menu.focus ? "> " + line : "   " + line;
}
