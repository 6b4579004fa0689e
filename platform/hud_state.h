#pragma once
// What the HUD shows: the room rules and the render-mode keys write it, the frame reads it.
// It lives down here so that neither writer has to reach up into the renderer.
#include <string>

// Display flags; only the render-mode keys change them.
extern bool showHelp;
extern bool showFrameRate;
extern bool wireframe;
extern bool showSamplingMode;
extern bool showMipmapMode;
extern bool nearestMipmapping;
extern bool blendWholeFrame;

// Game-text lines; the room rules write them every step.
extern std::string hudStatusText;
extern std::string hudHintText1;
extern std::string hudHintText2;
