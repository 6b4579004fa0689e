// The spot-light pass over small objects built here: the cone, a caster's shadow, no acne on
// the lit surface itself, and the GL state the pass leaves behind.
#include "gl/gl.h"
#include "gl/render_target.h"
#include "gl/shader_program.h"
#include "render/frame_view.h"
#include "render/scissor_clip.h"
#include "render/shadow_pass.h"
#include "gl/texture.h"
#include "scene/level.h"
#include "tests/support/gl_context.h"
#include "tests/support/process.h"

#include <FreeImage.h>
#include <cmath>
#include <memory>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

constexpr int width = 800;
constexpr int height = 600;

// A horizontal square of the given half size at height y, facing up, each triangle with
// vertices of its own.
std::unique_ptr<LoadedObject> makeSquare(glm::vec3 centre, float halfSize, ShaderProgram* program) {
    std::vector<glm::vec3> corners = {{-halfSize, 0, -halfSize},
                                      {-halfSize, 0, halfSize},
                                      {halfSize, 0, halfSize},
                                      {halfSize, 0, -halfSize}};
    std::vector<glm::vec2> cornerUvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<unsigned short> indices;
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        indices.push_back((unsigned short)positions.size());
        positions.push_back(corners[std::size_t(corner)]);
        uvs.push_back(cornerUvs[std::size_t(corner)]);
        normals.push_back({0, 1, 0});
    }
    return std::make_unique<LoadedObject>(glm::translate(glm::mat4(1), centre), program, indices, positions, uvs,
                                          normals);
}

std::string writeGreyImage(unsigned char level) {
    std::string path = makeTempDir() + "/grey.png";
    FIBITMAP* bitmap = FreeImage_Allocate(4, 4, 24);
    RGBQUAD colour{level, level, level, 255};
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 4; ++x)
            FreeImage_SetPixelColor(bitmap, x, y, &colour);
    FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
    FreeImage_Unload(bitmap);
    return path;
}

// Room 1's floor light and direction over a floor around the light's aim point.
const glm::vec3 lightAt(8, 4, 4);
const glm::vec3 toLight(0, 1, -1);
const glm::vec3 aimPoint(8, 0, 8); // where the axis meets the floor

// The level holds the two programs the pass draws with, the floor, the caster and its texture.
struct Stage {
    Level level;
    RenderTarget shadowMap;
    FrameView view;
    LoadedObject* floor = nullptr;
    LoadedObject* caster = nullptr;
};

Stage& stage() {
    static Stage* built = [] {
        ensureGlContext(width, height);
        glEnable(GL_DEPTH_TEST);
        Stage* made = new Stage;
        Level& level = made->level;
        level.depthProgram = level.keep(buildTestProgram("Shaders/DepthRTT.vertexshader", "Shaders/DepthRTT.fragmentshader"));
        level.normals6Program =
            level.keep(buildTestProgram("Shaders/normals6.vert", "Shaders/normals6.frag"));
        made->shadowMap.init(shadowMapSize, shadowMapSize);
        testing::internal::CaptureStdout(); // the texture's format line
        Texture* grey = level.keep(std::make_unique<Texture>(writeGreyImage(160)));
        testing::internal::GetCapturedStdout();
        made->floor = level.keep(makeSquare({8, 0, 7}, 4, level.normals6Program));
        made->floor->setTexture(grey);
        // Halfway down the axis, a 0.4 x 0.4 square.
        made->caster = level.keep(makeSquare(lightAt + (aimPoint - lightAt) * 0.5f, 0.2f, level.normals6Program));
        made->view.level = &level;
        made->view.width = width;
        made->view.height = height;
        // Looking straight down on the floor from above the light.
        made->view.view = glm::lookAt(glm::vec3(8, 9, 7.01f), glm::vec3(8, 0, 7), glm::vec3(0, 1, 0));
        made->view.projection = glm::perspective(glm::radians(45.0f), 4.0f / 3.0f, 0.1f, 100.0f);
        return made;
    }();
    return *built;
}

glm::ivec2 toScreen(glm::vec3 world) {
    glm::vec4 clip = stage().view.projection * stage().view.view * glm::vec4(world, 1);
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {int((ndc.x * 0.5f + 0.5f) * width), int((ndc.y * 0.5f + 0.5f) * height)};
}

