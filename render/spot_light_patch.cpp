#include "render/spot_light_patch.h"
#include "render/frame_view.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Rays round the cone's rim. With a degree more than the cone, the polygon they span holds the
// cone's round rim: tan(31) cos(pi / 32) is above tan(30).
constexpr int rimRays = 32;
constexpr float rimWidening = 1.0f;

int thinnestAxis(const Box& box) {
    glm::vec3 size = box.hi - box.lo;
    return size.x <= size.y && size.x <= size.z ? 0 : (size.y <= size.z ? 1 : 2);
}

std::vector<glm::vec3> rimDirections(glm::vec3 axis, float halfAngleDegrees) {
    glm::vec3 a = glm::normalize(axis);
    glm::vec3 helper = std::abs(a.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 u = glm::normalize(glm::cross(a, helper)), v = glm::cross(a, u);
    float angle = glm::radians(halfAngleDegrees + rimWidening);
    std::vector<glm::vec3> rays;
    for (int i = 0; i < rimRays; ++i) {
        float around = 2.0f * 3.14159265f * float(i) / float(rimRays);
        rays.push_back(std::cos(angle) * a + std::sin(angle) * (std::cos(around) * u + std::sin(around) * v));
    }
    return rays;
}

// Every point of the slab within the convex pyramid of the rays lies on a ray from the light
// between the ray's crossings of the slab's two faces, so within the polygon of the rays'
// crossings; the whole window where a ray misses the slab.
PixelRect patchOfRays(const FrameView& view, const Box& surface, glm::vec3 lightPos, const std::vector<glm::vec3>& rays) {
    const PixelRect window{0, 0, view.width, view.height};
    if (surface.lo == surface.hi) // no bounds known
        return window;
    int k = thinnestAxis(surface);
    float near = surface.lo[k], far = surface.hi[k];
    if (lightPos[k] > far)
        std::swap(near, far);
    else if (!(lightPos[k] < near))
        return window;
    float towards = near > lightPos[k] ? 1.0f : -1.0f;
    glm::mat4 viewProjection = view.projection * view.view;
    std::vector<glm::vec2> outline;
    for (glm::vec3 ray : rays) {
        if (!(ray[k] * towards > 1e-3f))
            return window;
        for (float plane : {near, far}) {
            glm::vec4 clip =
                viewProjection * glm::vec4(lightPos + ray * ((plane - lightPos[k]) / ray[k]), 1.0f);
            if (!(clip.w > 1e-4f))
                return window;
            glm::vec2 ndc = glm::vec2(clip) / clip.w;
            outline.push_back(
                {(ndc.x * 0.5f + 0.5f) * float(view.width), (ndc.y * 0.5f + 0.5f) * float(view.height)});
        }
    }
    return pixelsTouched(outline, view.width, view.height);
}

} // namespace

PixelRect spotLightPatch(const FrameView& view, const Box& surface, glm::vec3 lightPos, glm::vec3 axis,
                         float halfAngleDegrees) {
    return patchOfRays(view, surface, lightPos, rimDirections(axis, halfAngleDegrees));
}

PixelRect shadowablePatch(const FrameView& view, const Box& surface, glm::vec3 lightPos,
                          const glm::mat4& lightProjView, const PixelRect& texels, int mapSize) {
    if (texels.empty())
        return {};
    glm::mat4 toWorld = glm::inverse(lightProjView);
    std::vector<glm::vec3> rays;
    for (int i = 0; i < 4; ++i) {
        float x = float(i & 1 ? texels.x1 : texels.x0) / float(mapSize) * 2.0f - 1.0f;
        float y = float(i & 2 ? texels.y1 : texels.y0) / float(mapSize) * 2.0f - 1.0f;
        glm::vec4 at = toWorld * glm::vec4(x, y, 0.0f, 1.0f);
        rays.push_back(glm::vec3(at) / at.w - lightPos);
    }
    return patchOfRays(view, surface, lightPos, rays);
}
