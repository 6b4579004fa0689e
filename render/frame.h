#pragma once
// Drawing one frame of the running game, and the state it shows.
#include <glm/glm.hpp>
#include <string>

extern const glm::vec3 lightPosition;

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

void renderFrame();
