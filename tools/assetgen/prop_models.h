#pragma once
// The level's props, each in its own model space around the point where the level places it.
#include "assetgen/mesh.h"

Mesh starMesh();         // a faceted five-pointed star in the x-y plane, about 0.4 across
Mesh stepMesh();         // a 0.7 x 0.7 block, its top at y = 0, reaching 1.2 below
Mesh boxMesh();          // a 0.5 crate centred on its origin
Mesh riddleCubeMesh();   // a 0.7 crate centred on its origin
Mesh sodaCanMesh();      // 0.3 wide, 0.5 tall, centred on its origin like its physics box
Mesh vaseMesh();         // 0.7 wide, 0.5 tall, centred on its origin like its physics box
Mesh ballMesh();         // a sphere of radius 0.35
Mesh colaCanMesh();      // the small can that spins on the desk, its bottom at y = -0.18
Mesh glassMesh();        // a tumbler standing on its origin
Mesh deskMesh();         // a marble desk, its top at y = 0.62
Mesh cupboardMesh();     // 1.8 high, its front facing +z
Mesh clockMesh();        // a mantel clock standing on its origin, its dial facing +z
Mesh notebookBaseMesh(); // keyboard half of a laptop, facing -x, its top at y = 0
Mesh notebookMonitorMesh();
