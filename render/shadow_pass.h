#pragma once
// One object lit by a room's spot light, with shadows from a fresh shadow map.
#include <glm/glm.hpp>
#include <vector>

#include "render/screen_cover.h"
#include "scene/scene_object.h"

class RenderTarget;
struct FrameView;

// The shadow map's width and height, in texels.
constexpr int shadowMapSize = 1024;

// `leftOut`: a rectangle of the window the target is not drawn in (see render/screen_cover.h).
void spotLightPass(const FrameView& view, RenderTarget& shadowMap, tovu::scene::SceneObject* target,
                   glm::vec3 lightPos, glm::vec3 toLight, glm::vec3 up, std::vector<tovu::scene::SceneObject*> casters,
                   const PixelRect& leftOut = {});
