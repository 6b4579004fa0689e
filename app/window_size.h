#pragma once
// The window sizes the game can open, checked before the window system is asked: the game's
// command line, the demo tool's --size and a recording's window line all go through here.
#include <string>

// GL draws no viewport wider or taller than GL_MAX_VIEWPORT_DIMS (16384 on Mesa, llvmpipe
// included). Above it lie the X protocol's own limit (32767), where xcb aborts on the frame's
// image, and X's BadValue.
constexpr int maxWindowSide = 16384;

// Empty when a window of width x height can be asked for, else what is wrong with it.
std::string windowSizeProblem(double width, double height);
// The same for one side ("width", "height").
std::string windowSideProblem(const std::string& side, double value);
