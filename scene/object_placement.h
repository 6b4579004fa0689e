#pragma once
// What a game changes of the level's objects (where they stand, what they wear; which riddle or
// star they have given up is the game's own), kept as the level was built so that the next game starts from it
// without reading a file again. The meshes, buffers, textures and programs stay as they are.
#include <glm/glm.hpp>
#include <vector>

#include "scene/level.h"

struct ObjectPlacement {
    glm::mat4 modelMatrix{1.0f};
    Texture* texture = nullptr;
};

using LevelPlacement = std::vector<ObjectPlacement>; // one per object, in the level's order

LevelPlacement takePlacement(const Level& level);
// Puts every object back as `placement` holds it; a placement of another level changes nothing.
void restorePlacement(Level& level, const LevelPlacement& placement);
