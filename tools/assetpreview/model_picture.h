#pragma once
// One model alone from the four sides of model_views.h, drawn by the game's renderer and laid
// side by side.
#include "render/window_picture.h"
#include "scene/level.h"

class Renderer;

// Draws each view into the bottom-left modelViewSize pixels square of the current window and
// reads it back.
// `object` is lit as the frame draws `drawnAs`, the level's own object of the model.
Picture modelPicture(Renderer& renderer, LoadedObject& object, const LoadedObject& drawnAs);
