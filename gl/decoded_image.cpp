#include "gl/decoded_image.h"
#include "gl/image_header.h"

#include "platform/regular_file.h"
#include "platform/shared_budget.h"

#include <FreeImage.h>
#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Ours are under 1 MB each.
constexpr std::uintmax_t maxImageFileBytes = 64 << 20;

bool isGreyscale(FIBITMAP* bitmap) {
    return FreeImage_GetColorType(bitmap) == FIC_MINISBLACK;
}

// Brings any bitmap FreeImage can read to 8-bit grey, 24-bit or 32-bit; the caller unloads the
// original when a new bitmap is returned.
FIBITMAP* toUploadableBitmap(FIBITMAP* bitmap) {
    unsigned bpp = FreeImage_GetBPP(bitmap);
    FREE_IMAGE_TYPE type = FreeImage_GetImageType(bitmap);
    if (type == FIT_BITMAP) {
        if (bpp == 24 || bpp == 32 || (bpp == 8 && isGreyscale(bitmap)))
            return bitmap;
        if (FreeImage_IsTransparent(bitmap))
            return FreeImage_ConvertTo32Bits(bitmap);
        return FreeImage_ConvertTo24Bits(bitmap);
    }
    if (type == FIT_RGBA16 || type == FIT_RGBAF)
        return FreeImage_ConvertTo32Bits(bitmap);
    if (FIBITMAP* converted = FreeImage_ConvertTo24Bits(bitmap))
        return converted;
    return FreeImage_ConvertToStandardType(bitmap, TRUE);
}

// The file's format, from its first bytes or else its name; a path that is no regular file is
// never opened (a pipe would wait for a writer), only named.
FREE_IMAGE_FORMAT formatOf(const std::string& path, bool openable, std::string& consoleText) {
    FREE_IMAGE_FORMAT format = openable ? FreeImage_GetFileType(path.c_str(), 0) : FIF_UNKNOWN;
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(path.c_str());
    if (format == FIF_UNKNOWN)
        consoleText += "fif still unknown ";
    return format;
}

// Why the file at `path` cannot be decoded, found without decoding it; empty when it can, with
// its format and size.
std::string problemBeforeDecoding(const std::string& path, FREE_IMAGE_FORMAT& format, ImageSize& size,
                                  std::string& consoleText) {
    FileCheck check = checkRegularFile(path, maxImageFileBytes);
    format = formatOf(path, check.problem.empty(), consoleText);
    if (!check.problem.empty())
        return check.problem;
    if (format == FIF_UNKNOWN)
        return "unknown image format";
    if (!FreeImage_FIFSupportsReading(format))
        return "its format cannot be read";
    return imageSizeProblem(format, path, size);
}

FIBITMAP* loadBitmap(const std::string& path, FREE_IMAGE_FORMAT format, DecodedImage& image) {
    FIBITMAP* bitmap = FreeImage_Load(format, path.c_str(), 0);
    if (!bitmap) {
        image.consoleText += "failed";
        image.problem = "cannot be decoded";
        return nullptr;
    }
    image.consoleText += readingLine(path, int(format));
    return bitmap;
}

// Level 0 packed without row padding: grey stays one byte; colour becomes blue, green, red and
// one unused byte, which the driver takes in half the time it needs to repack 3-byte pixels. A
// 32-bit image keeps its colours as the game has always shown them, the library's byte order
// read as red, green, blue.
void packLevelZero(FIBITMAP* bitmap, const MipLevel& level, int channels, unsigned char* out) {
    unsigned bytesPerPixel = FreeImage_GetBPP(bitmap) / 8;
    bool swapped = bytesPerPixel == 4;
    for (int y = 0; y < level.height; ++y) {
        const BYTE* row = FreeImage_GetScanLine(bitmap, y);
        if (channels == 1) {
            std::memcpy(out, row, std::size_t(level.width));
            out += level.width;
            continue;
        }
        for (int x = 0; x < level.width; ++x, row += bytesPerPixel, out += 4) {
            out[0] = swapped ? row[2] : row[0];
            out[1] = row[1];
            out[2] = swapped ? row[0] : row[2];
            out[3] = 255;
        }
    }
}

void makeLevels(FIBITMAP* bitmap, DecodedImage& image) {
    image.channels = FreeImage_GetBPP(bitmap) == 8 ? 1 : 4;
    image.levels = mipLevelsOf(int(FreeImage_GetWidth(bitmap)), int(FreeImage_GetHeight(bitmap)), image.channels);
    image.pixels.resize(mipChainSize(image.levels));
    packLevelZero(bitmap, image.levels[0], image.channels, image.pixels.data());
    fillMipLevels(image.pixels.data(), image.levels, image.channels);
}

} // namespace

std::string readingLine(const std::string& path, int format) {
    return "fif bestimmen succeeded for " + path + "   & fif= " + std::to_string(format) + "\n";
}

// The finest levels beyond `largestSide` go, the coarsest always stays. The pixels move to a
// block of their own size, so the left-out levels do not wait in memory for the upload.
void keepLevelsUpTo(DecodedImage& image, int largestSide) {
    std::size_t first = 0;
    while (first + 1 < image.levels.size() &&
           std::max(image.levels[first].width, image.levels[first].height) > largestSide)
        ++first;
    if (first == 0)
        return;
    std::size_t start = image.levels[first].offset;
    image.levels.erase(image.levels.begin(), image.levels.begin() + std::ptrdiff_t(first));
    for (MipLevel& level : image.levels)
        level.offset -= start;
    image.pixels =
        std::vector<unsigned char>(image.pixels.begin() + std::ptrdiff_t(start), image.pixels.end());
}

DecodedImage decodeImage(const std::string& path, int largestSide, SharedBudget* pixelsAtOnce) {
    DecodedImage image;
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    ImageSize size;
    image.problem = problemBeforeDecoding(path, format, size, image.consoleText);
    if (!image.problem.empty()) {
        image.consoleText += "failed";
        return image;
    }
    std::optional<SharedBudget::Share> pixels;
    if (pixelsAtOnce)
        pixels.emplace(*pixelsAtOnce, std::size_t(size.width * size.height));
    FIBITMAP* bitmap = loadBitmap(path, format, image);
    if (!bitmap)
        return image;
    FIBITMAP* uploadable = toUploadableBitmap(bitmap);
    if (uploadable) {
        makeLevels(uploadable, image);
        if (largestSide > 0)
            keepLevelsUpTo(image, largestSide);
        if (uploadable != bitmap)
            FreeImage_Unload(uploadable);
    } else {
        image.problem = "its pixels cannot be converted";
    }
    FreeImage_Unload(bitmap);
    return image;
}
