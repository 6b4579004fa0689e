/*
 * Lays out a mipmap chain in one block of memory and fills it on the CPU. mipLevelsOf gives the
 * sizes and offsets, mipChainSize the bytes to allocate, and fillMipLevels then needs level 0
 * already in place. The filter uses integers only: tapsAlong picks two source pixels and a weight
 * for each side, and halveLevel blends them channel by channel.
 */
#include "gl/mip_chain.h"

#include <algorithm>

namespace {

// Where a destination pixel samples its source along one side: two neighbouring pixels and the
// second one's weight out of 256.
struct Tap {
    int first;
    int second;
    int weight;
};

// The centre of destination pixel `index` maps to source position ((2 index + 1) source -
// destination) / (2 destination), counted from the first pixel's centre; integers keep it exact.
std::vector<Tap> tapsAlong(int sourceLength, int destinationLength) {
    std::vector<Tap> taps(static_cast<std::size_t>(destinationLength));
    const long long twiceDestination = 2LL * destinationLength;
    for (int index = 0; index < destinationLength; ++index) {
        // Going from 5 pixels to 2, index 0 gives numerator 3 over 4: first 0, weight 770 / 4 =
        // 192. Index 1 gives 13 over 4: first 3, weight 258 / 4 = 64. An even side such as 4 to 2
        // gets weight 128, the plain mean.
        long long numerator = (2LL * index + 1) * sourceLength - destinationLength;
        int first = int(numerator / twiceDestination);
        long long remainder = numerator - first * twiceDestination;
        int weight = int((remainder * 256 + destinationLength) / twiceDestination);
        // A side already 1 long maps to itself with weight 0; the clamp keeps its second pixel at
        // 0 instead of past the end.
        taps[std::size_t(index)] = {first, std::min(first + 1, sourceLength - 1), weight};
    }
    return taps;
}

inline unsigned blend(unsigned a, unsigned b, unsigned weight) {
    // Adding 128 rounds to nearest before the shift: 10 and 13 at weight 128 give 3072 >> 8 = 12.
    return (a * (256 - weight) + b * weight + 128) >> 8;
}

void halveLevel(const unsigned char* source, const MipLevel& from, unsigned char* out, const MipLevel& to,
                int channels) {
    const std::vector<Tap> columns = tapsAlong(from.width, to.width);
    const std::vector<Tap> rows = tapsAlong(from.height, to.height);
    const std::size_t sourceRow = std::size_t(from.width) * channels;
    for (const Tap& row : rows) {
        const unsigned char* lower = source + row.first * sourceRow;
        const unsigned char* upper = source + row.second * sourceRow;
        for (const Tap& column : columns) {
            const std::size_t left = std::size_t(column.first) * channels;
            const std::size_t right = std::size_t(column.second) * channels;
            for (int c = 0; c < channels; ++c) {
                unsigned bottom = blend(lower[left + c], lower[right + c], column.weight);
                unsigned top = blend(upper[left + c], upper[right + c], column.weight);
                *out++ = static_cast<unsigned char>(blend(bottom, top, row.weight));
            }
        }
    }
}

} // namespace

std::vector<MipLevel> mipLevelsOf(int width, int height, int channels) {
    std::vector<MipLevel> levels;
    std::size_t offset = 0;
    // A 5 x 2 image with 4 channels gives 5 x 2, 2 x 1 and 1 x 1 at offsets 0, 40 and 48, 52 bytes
    // in all. The shorter side stays at 1 until the longer one gets there.
    for (;;) {
        std::size_t size = std::size_t(width) * std::size_t(height) * std::size_t(channels);
        levels.push_back({width, height, offset, size});
        offset += size;
        if (width == 1 && height == 1)
            return levels;
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
}

std::size_t mipChainSize(const std::vector<MipLevel>& levels) {
    return levels.empty() ? 0 : levels.back().offset + levels.back().size;
}

void fillMipLevels(unsigned char* block, const std::vector<MipLevel>& levels, int channels) {
    // Ascending order matters, since each level is the source of the next.
    for (std::size_t i = 1; i < levels.size(); ++i)
        halveLevel(block + levels[i - 1].offset, levels[i - 1], block + levels[i].offset, levels[i], channels);
}
