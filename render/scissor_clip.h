#pragma once
// The scissor a frame draws under. Clips nest (a room's window round the steps' cover, a light's
// patch within a surface's), so the clip in force is remembered here rather than asked of GL;
// each renderer keeps its own.
#include <functional>

#include "render/screen_cover.h"

class ScissorClip {
  public:
    // Runs `draw` under a scissor for each rectangle round `hole`, or once without one when the
    // hole is empty.
    void drawAround(const PixelRect& hole, int width, int height, const std::function<void()>& draw);

    // Runs `draw` with the scissor at `clip`, within the clip of any drawWithin or drawAround it
    // is called from, and not at all where nothing is left. A clip holding the whole window, with
    // none around it, draws without a scissor.
    void drawWithin(const PixelRect& clip, int width, int height, const std::function<void()>& draw);

  private:
    bool clipping = false;
    PixelRect current;
};
