#include "gl/texture.h"
#include "gl/compressed_chain.h"
#include "gl/gl.h"

#include <iostream>

namespace {

void uploadLevels(const DecodedImage& image) {
    GLenum pixelFormat = image.channels == 1 ? GL_LUMINANCE : GL_BGRA;
    GLenum internalFormat = image.channels == 1 ? GL_LUMINANCE8 : GL_RGB8;
    // Levels are packed without row padding; later code may have changed the unpack alignment.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage for the whole chain at once: made level by level with glTexImage2D, the driver's
    // copies of the game's textures took 110 MB at the process's peak instead of 63 MB.
    const MipLevel& base = image.levels.front();
    glTexStorage2D(GL_TEXTURE_2D, GLsizei(image.levels.size()), internalFormat, base.width, base.height);
    for (std::size_t level = 0; level < image.levels.size(); ++level) {
        const MipLevel& mip = image.levels[level];
        glTexSubImage2D(GL_TEXTURE_2D, GLint(level), 0, 0, mip.width, mip.height, pixelFormat, GL_UNSIGNED_BYTE,
                        image.levelPixels(level));
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
}

// A chain compressed ahead of time goes to the driver as it is: no decoding, no repacking.
void uploadCompressedLevels(const DecodedImage& image) {
    const MipLevel& base = image.levels.front();
    glTexStorage2D(GL_TEXTURE_2D, GLsizei(image.levels.size()), image.compressedFormat, base.width, base.height);
    for (std::size_t level = 0; level < image.levels.size(); ++level) {
        const MipLevel& mip = image.levels[level];
        glCompressedTexSubImage2D(GL_TEXTURE_2D, GLint(level), 0, 0, mip.width, mip.height, image.compressedFormat,
                                  GLsizei(mip.size), image.levelPixels(level));
    }
}

} // namespace

Texture::Texture(const std::string& path) : Texture(readTextureImage(path)) {}

Texture::Texture(const DecodedImage& image) {
    consoleText = image.consoleText;
    std::cout << consoleText << std::flush;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    if (!image.levels.empty()) {
        if (image.compressedFormat)
            uploadCompressedLevels(image);
        else
            uploadLevels(image);
        width = image.levels.front().width;
        height = image.levels.front().height;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
}

Texture::~Texture() {
    glDeleteTextures(1, &handle);
}

void Texture::bind(int unit, bool nearestMagnification) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearestMagnification ? GL_NEAREST : GL_LINEAR);
}
