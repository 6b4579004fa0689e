#pragma once
// Pictures laid next to each other, left to right, tops aligned.
#include <vector>

#include "render/window_picture.h"

// Null when there is nothing to lay out or FreeImage cannot make the picture.
Picture sideBySide(const std::vector<Picture>& pictures);
