#pragma once
// Turns the frames' keys, buttons, pointer and wheel into what the player asked of the menu:
// arrows or W/S, Enter and Backspace; the mouse; the gamepad's d-pad (or left stick), A and B.
#include "app/menu.h"
#include "platform/frame_input.h"

class MenuControlReader {
  public:
    // What is held now was pressed before the menu opened: only later presses count.
    void start(const FrameInput& frame);
    // The frame's presses; `hovered` is the line under the pointer (-1 for none), taken only
    // when the pointer moved.
    // `pointerRead`: the frame read the pointer (one of play, which the menu opened in, did not).
    MenuControls read(const FrameInput& frame, int hovered, bool pointerRead = true);

  private:
    std::set<int> keysBefore, buttonsBefore;
    bool clickBefore = false;
    double pointerX = 0, pointerY = 0;
    bool pointerKnown = false;
};
