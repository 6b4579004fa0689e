#include "render/hud_layout.h"

#include <algorithm>

namespace {
constexpr float layoutTextScale = 0.5f;
constexpr float modeLinesLeft = 25.0f;
constexpr float firstGuidanceLineBelowCentre = 50.0f;
}

glm::vec2 guidanceLineAt(int linesAbove) {
    return glm::vec2(crosshairAt.x,
                     crosshairAt.y - firstGuidanceLineBelowCentre - guidanceLineSpacing * float(linesAbove));
}

glm::vec2 modeLineAt(int linesAbove) {
    return glm::vec2(modeLinesLeft, statusLineAt.y - modeLineSpacing * float(linesAbove + 1));
}

// Multiplied before dividing, so that the layout size itself gives back the exact pixel.
glm::vec2 hudPosition(glm::vec2 layoutAt, int width, int height) {
    return glm::vec2(layoutAt.x * float(width) / float(hudLayoutWidth),
                     layoutAt.y * float(height) / float(hudLayoutHeight));
}

float hudTextScale(int width, int height) {
    float ratio = std::min(float(width) / float(hudLayoutWidth), float(height) / float(hudLayoutHeight));
    return layoutTextScale * ratio;
}
