#pragma once
// The window sizes the game can open, checked before the window system is asked: the game's
// command line, the demo tool's --size and a recording's window line all go through here.
#include <string>

#include "platform/window_limits.h"

// Empty when a window of width x height can be asked for, else what is wrong with it.
std::string windowSizeProblem(double width, double height);
// The same for one side ("width", "height").
std::string windowSideProblem(const std::string& side, double value);
