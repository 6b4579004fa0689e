/*
 * Applies the mode keys that went down in this step to the render toggles. Help and frame rate
 * exclude each other: turning one on turns the other off, while turning one off leaves the other
 * alone.
 */
#include "game/render_modes.h"

namespace {

void toggleHelp(RenderToggles& t) {
    t.showHelp = !t.showHelp;
    if (t.showHelp)
        t.showFrameRate = false;
}

void toggleFrameRate(RenderToggles& t) {
    t.showFrameRate = !t.showFrameRate;
    if (t.showFrameRate)
        t.showHelp = false;
}

void toggleSampling(RenderToggles& t) {
    t.showSamplingMode = !t.showSamplingMode;
    t.nearestSampling = !t.nearestSampling;
}

void toggleMipmapLine(RenderToggles& t) {
    // The line is on exactly while the "Nearest" reading is off.
    t.showMipmapMode = !t.showMipmapMode;
    // Derived from the line's flag, not flipped by itself, so the two are opposite after each
    // press whatever they were before.
    t.nearestMipmapping = !t.showMipmapMode;
}

} // namespace

void applyRenderModeKeys(RenderToggles& toggles, const std::array<bool, modeKeyCount>& wentDown) {
    if (wentDown[helpKey])
        toggleHelp(toggles);
    // Handled after help, so if both keys go down in one step the frame rate ends up shown.
    if (wentDown[frameRateKey])
        toggleFrameRate(toggles);
    if (wentDown[wireframeKey])
        toggles.wireframe = !toggles.wireframe;
    if (wentDown[samplingKey])
        toggleSampling(toggles);
    if (wentDown[mipmapKey])
        toggleMipmapLine(toggles);
    if (wentDown[blendKey])
        toggles.blendWholeFrame = !toggles.blendWholeFrame;
}
