#include "render/hud_layout.h"

#include <algorithm>

namespace {
constexpr float layoutTextScale = 0.5f;
}

// Multiplied before dividing, so that the layout size itself gives back the exact pixel.
glm::vec2 hudPosition(float layoutX, float layoutY, int width, int height) {
    return glm::vec2(layoutX * float(width) / float(hudLayoutWidth),
                     layoutY * float(height) / float(hudLayoutHeight));
}

float hudTextScale(int width, int height) {
    float ratio = std::min(float(width) / float(hudLayoutWidth), float(height) / float(hudLayoutHeight));
    return layoutTextScale * ratio;
}
