#pragma once
// Rooms behind closed doors cannot be seen, yet on the software renderer everything sent to it
// costs its screen area, hidden or not. The camera sees its own room and, through every door
// that stands open, the rooms beyond; objects of the other rooms are left out of the frame.
#include <array>
#include <unordered_map>
#include <glm/glm.hpp>

#include "render/scissor_clip.h"
#include "render/screen_cover.h"
#include "scene/level.h"

struct FrameView;

// The six rooms, then the corridor behind the last door; door k joins room k and room k + 1.
constexpr int visibilityCellCount = 7;
constexpr int visibilityDoorCount = 6;
using CellSet = std::array<bool, visibilityCellCount>;
using DoorSet = std::array<bool, visibilityDoorCount>;
// Each cell's part of the window (see cell_windows.h).
using CellWindows = std::array<PixelRect, visibilityCellCount>;

// The cell whose floor area holds the point, or -1 outside every cell.
int cellAt(glm::vec3 point);

// The cells the camera stands in: those within the player's reach of it, so a camera in a
// doorway stands in both rooms.
CellSet cellsWithinReach(glm::vec3 camera);

// The cells seen from the camera when the doors marked open let the view through. A camera near
// a wall or in a doorway stands in every cell within reach, so nothing it might see is dropped;
// a camera outside every cell sees them all.
CellSet visibleCells(glm::vec3 camera, const DoorSet& doorOpen);

// What of the level can be seen this frame, decided once a frame; each renderer keeps its own.
class RoomVisibility {
  public:
    // Remembers the bounds of each object's mesh; called whenever the level is built.
    void rememberObjectBounds(const Level& level);

    // Decided once a frame from the camera, its view and the doors: a cell is seen where its
    // window (see cell_windows.h) is not empty. Everything is seen while the skipping is off, and
    // in wireframe and whole-frame blending, where walls hide nothing.
    void update(const FrameView& view);
    bool canBeSeen(const tovu::scene::LoadedObject* object) const;
    bool cellCanBeSeen(int cell) const;
    // This frame's window of the cell (see cell_windows.h): the whole window outside the cells, or
    // while nothing is left out.
    PixelRect cellWindow(int cell) const;
    // Whether this frame leaves out what cannot be seen (see update).
    bool hiddenPartsLeftOut() const { return skippingThisFrame; }

    // Draws the object's parts that can be seen: a part named for a cell only while that cell can
    // be seen, and within the cell's window (see cell_windows.h); collision-only parts and the
    // backings of riddle walls (drawn on their own) never. An object without parts that lies
    // wholly in one cell is drawn within that cell's window.
    void drawSeenParts(tovu::scene::LoadedObject& object, ScissorClip& scissor) const;

    // On by default; tests turn it off to compare the pictures.
    void skipUnseenRooms(bool skip) { skipping = skip; }

  private:
    PixelRect windowOfObject(const tovu::scene::LoadedObject& object) const;

    bool skipping = true;
    bool skippingThisFrame = false;
    CellSet seenThisFrame{};
    CellWindows windowsThisFrame{};
    int frameWidth = 1, frameHeight = 1;
    // Each classified object's mesh bounds, in its own coordinates.
    std::unordered_map<const tovu::scene::LoadedObject*, Box> meshBounds;
};
