#pragma once
// F1 to F5 and F9: help, frame rate, wireframe, sampling, mipmapping line, whole-frame blending.
void handleRenderModeKeys();
