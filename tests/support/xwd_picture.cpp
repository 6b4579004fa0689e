#include "tests/support/xwd_picture.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace xwd {

namespace {

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

int channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1u))
        ++shift;
    return int((pixel & mask) >> shift);
}

} // namespace

Picture readXwd(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Picture picture;
    if (bytes.size() < 100)
        return picture;
    auto field = [&](int i) { return bigEndian(&bytes[std::size_t(i) * 4]); };
    std::uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    std::uint32_t bitsPerPixel = field(11), bytesPerLine = field(12);
    std::uint32_t red = field(14), green = field(15), blue = field(16), colours = field(19);
    std::size_t start = std::size_t(headerSize) + std::size_t(colours) * 12;
    if (bitsPerPixel != 32 || width == 0 || width > 16384 || height > 16384 ||
        bytes.size() < start + std::size_t(bytesPerLine) * height)
        return picture;
    picture.width = int(width);
    picture.height = int(height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = &bytes[start + std::size_t(y) * bytesPerLine + std::size_t(x) * 4];
            std::uint32_t pixel = byteOrder == 0 ? std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 |
                                                       std::uint32_t(p[1]) << 8 | p[0]
                                                 : bigEndian(p);
            picture.pixels.push_back({channel(pixel, red), channel(pixel, green), channel(pixel, blue)});
        }
    return picture;
}

} // namespace xwd
