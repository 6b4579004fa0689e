#include "gl/mip_chain.h"

#include <algorithm>
#include <utility>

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
        long long numerator = (2LL * index + 1) * sourceLength - destinationLength;
        int first = int(numerator / twiceDestination);
        long long remainder = numerator - first * twiceDestination;
        int weight = int((remainder * 256 + destinationLength) / twiceDestination);
        taps[std::size_t(index)] = {first, std::min(first + 1, sourceLength - 1), weight};
    }
    return taps;
}

inline unsigned blend(unsigned a, unsigned b, unsigned weight) {
    return (a * (256 - weight) + b * weight + 128) >> 8;
}

} // namespace

MipLevel halveLevel(const MipLevel& level, int channels) {
    MipLevel half;
    half.width = std::max(1, level.width / 2);
    half.height = std::max(1, level.height / 2);
    half.pixels.resize(std::size_t(half.width) * half.height * channels);
    const std::vector<Tap> columns = tapsAlong(level.width, half.width);
    const std::vector<Tap> rows = tapsAlong(level.height, half.height);
    const std::size_t sourceRow = std::size_t(level.width) * channels;
    unsigned char* out = half.pixels.data();
    for (const Tap& row : rows) {
        const unsigned char* lower = level.pixels.data() + row.first * sourceRow;
        const unsigned char* upper = level.pixels.data() + row.second * sourceRow;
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
    return half;
}

std::vector<MipLevel> buildMipChain(MipLevel base, int channels) {
    std::vector<MipLevel> chain;
    chain.push_back(std::move(base));
    while (chain.back().width > 1 || chain.back().height > 1)
        chain.push_back(halveLevel(chain.back(), channels));
    return chain;
}
