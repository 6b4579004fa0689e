#pragma once
// A spot light's shadow map kept from frame to frame: redrawn only when what it was drawn from
// differs, to the bit, from what the frame would draw it from now, and then only where it can
// differ: where a caster that moved, came or went stood in the map before or stands now.
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "gl/render_target.h"
#include "render/screen_cover.h"
#include "scene/scene_object.h"

struct Level;

// Everything the depth pass reads: the light, each caster and where it stands, and the GL state
// the pass inherits from the frame (wireframe, face culling).
struct ShadowMapSource {
    const Level* level = nullptr;
    glm::vec3 lightPos{0.0f}, toLight{0.0f}, up{0.0f};
    std::vector<std::pair<tovu::scene::SceneObject*, glm::mat4>> casters;
    bool wireframe = false;
    bool cullFace = false;
};

// Exact comparison: a pose that moved by the least bit counts as moved.
bool operator==(const ShadowMapSource& a, const ShadowMapSource& b);

// The texels of the map in which drawn from `now` it may differ from drawn from `was`: the
// union of the light-space bounds, a little enlarged, of every caster that moved, came or went,
// old pose and new. The whole map when the light or the depth pass's state changed, or a caster
// reaches behind the light.
PixelRect changedTexels(const ShadowMapSource& was, const ShadowMapSource& now);
// The texels the casters of `source` may touch; the whole map where that is unbounded.
PixelRect castersTexelsOf(const ShadowMapSource& source);

struct KeptShadowMap {
    RenderTarget target;
    ShadowMapSource drawnFrom;
    // Where the casters stand on the map, with a texel more for the filter's reach: beyond it the
    // map holds its clear depth, and the shadow test passes.
    PixelRect castersTexels;
    bool drawn = false; // never drawn counts as changed

    // The texels of the map that must be drawn again for `source`, empty for none; the map is
    // taken as drawn from it. `always` asks for the whole map.
    PixelRect texelsToRedraw(const ShadowMapSource& source, bool always);
};

// The lit room's two maps, from its wall light and its floor light: one room is lit at a time.
struct SpotLightMaps {
    KeptShadowMap wall, floor;
    bool redrawEveryFrame = false;
    std::uint64_t drawnCount = 0;  // maps drawn, wholly or in part
    std::uint64_t texelsDrawn = 0; // of them, the texels cleared and drawn
};
