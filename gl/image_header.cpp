#include "gl/image_header.h"

#include <cstring>
#include <fstream>

namespace {

// Pictures larger than this are refused before their pixels are allocated.
constexpr long long maxPixels = 16384LL * 16384LL;
constexpr int maxSide = 16384;

unsigned readLittleEndian16(std::istream& in) {
    unsigned low = unsigned(in.get()) & 0xff;
    unsigned high = unsigned(in.get()) & 0xff;
    return low | high << 8;
}

bool skipGifSubBlocks(std::istream& in) {
    for (;;) {
        int size = in.get();
        if (!in)
            return false;
        if (size == 0)
            return true;
        in.ignore(size);
    }
}

// FreeImage reads no GIF header alone; the logical screen and the first image's descriptor are
// all it allocates by, so both are read here. False when the file ends before the first image.
bool readGifImageSize(const std::string& path, ImageSize& screen, ImageSize& frame) {
    std::ifstream in(path, std::ios::binary);
    char signature[6] = {};
    in.read(signature, sizeof signature);
    if (!in || std::memcmp(signature, "GIF", 3) != 0)
        return false;
    screen.width = readLittleEndian16(in);
    screen.height = readLittleEndian16(in);
    int packed = in.get();
    in.ignore(2); // background colour, aspect ratio
    if (packed & 0x80)
        in.ignore(3 << ((packed & 7) + 1));
    for (int block = in.get(); in; block = in.get()) {
        if (block == 0x2C) {
            in.ignore(4); // left, top
            frame.width = readLittleEndian16(in);
            frame.height = readLittleEndian16(in);
            return bool(in);
        }
        if (block != 0x21)
            return false;
        in.ignore(1); // the extension's label
        if (!skipGifSubBlocks(in))
            return false;
    }
    return false;
}

std::string sizeProblem(const ImageSize& size) {
    if (size.width > 0 && size.height > 0 && size.width <= maxSide && size.height <= maxSide &&
        size.width * size.height <= maxPixels)
        return {};
    return std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels, more than " +
           std::to_string(maxSide) + " a side";
}

} // namespace

std::string imageSizeProblem(FREE_IMAGE_FORMAT format, const std::string& path, ImageSize& size) {
    if (format == FIF_GIF) {
        ImageSize screen;
        if (!readGifImageSize(path, screen, size))
            return "cannot be decoded";
        std::string screenProblem = sizeProblem(screen);
        return screenProblem.empty() ? sizeProblem(size) : screenProblem;
    }
    if (!FreeImage_FIFSupportsNoPixels(format))
        return std::string("its size cannot be read before decoding (") + FreeImage_GetFormatFromFIF(format) + ")";
    FIBITMAP* header = FreeImage_Load(format, path.c_str(), FIF_LOAD_NOPIXELS);
    if (!header)
        return "cannot be decoded";
    size.width = FreeImage_GetWidth(header);
    size.height = FreeImage_GetHeight(header);
    FreeImage_Unload(header);
    return sizeProblem(size);
}

