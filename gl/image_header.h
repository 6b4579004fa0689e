#pragma once
// An image file's size read from its header before a pixel is allocated: a tiny file may claim
// a huge picture.
#include <FreeImage.h>
#include <string>

struct ImageSize {
    long long width = 0, height = 0;
};

// Empty when the picture in `path`, of `format`, is within 16384 pixels a side, with its size;
// otherwise why not. A format whose header cannot be read alone is refused.
std::string imageSizeProblem(FREE_IMAGE_FORMAT format, const std::string& path, ImageSize& size);
