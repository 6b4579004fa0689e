#pragma once
// One object lit by a room's spot light, with shadows from the light's shadow map.
#include <glm/glm.hpp>
#include <vector>

#include "render/screen_cover.h"
#include "scene/scene_object.h"

class RenderTarget;
class ScissorClip;
struct FrameView;

// The shadow map's width and height, in texels.
constexpr int shadowMapSize = 1024;

// Light space to clip space for a light at `lightPos` looking along -toLight.
glm::mat4 lightProjectionView(glm::vec3 lightPos, glm::vec3 toLight, glm::vec3 up);
// The casters whose bounds reach into the light's view: the others leave its map as it is.
std::vector<tovu::scene::SceneObject*>
castersInLightView(const std::vector<tovu::scene::SceneObject*>& casters, glm::vec3 lightPos,
                   glm::vec3 toLight, glm::vec3 up);
// The light's depth map of the casters, into `shadowMap`, cleared and drawn within `texels` alone
// (texels of the map, counted as window pixels are); the window's framebuffer is bound after.
void drawShadowMap(const FrameView& view, RenderTarget& shadowMap, glm::vec3 lightPos, glm::vec3 toLight,
                   glm::vec3 up, const std::vector<tovu::scene::SceneObject*>& casters, const PixelRect& texels);
// The target lit by the light, shadowed by the map drawn for the same light.
// `leftOut`: a rectangle of the window the target is not drawn in (see render/screen_cover.h),
// under `scissor`.
// `shadowTexels`: the texels of the map the casters stand in; beyond them the shadow test is
// left out, since it passes there.
void drawSpotLit(const FrameView& view, ScissorClip& scissor, RenderTarget& shadowMap,
                 tovu::scene::SceneObject* target, glm::vec3 lightPos, glm::vec3 toLight, glm::vec3 up,
                 const PixelRect& leftOut = {},
                 const PixelRect& shadowTexels = {0, 0, shadowMapSize, shadowMapSize});
// Both, the map drawn afresh.
void spotLightPass(const FrameView& view, ScissorClip& scissor, RenderTarget& shadowMap,
                   tovu::scene::SceneObject* target, glm::vec3 lightPos, glm::vec3 toLight, glm::vec3 up,
                   std::vector<tovu::scene::SceneObject*> casters, const PixelRect& leftOut = {});
