#pragma once
// A texture's mipmap levels made on the CPU, so the upload needs no GL-side generation. All levels
// share one block of memory, level 0 first.
#include <cstddef>
#include <vector>

// Where one level lies in the block: rows bottom first, packed without padding.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::size_t offset = 0; // in bytes from the start of the block
    std::size_t size = 0;   // in bytes
};

// Every level of a `width` x `height` image with `channels` bytes per pixel, down to 1 x 1.
std::vector<MipLevel> mipLevelsOf(int width, int height, int channels);

// The bytes the levels take together.
std::size_t mipChainSize(const std::vector<MipLevel>& levels);

// Makes each level after the first from the one before it, in `block`. Filtered the way the GL
// driver's own mipmap generation does, so a texture looks the same whichever made its levels:
// along each side the rounded mean of a pair of pixels (rows first, then columns); where a side
// is odd, the two nearest pixels weighted by distance in 1/256 steps.
void fillMipLevels(unsigned char* block, const std::vector<MipLevel>& levels, int channels);
