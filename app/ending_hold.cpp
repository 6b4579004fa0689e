#include "app/ending_hold.h"

bool EndingHold::endsWith(const FrameInput& frame) {
    if (frame.closeRequested)
        return true;
    if (!started) {
        started = true;
        startSeconds = frame.seconds;
    }
    const bool down[3] = {frame.enter, frame.escape, frame.space};
    for (int i = 0; i < 3; ++i) {
        if (!down[i])
            letGo[i] = true;
        else if (letGo[i]) {
            enterEnded = i == 0;
            return true;
        }
    }
    return frame.seconds - startSeconds >= endingHoldSeconds;
}
