#include "platform/gamepad.h"

#include <cmath>

glm::vec2 stickPush(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return glm::vec2(0.0f);
    float length = std::sqrt(x * x + y * y);
    if (length <= stickDeadZone)
        return glm::vec2(0.0f);
    // A square gate reaches past 1 in its corners: the push stops at full tilt.
    float push = (std::fmin(length, 1.0f) - stickDeadZone) / (1.0f - stickDeadZone);
    return glm::vec2(x, y) * (push / length);
}