std::vector<unsigned char> litFloor(std::vector<tovu::scene::SceneObject*> casters) {
    Stage& built = stage();
    glClearColor(0, 0, 0, 1);
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ScissorClip scissor;
    spotLightPass(built.view, scissor, built.shadowMap, built.floor, lightAt, toLight, glm::vec3(0, 1, 0),
                  casters);
    return readPixels(0, 0, width, height);
}

int red(const std::vector<unsigned char>& pixels, glm::ivec2 at) {
    return pixels[(std::size_t(at.y) * width + at.x) * 3];
}

// A point of the floor the given number of degrees off the light's axis, swung towards +x.
glm::vec3 floorPointOffAxis(float degrees) {
    glm::vec3 axis = glm::normalize(-toLight);
    glm::vec3 swingAbout = glm::cross(axis, glm::vec3(1, 0, 0));
    glm::vec3 turned =
        glm::vec3(glm::rotate(glm::mat4(1), glm::radians(degrees), swingAbout) * glm::vec4(axis, 0));
    return lightAt + turned * (lightAt.y / -turned.y);
}

TEST(ShadowPass, ConeIsFullInsideTenDegreesAndDarkBeyondThirty) {
    std::vector<unsigned char> pixels = litFloor({});
    saveScreenshot(makeTempDir("vexallor-shadow") + "/cone.png", width, height);
    int onAxis = red(pixels, toScreen(aimPoint));
    int nearAxis = red(pixels, toScreen(floorPointOffAxis(8)));
    int halfway = red(pixels, toScreen(floorPointOffAxis(20)));
    int outside = red(pixels, toScreen(floorPointOffAxis(35)));
    EXPECT_NEAR(nearAxis, onAxis, onAxis * 0.1);
    EXPECT_LT(halfway, nearAxis);
    EXPECT_GT(halfway, outside);
    // Outside the cone only the ambient term is left: a fifth of the texture's 160.
    EXPECT_NEAR(outside, 160 * 0.2, 4);
    EXPECT_GT(onAxis, 2 * outside);
}

TEST(ShadowPass, CasterDarkensWhereItBlocksTheLightAndNowhereElse) {
    std::vector<unsigned char> open = litFloor({});
    std::vector<unsigned char> shadowed = litFloor({stage().caster});
    saveScreenshot(makeTempDir("vexallor-shadow") + "/caster.png", width, height);
    glm::ivec2 shadowCentre = toScreen(aimPoint);
    EXPECT_LT(red(shadowed, shadowCentre), red(open, shadowCentre) * 0.5)
        << "open " << red(open, shadowCentre) << ", shadowed " << red(shadowed, shadowCentre);
    glm::ivec2 beside = toScreen(floorPointOffAxis(8));
    EXPECT_EQ(red(shadowed, beside), red(open, beside));
}

TEST(ShadowPass, LitSurfaceDoesNotShadowItself) {
    std::vector<unsigned char> pixels = litFloor({});
    // Around the aim point the light changes smoothly; shadow acne would show as stripes
    // and speckles, jumps between neighbouring pixels.
    glm::ivec2 centre = toScreen(aimPoint);
    int largestStep = 0;
    for (int dy = -60; dy <= 60; ++dy)
        for (int dx = -60; dx <= 60; ++dx) {
            glm::ivec2 at = centre + glm::ivec2(dx, dy);
            int value = red(pixels, at);
            largestStep = std::max(largestStep, std::abs(value - red(pixels, at + glm::ivec2(1, 0))));
            largestStep = std::max(largestStep, std::abs(value - red(pixels, at + glm::ivec2(0, 1))));
        }
    EXPECT_LE(largestStep, 2);
}

TEST(ShadowPass, LeavesTheWindowBoundWithItsViewportAndNoPolygonOffset) {
    litFloor({stage().caster});
    GLint viewport[4], framebuffer = -1, depthFunc = 0, activeUnit = 0, program = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(viewport[2], width);
    EXPECT_EQ(viewport[3], height);
    EXPECT_EQ(framebuffer, 0);
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(depthFunc, GL_LESS);
    EXPECT_EQ(activeUnit, GL_TEXTURE1);
    EXPECT_EQ(GLuint(program), stage().level.normals6Program->program);
}

} // namespace
