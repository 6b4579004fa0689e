#pragma once
// The game's proximity measure: squares summed in single precision, the root taken in double
// and narrowed back, so that the strict limits (0.5, 0.8, 1.0) fall where the rules expect.
#include <cmath>
#include <glm/glm.hpp>

inline float distanceBetween(const glm::vec3& from, const glm::vec3& to) {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    float dz = to.z - from.z;
    float squared = dx * dx + dy * dy + dz * dz;
    return static_cast<float>(std::sqrt(static_cast<double>(squared)));
}

// An object's position: the translation column of its model matrix.
inline glm::vec3 translationOf(const glm::mat4& modelMatrix) {
    return glm::vec3(modelMatrix[3]);
}
