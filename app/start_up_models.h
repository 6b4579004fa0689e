#pragma once
// The model files start-up reads (StartUpReading parses them ahead).
#include <vector>

#include "scene/mesh_prefetch.h"

// Every model file start-up reads (templates, then the level's own files), in the order it
// reads them.
std::vector<MeshRequest> startUpModelRequests();
