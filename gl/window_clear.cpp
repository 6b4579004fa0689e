/*
 * Clears whichever framebuffer is bound, so unbind an off-screen target first.
 */
#include "gl/window_clear.h"
#include "gl/gl.h"

void clearWindow() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}
