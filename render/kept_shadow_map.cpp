#include "render/kept_shadow_map.h"
#include "render/shadow_pass.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Texels added on every side of a caster's bounds: rasterization, lines in wireframe and rounding
// of the bounds themselves stay within them.
constexpr int spareTexels = 2;

const PixelRect wholeMap{0, 0, shadowMapSize, shadowMapSize};

bool sameSetting(const ShadowMapSource& a, const ShadowMapSource& b) {
    return a.level == b.level && a.lightPos == b.lightPos && a.toLight == b.toLight && a.up == b.up &&
           a.wireframe == b.wireframe && a.cullFace == b.cullFace;
}

int texelAt(float clip) {
    return int(std::floor((clip * 0.5f + 0.5f) * float(shadowMapSize)));
}

// The texels a caster at `pose` may touch; none when it reaches behind the light, where its
// outline on the map is unbounded.
std::optional<PixelRect> texelsTouched(tovu::scene::SceneObject* caster, const glm::mat4& pose,
                                       const glm::mat4& lightProjView) {
    const auto& positions = static_cast<tovu::scene::LoadedObject*>(caster)->positions;
    if (positions.empty())
        return std::nullopt;
    Box local = boundsOf(positions);
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (int i = 0; i < 8; ++i) {
        glm::vec4 clip = lightProjView * pose * glm::vec4(cornerOf(local, i), 1.0f);
        if (!(clip.w > 1e-6f))
            return std::nullopt;
        glm::vec2 at = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
    }
    PixelRect texels{texelAt(lo.x) - spareTexels, texelAt(lo.y) - spareTexels, texelAt(hi.x) + 1 + spareTexels,
                     texelAt(hi.y) + 1 + spareTexels};
    return overlapOf(texels, wholeMap);
}

using Caster = std::pair<tovu::scene::SceneObject*, glm::mat4>;

const Caster* findCaster(const std::vector<Caster>& casters, tovu::scene::SceneObject* object) {
    auto found = std::find_if(casters.begin(), casters.end(), [object](const Caster& c) { return c.first == object; });
    return found == casters.end() ? nullptr : &*found;
}

// Adds to `changed` where each caster of `from` stands that `other` lacks or holds at another
// pose; false where that is unbounded.
bool addChangedCasters(const std::vector<Caster>& from, const std::vector<Caster>& other,
                       const glm::mat4& lightProjView, PixelRect& changed) {
    for (const Caster& caster : from) {
        const Caster* there = findCaster(other, caster.first);
        if (there && there->second == caster.second)
            continue;
        std::optional<PixelRect> touched = texelsTouched(caster.first, caster.second, lightProjView);
        if (!touched)
            return false;
        changed = boundsOf(changed, *touched);
    }
    return true;
}

} // namespace

bool operator==(const ShadowMapSource& a, const ShadowMapSource& b) {
    return sameSetting(a, b) && a.casters == b.casters;
}

PixelRect changedTexels(const ShadowMapSource& was, const ShadowMapSource& now) {
    if (!sameSetting(was, now))
        return wholeMap;
    glm::mat4 lightProjView = lightProjectionView(now.lightPos, now.toLight, now.up);
    PixelRect changed;
    if (!addChangedCasters(was.casters, now.casters, lightProjView, changed) ||
        !addChangedCasters(now.casters, was.casters, lightProjView, changed))
        return wholeMap;
    return changed;
}

PixelRect castersTexelsOf(const ShadowMapSource& source) {
    glm::mat4 lightProjView = lightProjectionView(source.lightPos, source.toLight, source.up);
    PixelRect touched;
    for (const Caster& caster : source.casters) {
        std::optional<PixelRect> texels = texelsTouched(caster.first, caster.second, lightProjView);
        if (!texels)
            return wholeMap;
        touched = boundsOf(touched, *texels);
    }
    // A bilinear tap reads the texel beside the one it falls in.
    return touched.empty() ? touched
                           : overlapOf({touched.x0 - 1, touched.y0 - 1, touched.x1 + 1, touched.y1 + 1}, wholeMap);
}

PixelRect KeptShadowMap::texelsToRedraw(const ShadowMapSource& source, bool always) {
    PixelRect texels = always || !drawn ? wholeMap : changedTexels(drawnFrom, source);
    if (!texels.empty())
        castersTexels = castersTexelsOf(source);
    drawnFrom = source;
    drawn = true;
    return texels;
}
