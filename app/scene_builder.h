#pragma once
// Builds everything the game draws and simulates, once, in the order the pieces depend on each
// other: programs, textures, mesh templates, the level, physics, then the render resources.
// It sits in app/ because it is the one place that knows every layer below.
void buildScene();
