/*
 * Converts floating-point pictures to 8-bit FreeImage bitmaps and saves them. Both writers build
 * the bitmap with the same helper, save it, release it and report success as a bool. The plain
 * writer chooses its format from the file name, while the alpha writer uses PNG whatever the name
 * says.
 */
#include "assetgen/image_writer.h"

#include <FreeImage.h>
#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

// JPEG quality 90 without chroma subsampling keeps small writing sharp.
constexpr int jpegFlags = 90 | JPEG_SUBSAMPLING_444;

BYTE toByte(float value) {
    // Clamps first, because a value outside the range would wrap round in a byte. The scale is
    // linear, with no gamma curve: 0.5 becomes 128.
    return BYTE(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

bool endsWith(const std::string& text, const std::string& ending) {
    // The length check must come first, since the unsigned subtraction would wrap for a text
    // shorter than the ending.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

FREE_IMAGE_FORMAT formatFor(const std::string& path) {
    // Matching is case-sensitive, so ".JPG" or ".jpeg" ends up as FIF_UNKNOWN.
    if (endsWith(path, ".jpg"))
        return FIF_JPEG;
    if (endsWith(path, ".png"))
        return FIF_PNG;
    if (endsWith(path, ".bmp"))
        return FIF_BMP;
    return FIF_UNKNOWN;
}

// The image as a FreeImage bitmap, top row first; 24 bits, or 32 with the alpha field.
FIBITMAP* bitmapOf(const Image& image, const Field* alpha) {
    const int bytesPerPixel = alpha ? 4 : 3;
    FIBITMAP* bitmap = FreeImage_Allocate(image.width, image.height, bytesPerPixel * 8);
    if (!bitmap)
        return nullptr;
    for (int y = 0; y < image.height; ++y) {
        // FreeImage counts scan lines from the bottom, so picture row 0 goes into the highest one.
        BYTE* row = FreeImage_GetScanLine(bitmap, image.height - 1 - y);
        for (int x = 0; x < image.width; ++x) {
            const glm::vec3& p = image.at(x, y);
            BYTE* pixel = row + x * bytesPerPixel;
            // The byte order within a pixel depends on the platform, so channels go through
            // FreeImage's index constants.
            pixel[FI_RGBA_RED] = toByte(p.r);
            pixel[FI_RGBA_GREEN] = toByte(p.g);
            pixel[FI_RGBA_BLUE] = toByte(p.b);
            if (alpha)
                pixel[FI_RGBA_ALPHA] = toByte(alpha->at(x, y));
        }
    }
    // The caller owns the bitmap and must unload it.
    return bitmap;
}

} // namespace

bool writeImage(const std::string& path, const Image& image) {
    FREE_IMAGE_FORMAT format = formatFor(path);
    // Checked before anything is allocated, so an unsupported name leaves nothing to release.
    if (format == FIF_UNKNOWN) {
        std::cerr << path << ": no image format for this name\n";
        return false;
    }
    FIBITMAP* bitmap = bitmapOf(image, nullptr);
    if (!bitmap)
        return false;
    int flags = format == FIF_JPEG ? jpegFlags : 0;
    bool saved = FreeImage_Save(format, bitmap, path.c_str(), flags);
    // Unloading before the result is tested frees the bitmap on failure too.
    FreeImage_Unload(bitmap);
    if (!saved)
        std::cerr << "cannot write " << path << "\n";
    return saved;
}

bool writeImageWithAlpha(const std::string& path, const Image& image, const Field& alpha) {
    // `alpha` is read at every pixel position of `image`, so it must be at least as large and
    // share its row width.
    FIBITMAP* bitmap = bitmapOf(image, &alpha);
    if (!bitmap)
        return false;
    bool saved = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
    FreeImage_Unload(bitmap);
    if (!saved)
        std::cerr << "cannot write " << path << "\n";
    return saved;
}
