#include "gl/texture.h"
#include "gl/gl.h"

#include <FreeImage.h>
#include <iostream>

bool nearestSampling = false;

namespace {

// Images larger than this are refused before their pixels are allocated.
constexpr long long maxTexturePixels = 16384LL * 16384LL;
constexpr int maxTextureSide = 16384;

struct PixelLayout {
    GLenum pixelFormat;
    GLint internalFormat;
};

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

PixelLayout layoutFor(unsigned bitsPerPixel) {
    switch (bitsPerPixel) {
    case 32:
        return {GL_RGBA, GL_RGB};
    case 24:
        return {GL_BGR, GL_RGB};
    default:
        return {GL_LUMINANCE, GL_LUMINANCE};
    }
}

bool dimensionsAcceptable(FREE_IMAGE_FORMAT format, const std::string& path) {
    // Read the header alone where the format allows it, so a tiny file claiming a huge
    // picture is refused before anything is allocated.
    if (!FreeImage_FIFSupportsNoPixels(format))
        return true;
    FIBITMAP* header = FreeImage_Load(format, path.c_str(), FIF_LOAD_NOPIXELS);
    if (!header)
        return false;
    long long w = FreeImage_GetWidth(header), h = FreeImage_GetHeight(header);
    FreeImage_Unload(header);
    return w > 0 && h > 0 && w <= maxTextureSide && h <= maxTextureSide && w * h <= maxTexturePixels;
}

FIBITMAP* loadBitmap(const std::string& path) {
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(path.c_str());
    if (format == FIF_UNKNOWN)
        std::cout << "fif still unknown ";

    FIBITMAP* bitmap = nullptr;
    if (format != FIF_UNKNOWN && FreeImage_FIFSupportsReading(format) && dimensionsAcceptable(format, path))
        bitmap = FreeImage_Load(format, path.c_str(), 0);
    if (!bitmap) {
        std::cout << "failed" << std::flush;
        return nullptr;
    }
    std::cout << "fif bestimmen succeeded ";
    std::cout << "for " << path << "   & fif= " << static_cast<int>(format) << std::endl;
    return bitmap;
}

void uploadBitmap(FIBITMAP* bitmap, int& width, int& height) {
    FIBITMAP* uploadable = toUploadableBitmap(bitmap);
    if (!uploadable)
        return;
    width = static_cast<int>(FreeImage_GetWidth(uploadable));
    height = static_cast<int>(FreeImage_GetHeight(uploadable));
    PixelLayout layout = layoutFor(FreeImage_GetBPP(uploadable));

    // The image library keeps rows 4-byte aligned; later code may have changed the unpack alignment.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, layout.internalFormat, width, height, 0, layout.pixelFormat,
                 GL_UNSIGNED_BYTE, FreeImage_GetBits(uploadable));
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    glGenerateMipmap(GL_TEXTURE_2D);

    if (uploadable != bitmap)
        FreeImage_Unload(uploadable);
}

} // namespace

Texture::Texture(const std::string& path) {
    FIBITMAP* bitmap = loadBitmap(path);
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    if (bitmap) {
        uploadBitmap(bitmap, width, height);
        FreeImage_Unload(bitmap);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
}

Texture::~Texture() {
    glDeleteTextures(1, &handle);
}

void Texture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearestSampling ? GL_NEAREST : GL_LINEAR);
}
