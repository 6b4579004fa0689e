#include "gl/render_target.h"
#include "gl/gl.h"

#include <cstdio>


RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    if (this != &other) {
        // Its own names are freed before the new ones overwrite them; the other object's are
        // zeroed below so that its destructor does not delete what now belongs here.
        release();
        framebuffer = other.framebuffer;
        depthTexture = other.depthTexture;
        other.framebuffer = other.depthTexture = 0;
    }
    return *this;
}

bool RenderTarget::init(int width, int height) {
    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    // 16 bits a texel: two 1024 x 1024 maps take 4.2 MB instead of 8.4, and every view of
    // frame_bench --shots came out pixel for pixel the same as with 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);

    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LESS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, depthTexture, 0);
    glDrawBuffer(GL_NONE);

    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Back to the window either way, so a broken shadow map never swallows the frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status == GL_FRAMEBUFFER_COMPLETE)
        return true;
    std::printf("FB error, status: 0x%x\n", status);
    std::fflush(stdout);
    return false;
}

void RenderTarget::bind() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void RenderTarget::unbind() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::clear() {
    // Clears whichever framebuffer is bound, so bind() has to come first.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderTarget::bindTexture(unsigned int unit) {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
}

void RenderTarget::release() {
    if (framebuffer != 0)
        glDeleteFramebuffers(1, &framebuffer);
    if (depthTexture != 0)
        glDeleteTextures(1, &depthTexture);
    framebuffer = depthTexture = 0;
}
