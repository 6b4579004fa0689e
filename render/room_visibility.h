#pragma once
// Rooms behind closed doors cannot be seen, yet on the software renderer everything sent to it
// costs its screen area, hidden or not. The camera sees its own room and, through every door
// that stands open, the rooms beyond; objects of the other rooms are left out of the frame.
#include <array>
#include <glm/glm.hpp>

#include "scene/scene_object.h"

// The six rooms, then the corridor behind the last door; door k joins room k and room k + 1.
constexpr int visibilityCellCount = 7;
constexpr int visibilityDoorCount = 6;
using CellSet = std::array<bool, visibilityCellCount>;
using DoorSet = std::array<bool, visibilityDoorCount>;

// The cell whose floor area holds the point, or -1 outside every cell.
int cellAt(glm::vec3 point);

// The cells seen from the camera when the doors marked open let the view through. A camera near
// a wall or in a doorway stands in every cell within reach, so nothing it might see is dropped;
// a camera outside every cell sees them all.
CellSet visibleCells(glm::vec3 camera, const DoorSet& doorOpen);

// Remembers where each object's mesh is centred; called whenever the level is built.
void rememberObjectCentres();

// Decided once a frame from the camera and the doors; everything is seen while the skipping is
// off, and in wireframe and whole-frame blending, where walls hide nothing.
void updateVisibleCells();
bool canBeSeen(const tovu::scene::LoadedObject* object);
bool cellCanBeSeen(int cell);
// Whether this frame leaves out what cannot be seen (see updateVisibleCells).
bool hiddenPartsLeftOut();

// Draws the object's parts that can be seen: a part named for a cell only while that cell can
// be seen; collision-only parts and the backings of riddle walls (drawn on their own) never.
void drawSeenParts(tovu::scene::LoadedObject& object);

// On by default; tests turn it off to compare the pictures.
void setSkippingUnseenRooms(bool skip);
