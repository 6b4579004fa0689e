#pragma once
// Where on the window a spot light can reach a flat surface. Beyond its cone the lit program
// leaves the ambient term alone, which a cheaper program draws the same to the bit.
#include <glm/glm.hpp>

#include "render/screen_cover.h"

struct FrameView;

// The pixels of the window where the cone of half-angle `halfAngleDegrees` from `lightPos` along
// `axis` may reach a part of the slab `surface`, its thinnest side across the cone; the whole
// window where that cannot be bounded (the light within the slab, a ray of the cone running
// along it or away from it, a point of it behind the eye).
PixelRect spotLightPatch(const FrameView& view, const Box& surface, glm::vec3 lightPos, glm::vec3 axis,
                         float halfAngleDegrees);
// The pixels of the window where a part of the slab `surface` may read, through the light's map
// (light space to clip space by `lightProjView`, `mapSize` texels a side), a texel of `texels`;
// empty for no texels, the whole window where that cannot be bounded.
PixelRect shadowablePatch(const FrameView& view, const Box& surface, glm::vec3 lightPos,
                          const glm::mat4& lightProjView, const PixelRect& texels, int mapSize);
