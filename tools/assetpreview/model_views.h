#pragma once
// Where the preview looks at a model from: four sides, each square picture framing the model's
// bounds as the level places it.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "render/frame_view.h"

constexpr int modelViewSize = 360; // pixels on a side
constexpr int modelViewCount = 4;

// The model's corners where `placement` puts it.
struct Bounds {
    glm::vec3 lo, hi;
};
Bounds placedBounds(const std::vector<glm::vec3>& positions, const glm::mat4& placement);

// The frames of the four views: from the front, the right, above behind and the left.
std::array<FrameView, modelViewCount> modelViews(const Bounds& bounds);
