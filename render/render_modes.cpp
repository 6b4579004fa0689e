#include "render/render_modes.h"
#include "platform/platform.h"
#include "render/frame.h"
#include "gl/gl.h"
#include "gl/texture.h"

namespace {

// No edge detection: a key held across steps toggles again at every step.
void setPolygonMode(GLenum mode) {
    glPolygonMode(GL_FRONT, mode);
    glPolygonMode(GL_BACK, mode);
}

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
    nearestMipmapping = !showMipmapMode;
}

} // namespace

void handleRenderModeKeys() {
    if (keyPressed(GLFW_KEY_F1))
        toggleHelp();
    if (keyPressed(GLFW_KEY_F2))
        toggleFrameRate();
    if (keyPressed(GLFW_KEY_F3))
        toggleWireframe();
    if (keyPressed(GLFW_KEY_F4))
        toggleSampling();
    if (keyPressed(GLFW_KEY_F5))
        toggleMipmapLine();
    if (keyPressed(GLFW_KEY_F9))
        blendWholeFrame = !blendWholeFrame;
}
