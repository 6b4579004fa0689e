#include "tests/support/texture_readback.h"
#include "gl/gl.h"
#include "gl/texture.h"

std::vector<unsigned char> texelsOf(const Texture& texture) {
    std::vector<unsigned char> texels(static_cast<std::size_t>(texture.width) * texture.height * 3);
    glBindTexture(GL_TEXTURE_2D, texture.handle);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

int levelZeroInternalFormat(const Texture& texture) {
    GLint format = 0;
    glBindTexture(GL_TEXTURE_2D, texture.handle);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    return format;
}
