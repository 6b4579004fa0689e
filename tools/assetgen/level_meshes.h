#pragma once
// The level's own meshes: the shell of walls with its door openings, ceiling, floors, the exit,
// and the door and riddle-wall panels that the scene places several times.
#include "assetgen/mesh.h"

Mesh levelShellMesh();        // every room's walls, both faces, with an opening at each door
Mesh ceilingMesh();           // one panel over every room, facing down
Mesh roomFloorMesh(int room); // room 1 to 6, facing up, at y = 0
Mesh exitFloorMesh();
Mesh exitWallsMesh(); // the corridor's side walls and its ceiling
Mesh exitPlaneMesh(); // the glowing end of the corridor

Mesh doorMesh(bool alongZ);       // door1Mesh (along z) or door2Mesh (along x)
Mesh riddleWallMesh(bool alongZ); // wall2Mesh (plane x = 0) or wall1Mesh (plane z = 0)
