#pragma once
// After a loss or the win the last frame stays up long enough to be read.
#include "platform/frame_input.h"

// How long the ending stays on screen when no key ends it sooner.
constexpr double endingHoldSeconds = 5.0;

// Decides, frame by frame, when the held ending is over: when Enter (either one, or Start),
// Escape or Space is pressed anew (a key already held when the game ended counts only after it
// was let go), the window is closed, or endingHoldSeconds have passed on the frames' clock. On a
// virtual clock the hold therefore passes in scripted frames and never waits in real time.
class EndingHold {
  public:
    // True when this frame ends the hold; the frame is then not shown.
    bool endsWith(const FrameInput& frame);
    // Whether Enter ended it: the player asked for another game.
    bool playAgain() const { return enterEnded; }

  private:
    bool started = false;
    bool enterEnded = false;
    double startSeconds = 0;
    bool letGo[3] = {false, false, false}; // Enter, Escape, Space seen released since the end
};
