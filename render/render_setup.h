#pragma once
// The end of the scene construction: the shadow map, the text renderer and the text projection.
void setUpRenderResources();

// The game draws into width x height pixels from now on: screenWidth and screenHeight, the
// viewport (which the shadow pass restores) and the text projection follow.
void useDrawingSize(int width, int height);
