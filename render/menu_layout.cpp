#include "render/menu_layout.h"
#include "render/hud_layout.h"

namespace {
constexpr float menuLeft = 200.0f;
constexpr float menuTop = 680.0f;
constexpr float menuScaleOverHud = 1.6f;
} // namespace

glm::vec2 menuTitleAt() {
    return glm::vec2(menuLeft, menuTop);
}

glm::vec2 menuLineAt(int index) {
    return glm::vec2(menuLeft, menuTop - menuLineSpacing * float(index + 1) - 12.0f);
}

glm::vec2 menuNoticeAt(int lineCount) {
    return menuLineAt(lineCount) - glm::vec2(0.0f, 12.0f);
}

float menuTextScale(int width, int height) {
    return hudTextScale(width, height) * menuScaleOverHud;
}

int menuLineUnder(double x, double y, int windowWidth, int windowHeight, int lineCount) {
    if (windowWidth <= 0 || windowHeight <= 0 || x < 0 || x >= windowWidth)
        return -1;
    // Layout units from the bottom, as the lines are placed.
    float layoutY = float(double(windowHeight) - y) * float(hudLayoutHeight) / float(windowHeight);
    for (int i = 0; i < lineCount; ++i) {
        float baseline = menuLineAt(i).y;
        if (layoutY >= baseline - menuLineSpacing * 0.3f && layoutY < baseline + menuLineSpacing * 0.7f)
            return i;
    }
    return -1;
}

std::string menuLineText(const MenuOverlay& menu, int index) {
    const std::string& line = menu.lines[std::size_t(index)];
    return index == menu.focus ? "> " + line : "   " + line;
}
