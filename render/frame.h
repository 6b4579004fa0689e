#pragma once
// Drawing one frame of the running game.
#include <glm/glm.hpp>

#include "platform/hud_state.h"

extern const glm::vec3 lightPosition;

void renderFrame();
