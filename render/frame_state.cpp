#include "render/frame.h"

const glm::vec3 lightPosition(4.0f, 4.0f, 10.0f);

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
