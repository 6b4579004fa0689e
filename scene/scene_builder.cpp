#include "scene/scene.h"

// Level construction lands here next; until then the opening screen runs over an empty scene.
void buildScene() {}
