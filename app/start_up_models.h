#pragma once
// The model files start-up reads, parsed ahead on a thread of their own from the opening screen
// on, so that parsing overlaps uploading the textures.
#include <vector>

#include "scene/mesh_prefetch.h"

// Every model file start-up reads (templates, then the level's own files), in the order it
// reads them.
std::vector<MeshRequest> startUpModelRequests();

// Starts parsing ahead (dropping an earlier parse-ahead that was not finished).
void startReadingStartUpModels();

// The parsed file from the parse-ahead where it holds `request` next, else parsed now. Nothing is
// printed until the object is made from it.
ParsedMesh takeStartUpModel(const MeshRequest& request);

// Drops what was parsed ahead and not taken, and ends the parsing thread.
void stopReadingStartUpModels();
