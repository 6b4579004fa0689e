#pragma once
// The game's icon for desktop menus: a dark room with its door swung open on a glowing exit and
// a star, on a rounded square; the corners outside it are transparent.
#include "assetgen/image.h"

#include <vector>

struct IconImage {
    Image colour;
    Field alpha;
};

// The pixel sizes installed under the hicolor theme.
const std::vector<int>& gameIconSizes();

// The icon at `size` x `size`, painted large and scaled down so small sizes stay smooth.
IconImage gameIcon(int size);
