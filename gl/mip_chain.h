#pragma once
// A texture's mipmap levels made on the CPU, so the upload needs no GL-side generation.
#include <vector>

// One level: rows bottom first, packed without padding, `channels` bytes per pixel.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

// The next level down: each side halved (rounded down, at least 1). Filtered the way the GL
// driver's own mipmap generation does, so a texture looks the same whichever made its levels:
// along each side the rounded mean of a pair of pixels (rows first, then columns); where a side
// is odd, the two nearest pixels weighted by distance in 1/256 steps.
MipLevel halveLevel(const MipLevel& level, int channels);

// `base` followed by every smaller level down to 1 x 1.
std::vector<MipLevel> buildMipChain(MipLevel base, int channels);
