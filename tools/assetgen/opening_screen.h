#pragma once
// The opening picture: title, premise, controls and "Press Enter", laid out for a 5:3 window.
#include "assetgen/image.h"
#include "assetgen/text_drawer.h"

// The picture as the player should see it, 1280 x 768.
Image openingScreenDesign(FontSet& fonts);

// The image to store: the opening quad shows texel (u, v) at screen x = 2v - 1, y = 2u - 1,
// so the stored image is the design turned so that u follows the screen's height and v its
// width. Square, `size` x `size`.
Image openingScreenTexture(const Image& design, int size);
