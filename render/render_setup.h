#pragma once
// The end of the scene construction: the shadow map, the text renderer and the text projection.
void setUpRenderResources();
