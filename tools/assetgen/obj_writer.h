#pragma once
// Wavefront OBJ output in the form the game's import expects: v, vt, vn and one f line per
// triangle whose three corners are vertices of their own, in face order; an "o" line where a
// named part starts.
#include "assetgen/mesh.h"

#include <string>

// Returns false (after printing why) when the file cannot be written or the mesh has too many
// vertices for 16-bit indices.
bool writeObj(const std::string& path, const Mesh& mesh);
