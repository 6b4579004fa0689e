#pragma once
// The living (and once living) models: the carved monkey head, the tree and the skeleton.
#include "assetgen/mesh.h"

// A carved monkey head resting on its plinth at y = -0.5, looking along -x; small enough that
// a player standing on the box beside it gets within reach of its origin.
Mesh monkeyMesh();

// A tree on its origin: trunk, roots and branches below, a leafy crown from about 1.7 to 2.95.
Mesh treeMesh();

// A skeleton standing on its origin, looking along +x, about 1.7 tall.
Mesh skeletonMesh();
