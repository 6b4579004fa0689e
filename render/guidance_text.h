#pragma once
// Draws guidance over the frame: the crosshair at the centre, the keys that would act under it,
// what happened beneath them and a star's bonus beside the countdown, all outlined so they
// stand out on any wall, placed and sized as the HUD is.
#include "render/frame_view.h"

class ShaderProgram;
class TextRenderer;

// With the text program in use and blending on; nothing unless `lines.shown`.
// `textScale` is the player's text size: the crosshair and the lines grow with it from the centre.
void drawGuidance(TextRenderer& text, ShaderProgram& program, const GuidanceLines& lines, int width, int height,
                  float textScale);

