#pragma once
// What the level's solid boxes, the steps and the riddle cubes, surely cover this frame: the
// rectangle of a riddle wall or floor that is left out of that surface's draw, and the objects
// left out of the frame altogether (see render/screen_cover.h).
#include "render/screen_cover.h"
#include "scene/scene_object.h"

struct FrameView;
class RoomVisibility;

// The box a drawn object fills where it stands now, from its mesh's bounds.
Box worldBounds(const tovu::scene::LoadedObject& object);

// Empty while nothing hidden is left out of the frame (see RoomVisibility::hiddenPartsLeftOut) and where no
// box that is drawn stands in front of the surface.
PixelRect solidBoxCoverOf(const FrameView& view, const RoomVisibility& visibility,
                          const tovu::scene::LoadedObject& surface);

// Whether no pixel of the object can show this frame: it lies wholly outside the window, or the
// solid boxes surely cover all the window it could touch. Always false while nothing hidden is
// left out of the frame.
bool solidBoxesHide(const FrameView& view, const RoomVisibility& visibility,
                    const tovu::scene::LoadedObject& object);
