#pragma once
// The rectangle of the window that the level's solid boxes, the steps and the riddle cubes,
// surely cover of a riddle wall or floor this frame, so that it is left out of that surface's
// draw (see render/screen_cover.h).
#include "render/screen_cover.h"
#include "scene/scene_object.h"

// The box a drawn object fills where it stands now, from its mesh's bounds.
Box worldBounds(const tovu::scene::LoadedObject& object);

// Empty while nothing hidden is left out of the frame (see hiddenPartsLeftOut) and where no box
// that is drawn stands in front of the surface.
PixelRect solidBoxCoverOf(const tovu::scene::LoadedObject& surface);
