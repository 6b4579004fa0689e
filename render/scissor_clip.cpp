#include "render/scissor_clip.h"
#include "gl/gl.h"

void ScissorClip::drawAround(const PixelRect& hole, int width, int height,
                             const std::function<void()>& draw) {
    if (hole.empty()) {
        draw();
        return;
    }
    for (const PixelRect& rect : rectsAround(hole, width, height))
        drawWithin(rect, width, height, draw);
}

void ScissorClip::drawWithin(const PixelRect& clip, int width, int height,
                             const std::function<void()>& draw) {
    const PixelRect window{0, 0, width, height};
    PixelRect outer = clipping ? current : window;
    PixelRect inner = overlapOf(overlapOf(clip, outer), window);
    if (inner.empty())
        return;
    if (!clipping && inner == window) {
        draw();
        return;
    }
    bool wasClipping = clipping;
    PixelRect was = current;
    glEnable(GL_SCISSOR_TEST);
    glScissor(inner.x0, inner.y0, inner.x1 - inner.x0, inner.y1 - inner.y0);
    clipping = true;
    current = inner;
    draw();
    clipping = wasClipping;
    current = was;
    if (wasClipping)
        glScissor(was.x0, was.y0, was.x1 - was.x0, was.y1 - was.y0);
    else
        glDisable(GL_SCISSOR_TEST);
}
