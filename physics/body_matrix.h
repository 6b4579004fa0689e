#pragma once
// The matrix a body is drawn with: the body's own rotation and origin.
#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

glm::mat4 modelMatrixOf(const btTransform& transform);
