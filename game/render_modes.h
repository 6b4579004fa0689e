#pragma once
// F1 to F5 and F9: help, frame rate, wireframe, sampling, mipmapping line, whole-frame blending.
#include <array>

#include "platform/player_command.h"
#include "render/frame_view.h"

// Each press toggles once, in the step its key goes down.
void applyRenderModeKeys(RenderToggles& toggles, const std::array<bool, modeKeyCount>& wentDown);
