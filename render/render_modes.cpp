/*
 * Turns key presses into changes of the global render flags, which the frame drawing reads
 * afterwards; only the wireframe key also changes OpenGL state at once.
 */
#include "render/render_modes.h"
#include "platform/key_presses.h"
#include "platform/platform.h"
#include "render/frame.h"
#include "gl/gl.h"
#include "gl/texture.h"

namespace {

void setPolygonMode(GLenum mode) {
    glPolygonMode(GL_FRONT, mode);
    glPolygonMode(GL_BACK, mode);
}

// Help and frame rate exclude each other: turning one on turns the other off, while turning one
// off leaves the other alone.
void toggleHelp() {
    if (showHelp) {
        showHelp = false;
    } else {
        showHelp = true;
        showFrameRate = false;
    }
}

void toggleFrameRate() {
    if (showFrameRate) {
        showFrameRate = false;
    } else {
        showFrameRate = true;
        showHelp = false;
    }
}

// The mode set here lasts until the next press, apart from the wireframe text line, which switches
// to fill and back.
void toggleWireframe() {
    wireframe = !wireframe;
    setPolygonMode(wireframe ? GL_LINE : GL_FILL);
}

void toggleSampling() {
    showSamplingMode = !showSamplingMode;
    nearestSampling = !nearestSampling;
}

void toggleMipmapLine() {
    // The line is on exactly while the "Nearest" reading is off.
    showMipmapMode = !showMipmapMode;
    // So while the line is shown its text is the "Bilinear" one.
    nearestMipmapping = !showMipmapMode;
}

} // namespace

// Each press toggles once, in the step its key goes down.
void handleRenderModeKeys() {
    if (keyWentDown(GLFW_KEY_F1))
        toggleHelp();
    if (keyWentDown(GLFW_KEY_F2))
        toggleFrameRate();
    if (keyWentDown(GLFW_KEY_F3))
        toggleWireframe();
    if (keyWentDown(GLFW_KEY_F4))
        toggleSampling();
    if (keyWentDown(GLFW_KEY_F5))
        toggleMipmapLine();
    if (keyWentDown(GLFW_KEY_F9))
        blendWholeFrame = !blendWholeFrame;
}
