#pragma once
// An off-screen framebuffer whose only attachment is a depth texture: the shadow map.
class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget() { release(); }
    RenderTarget& operator=(RenderTarget&& other) noexcept; // takes over the names; used once at start-up
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool init(int width, int height);
    void bind();
    void unbind();
    void clear();
    void bindTexture(unsigned int unit); // unit is the GL enumerant, e.g. GL_TEXTURE1
    void release();                      // safe to call twice

    unsigned int framebuffer = 0;
    unsigned int depthTexture = 0;
};
