#pragma once
// The game's one window: opened with its GL context current, closed with the window system.
#include "app/command_line.h"

// Opens the window asked for and makes its context current; 0 with the size it got in
// `width` and `height`, or -1 with its message written. Tools that only read pictures back keep
// it hidden.
int openWindow(const WindowRequest& request, int& width, int& height, bool visible = true);
void closeWindow();
