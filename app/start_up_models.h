#pragma once
// The model files start-up reads, parsed ahead on a thread of their own from before the window
// opens, so that parsing overlaps opening the window and uploading the textures.
#include <vector>

#include "scene/mesh_prefetch.h"

// Every model file start-up reads (templates, then the level's own files), in the order it
// reads them.
std::vector<MeshRequest> startUpModelRequests();

// Starts parsing ahead, unless a parse-ahead is under way that nothing has been taken from yet
// (an earlier, part-used one is dropped first).
void startReadingStartUpModels();

// The parsed file from the parse-ahead where it holds `request` next, else parsed now. Nothing is
// printed until the object is made from it.
ParsedMesh takeStartUpModel(const MeshRequest& request);

// Drops what was parsed ahead and not taken, and ends the parsing thread.
void stopReadingStartUpModels();
