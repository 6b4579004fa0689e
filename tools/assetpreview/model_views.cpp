#include "assetpreview/model_views.h"

#include <glm/gtc/matrix_transform.hpp>

Bounds placedBounds(const std::vector<glm::vec3>& positions, const glm::mat4& placement) {
    Bounds bounds{glm::vec3(1e30f), glm::vec3(-1e30f)};
    for (const glm::vec3& position : positions) {
        glm::vec3 placed(placement * glm::vec4(position, 1.0f));
        bounds.lo = glm::min(bounds.lo, placed);
        bounds.hi = glm::max(bounds.hi, placed);
    }
    return bounds;
}

std::array<FrameView, modelViewCount> modelViews(const Bounds& bounds) {
    const glm::vec3 directions[modelViewCount] = {
        {0.0f, 0.15f, 1.0f}, {1.0f, 0.15f, 0.0f}, {-0.7f, 0.6f, -0.7f}, {-1.0f, 0.15f, 0.0f}};
    glm::vec3 centre = (bounds.lo + bounds.hi) * 0.5f;
    float radius = glm::length(bounds.hi - bounds.lo) * 0.5f + 1e-3f;
    std::array<FrameView, modelViewCount> views;
    for (int k = 0; k < modelViewCount; ++k) {
        FrameView& view = views[std::size_t(k)];
        view.eye = centre + glm::normalize(directions[k]) * radius * 2.6f;
        view.view = glm::lookAt(view.eye, centre, glm::vec3(0, 1, 0));
        view.projection = glm::perspective(glm::radians(45.0f), 1.0f, radius * 0.05f, radius * 10.0f);
        view.width = view.height = modelViewSize;
    }
    return views;
}
