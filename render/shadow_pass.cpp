#include "render/shadow_pass.h"
#include "gl/gl.h"
#include "gl/render_target.h"
#include "gl/shader_program.h"
#include "gl/texture.h"
#include "gl/uniforms.h"
#include "render/frame_view.h"
#include "render/scissor_clip.h"
#include "render/solid_box_cover.h"
#include "render/spot_light_patch.h"
#include "scene/level.h"

#include <glm/gtc/matrix_transform.hpp>

using tovu::scene::SceneObject;

namespace {

constexpr float polygonOffsetFactor = 4.0f;
constexpr float polygonOffsetUnits = 2.0f;
// Full opening angles of the cone in degrees; normals6.frag explains how they are read.
constexpr float outerCone = 60.0f;
constexpr float innerCone = 20.0f;

// Clip space [-1, 1] to shadow-map texture space [0, 1] on x, y and depth.
const glm::mat4 biasMatrix(0.5f, 0.0f, 0.0f, 0.0f, //
                           0.0f, 0.5f, 0.0f, 0.0f, //
                           0.0f, 0.0f, 0.5f, 0.0f, //
                           0.5f, 0.5f, 0.5f, 1.0f);

glm::mat4 modelMatrixOf(SceneObject* object) {
    return static_cast<tovu::scene::LoadedObject*>(object)->getModelMatrix();
}

void drawDepth(const ShaderProgram& depthProgram, SceneObject* object, const glm::mat4& lightProjView) {
    setUniform(depthProgram, "depthMVP", lightProjView * modelMatrixOf(object));
    object->draw();
}

// The lit surface itself is left out: a wall or floor slab is convex, so no part of it stands
// between the light and another part of its lit face, and drawing it filled the whole map for
// nothing (about a fortieth of a spot-lit frame).
void renderShadowMap(const ShaderProgram& depthProgram, const std::vector<SceneObject*>& casters,
                     const glm::mat4& lightProjView) {
    depthProgram.use();
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(polygonOffsetFactor, polygonOffsetUnits);
    for (SceneObject* caster : casters)
        drawDepth(depthProgram, caster, lightProjView);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void setSurfaceUniforms(const ShaderProgram& program, const FrameView& view, const glm::mat4& model) {
    program.use();
    setUniform(program, "modelMatrix", model);
    setUniform(program, "viewMatrix", view.view);
    setUniform(program, "projectionMatrix", view.projection);
    setUniform(program, "colorTexture", 0);
}

// Within the pixels the cone may reach, the lit program, set up by the caller; round them, the
// ambient one.
void setLightUniforms(const ShaderProgram& program, glm::vec3 lightPos, glm::vec3 toLight) {
    setUniform(program, "LightSpacePos", lightPos);
    setUniform(program, "lightDirection", -toLight);
    setUniform(program, "outercone", outerCone);
    setUniform(program, "innercone", innerCone);
}

// Within the pixels the cone may reach, the lit program, set up by the caller, where a shadow
// may fall and the one without the shadow tap elsewhere; round them, the ambient one.
void drawWithinCone(const FrameView& view, ScissorClip& scissor, const ShaderProgram& lit,
                    LoadedObject* object, glm::vec3 lightPos, glm::vec3 toLight,
                    const glm::mat4& lightProjView, const PixelRect& shadowTexels, const PixelRect& leftOut) {
    const PixelRect window{0, 0, view.width, view.height};
    const ShaderProgram* ambient = view.level->spotAmbientProgram;
    const ShaderProgram* unshadowed = view.level->spotUnshadowedProgram;
    Box bounds = worldBounds(*object);
    PixelRect patch = ambient ? spotLightPatch(view, bounds, lightPos, -toLight, outerCone * 0.5f) : window;
    PixelRect shadowed =
        unshadowed ? shadowablePatch(view, bounds, lightPos, lightProjView, shadowTexels, shadowMapSize) : window;
    bool wholeWindow = patch == window;
    bool shadowEverywhere = shadowed == window;
    if (!wholeWindow)
        setSurfaceUniforms(*ambient, view, object->getModelMatrix());
    if (!shadowEverywhere) {
        setSurfaceUniforms(*unshadowed, view, object->getModelMatrix());
        setLightUniforms(*unshadowed, lightPos, toLight);
        setUniform(*unshadowed, "visibility", 1.0f);
    }
    auto draw = [object] { object->draw(); };
    scissor.drawAround(leftOut, view.width, view.height, [&] {
        if (!wholeWindow) {
            ambient->use();
            scissor.drawAround(patch, view.width, view.height, draw);
        }
        scissor.drawWithin(patch, view.width, view.height, [&] {
            if (!shadowEverywhere) {
                unshadowed->use();
                scissor.drawAround(shadowed, view.width, view.height, draw);
            }
            lit.use();
            scissor.drawWithin(shadowed, view.width, view.height, draw);
        });
    });
}

void drawLit(const FrameView& view, ScissorClip& scissor, RenderTarget& shadowMap, SceneObject* target,
             glm::vec3 lightPos, glm::vec3 toLight, const glm::mat4& lightProjView,
             const PixelRect& shadowTexels, const PixelRect& leftOut) {
    LoadedObject* object = static_cast<tovu::scene::LoadedObject*>(target);
    glm::mat4 model = modelMatrixOf(target);
    const ShaderProgram& program = *view.level->normals6Program;
    setSurfaceUniforms(program, view, model);
    setLightUniforms(program, lightPos, toLight);
    setUniform(program, "DepthBiasMVP", biasMatrix * lightProjView * model);
    setUniform(program, "gLightWVP", lightProjView * model);

    if (Texture* texture = object->getTexture())
        texture->bind(0, view.toggles.nearestSampling);
    shadowMap.bindTexture(GL_TEXTURE1);
    setUniform(program, "shadowMap", 1);
    drawWithinCone(view, scissor, program, object, lightPos, toLight, lightProjView, shadowTexels, leftOut);
}

// True where every corner of the box lies beyond one plane of the clip volume.
bool outsideClipVolume(const Box& box, const glm::mat4& projectionView) {
    glm::vec4 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = projectionView * glm::vec4(cornerOf(box, i), 1.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            bool allBeyond = true;
            for (const glm::vec4& c : corners)
                allBeyond = allBeyond && side * c[axis] > c.w;
            if (allBeyond)
                return true;
        }
    return false;
}

} // namespace

glm::mat4 lightProjectionView(glm::vec3 lightPos, glm::vec3 toLight, glm::vec3 up) {
    glm::mat4 projection = glm::perspective(glm::radians(45.0f), 1.0f, 0.1f, 100.0f);
    glm::mat4 view = glm::lookAt(lightPos, lightPos - toLight, up);
    return projection * view;
}

std::vector<SceneObject*> castersInLightView(const std::vector<SceneObject*>& casters, glm::vec3 lightPos,
                                             glm::vec3 toLight, glm::vec3 up) {
    glm::mat4 lightProjView = lightProjectionView(lightPos, toLight, up);
    std::vector<SceneObject*> seen;
    for (SceneObject* caster : casters) {
        Box bounds = worldBounds(*static_cast<tovu::scene::LoadedObject*>(caster));
        bool known = !(bounds.lo == bounds.hi);
        if (!known || !outsideClipVolume(bounds, lightProjView))
            seen.push_back(caster);
    }
    return seen;
}

void drawShadowMap(const FrameView& view, RenderTarget& shadowMap, glm::vec3 lightPos, glm::vec3 toLight,
                   glm::vec3 up, const std::vector<SceneObject*>& casters, const PixelRect& texels) {
    if (texels.empty())
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    shadowMap.bind();
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    bool part = !(texels == PixelRect{0, 0, shadowMapSize, shadowMapSize});
    if (part) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(texels.x0, texels.y0, texels.x1 - texels.x0, texels.y1 - texels.y0);
    }
    shadowMap.clear();
    renderShadowMap(*view.level->depthProgram, casters, lightProjectionView(lightPos, toLight, up));
    if (part)
        glDisable(GL_SCISSOR_TEST);
    shadowMap.unbind();
}

// The same state whether the map was drawn just before or kept from an earlier frame.
void drawSpotLit(const FrameView& view, ScissorClip& scissor, RenderTarget& shadowMap, SceneObject* target,
                 glm::vec3 lightPos, glm::vec3 toLight, glm::vec3 up, const PixelRect& leftOut,
                 const PixelRect& shadowTexels) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glViewport(0, 0, view.width, view.height);
    drawLit(view, scissor, shadowMap, target, lightPos, toLight, lightProjectionView(lightPos, toLight, up),
            shadowTexels, leftOut);
}

void spotLightPass(const FrameView& view, ScissorClip& scissor, RenderTarget& shadowMap, SceneObject* target,
                   glm::vec3 lightPos, glm::vec3 toLight, glm::vec3 up, std::vector<SceneObject*> casters,
                   const PixelRect& leftOut) {
    drawShadowMap(view, shadowMap, lightPos, toLight, up, casters, {0, 0, shadowMapSize, shadowMapSize});
    drawSpotLit(view, scissor, shadowMap, target, lightPos, toLight, up, leftOut);
}
