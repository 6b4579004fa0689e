#pragma once
// Saves pictures with FreeImage in the format the file name asks for (.jpg, .png, .bmp),
// 24 bits per pixel, the bottom row first as the game uploads it.
#include "assetgen/image.h"

#include <string>

bool writeImage(const std::string& path, const Image& image);

// A PNG with an alpha channel (0 transparent, 1 opaque), 32 bits per pixel.
bool writeImageWithAlpha(const std::string& path, const Image& image, const Field& alpha);
