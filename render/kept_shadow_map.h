#pragma once
// A spot light's shadow map kept from frame to frame: redrawn only when what it was drawn from
// differs, to the bit, from what the frame would draw it from now.
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "gl/render_target.h"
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

struct KeptShadowMap {
    RenderTarget target;
    ShadowMapSource drawnFrom;
    bool drawn = false; // never drawn counts as changed

    // Whether the map must be drawn for `source`; if so it is taken as drawn from it.
    bool needsRedraw(const ShadowMapSource& source, bool always);
};

// The lit room's two maps, from its wall light and its floor light: one room is lit at a time.
struct SpotLightMaps {
    KeptShadowMap wall, floor;
    bool redrawEveryFrame = false;
    std::uint64_t drawnCount = 0;
};
