#pragma once
// From one room the next is seen only through the doorway between them, and the room after that
// only through both doorways. Each cell's window is the part of the screen its doorways cover;
// what lies in a cell is drawn within its window, so the software renderer does not shade the
// far room's walls, floor and ceiling where the near room's walls hide them.
#include "render/room_visibility.h"
#include "render/screen_cover.h"
#include "scene/level_areas.h"

#include <array>
#include <glm/glm.hpp>

// The pixels the doorway may show, with a pixel to spare, within the window: empty when it lies
// wholly outside, and the whole window when a corner of it is not in front of the eye.
PixelRect doorwayOnWindow(const Doorway& doorway, const glm::mat4& viewProjection, int width, int height);

// The cells the camera stands in get the whole window. Through each open door, the cell beyond
// gets the part of its neighbour's window that the doorway covers (the bounds of all the ways
// there). A cell left empty cannot be seen.
CellWindows cellWindows(const CellSet& cameraCells, const DoorSet& doorOpen, const glm::mat4& viewProjection,
                        int width, int height);
