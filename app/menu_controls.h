#pragma once
// Turns the frames' keys, buttons, pointer and wheel into what the player asked of the menu:
// arrows or W/S, Enter and Backspace; the mouse; the gamepad's d-pad (or left stick), A and B.
#include "app/menu.h"
#include "platform/frame_input.h"

#include <vector>

class MenuControlReader {
  public:
    // What is held now was pressed before the menu opened: only later presses count. The next
    // read is of this same frame (the menu is drawn in the frame it opened in).
    void start(const FrameInput& frame);
    // The frame's presses, to be acted on in order: first the pointer, the wheel, the gamepad's
    // buttons, then one entry for each key pressed (two quick taps of a key are two entries).
    // `hovered` is the line under the pointer (-1 for none), taken only when the pointer moved.
    // `pointerRead`: the frame read the pointer (one of play, which the menu opened in, did not).
    std::vector<MenuControls> read(const FrameInput& frame, int hovered, bool pointerRead = true);

  private:
    MenuControls fromPointerAndPad(const FrameInput& frame, int hovered, bool pointerRead);
    std::set<int> keysBefore, buttonsBefore;
    bool clickBefore = false;
    double pointerX = 0, pointerY = 0;
    bool pointerKnown = false;
    bool pressesBeforeOpening = false; // the frame the menu opened in: its presses opened it
};
