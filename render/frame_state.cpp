/*
 * Defines the light position that drawWith in render/frame.cpp sends to its shaders.
 */
#include "render/frame.h"

const glm::vec3 lightPosition(4.0f, 4.0f, 10.0f);
