#pragma once
// After a loss or the win the last frame stays up long enough to be read.
#include "platform/platform.h"

#include <functional>

// How long the ending stays on screen when no key ends it sooner.
constexpr double endingHoldSeconds = 5.0;

// Keeps showing the ending, one `redraw` and swap per frame on the platform's clock, until
// Enter (either one), Escape or Space is pressed anew (a key already held when the game ended
// counts only after it was let go), the window is closed, or endingHoldSeconds have passed on
// that clock.
// On a virtual clock the hold therefore passes in scripted frames and never waits in real time.
void holdEnding(Platform& input, const std::function<void()>& redraw);
