#include "render/kept_shadow_map.h"

bool operator==(const ShadowMapSource& a, const ShadowMapSource& b) {
    return a.level == b.level && a.lightPos == b.lightPos && a.toLight == b.toLight && a.up == b.up &&
           a.casters == b.casters && a.wireframe == b.wireframe && a.cullFace == b.cullFace;
}

bool KeptShadowMap::needsRedraw(const ShadowMapSource& source, bool always) {
    if (!always && drawn && drawnFrom == source)
        return false;
    drawnFrom = source;
    drawn = true;
    return true;
}
