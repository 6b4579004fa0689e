/*
 * Keeps the view as two angles and derives the direction and both matrices from them. turn()
 * changes only the angles, so the matrices stay as they were until placeAt() runs.
 */
#include "game/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float nearPlane = 0.1f;
constexpr float farPlane = 100.0f;
constexpr float degreesToRadians = 0.017453292f;
constexpr float rightVectorOffset = 1.57f;
constexpr float halfTurnUp = 1.5707964f; // straight up

} // namespace

void Camera::turn(double lookX, double lookY) {
    horizontalAngle += mouseSpeed * float(lookX);
    verticalAngle += mouseSpeed * float(invertY ? -lookY : lookY);
    if (limitPitch)
        verticalAngle = std::clamp(verticalAngle, -halfTurnUp, halfTurnUp);
}

glm::vec3 Camera::up() const {
    float a = horizontalAngle;
    // Built from the horizontal angle alone, so it stays level and keeps its length even when the
    // view points straight up, where a cross product with the world's up would vanish.
    glm::vec3 right(std::sin(a - rightVectorOffset), 0.0f, std::cos(a - rightVectorOffset));
    return glm::cross(right, viewDirection);
}

void Camera::placeAt(glm::vec3 eye) {
    projectionMatrix = glm::perspective(fieldOfView * degreesToRadians, aspectRatio, nearPlane, farPlane);
    position = eye;
    float a = horizontalAngle;
    float v = verticalAngle;
    viewDirection = glm::vec3(std::cos(v) * std::sin(a), std::sin(v), std::cos(v) * std::cos(a));
    // up() reads viewDirection, which must therefore be set first.
    viewMatrix = glm::lookAt(position, position + viewDirection, up());
}
