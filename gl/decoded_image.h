#pragma once
// An image file read into memory, ready for upload: what reading it prints and its mipmap levels.
// Needs no GL context, so it can be made on any thread.
#include <string>
#include <vector>

#include "gl/mip_chain.h"

class SharedBudget;

struct DecodedImage {
    std::string consoleText;           // printed when the texture is made, so lines keep their order
    std::string problem;               // why the file gave no picture; empty when it did
    int channels = 0;                  // 4 (blue, green, red, unused) or 1 (grey)
    unsigned compressedFormat = 0;     // the GL format where the levels are compressed blocks, else 0
    std::vector<MipLevel> levels;      // level 0 first; empty when the file could not be read
    std::vector<unsigned char> pixels; // every level, one block

    const unsigned char* levelPixels(std::size_t level) const { return pixels.data() + levels[level].offset; }
};

// Levels wider or taller than `largestSide` are left out (0 keeps them all); the rest are the
// same as in the whole chain, so wherever the left-out levels were never sampled the texture
// looks the same. While it decodes, the image holds its pixel count of `pixelsAtOnce`, so
// decoders working at once never hold much more than that between them.
DecodedImage decodeImage(const std::string& path, int largestSide = 0, SharedBudget* pixelsAtOnce = nullptr);

// Leaves out the levels wider or taller than `largestSide`; the coarsest always stays.
void keepLevelsUpTo(DecodedImage& image, int largestSide);

// What reading the image at `path` in FreeImage's format `format` prints.
std::string readingLine(const std::string& path, int format);
