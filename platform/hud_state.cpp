/*
 * Defines the HUD's shared state: each display flag starts off and each text line empty.
 */
#include "platform/hud_state.h"

bool showHelp = false;
bool showFrameRate = false;
bool wireframe = false;
bool showSamplingMode = false;
bool showMipmapMode = false;
bool nearestMipmapping = false;
bool blendWholeFrame = false;

std::string hudStatusText;
std::string hudHintText1;
std::string hudHintText2;
