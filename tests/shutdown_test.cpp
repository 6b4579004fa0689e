// Shutdown after each way a game ends: Escape, GAME OVER and the win. Whatever it releases must
// be gone from GL and from the globals; run under the sanitizers, anything released twice or
// lost on the way shows up as a report of its own.
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "platform/globals.h"
#include "app/opening_screen.h"
#include "platform/scripted_platform.h"
#include "physics/physics_world.h"
#include "gl/gl.h"
#include "gl/render_target.h"
#include "gl/shader_program.h"
#include "gl/texture.h"
#include "scene/scene.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using tovu::scene::LoadedObject;

struct Ending {
    const char* name;
    std::string script; // a script file of the demos directory, or the text of one
    bool fromFile;
    const char* result; // the summary's first line
};

// Every GL name the shutdown list covers, taken while the game runs.
struct GlNames {
    std::vector<unsigned> programs, shaders, textures, vertexArrays, buffers, framebuffers;
};

std::vector<ShaderProgram*> releasedPrograms() {
    return {openingProgram, normalsProgram, whiteProgram, bloomProgram, depthProgram, textProgram, normals6Program};
}

std::vector<Texture*> releasedTextures() {
    return {openingTexture,     cubeRiddleTexture,  cubeRiddleTexture2, cubeTexture,        emptyWallTexture,
            ceilingTexture,     floorTexture,       emptyWallTexture2,  riddleWallTexture1, riddleWallTexture2,
            riddleWallTexture3, riddleWallTexture4, riddleWallTexture5, riddleWallTexture6, starTexture,
            monkeyTexture,      deskTexture,        canTexture,         stepTexture,        notebookTexture,
            notebookOnTexture,  treeTexture,        clockTexture,       skeletonTexture,    ballTexture,
            glassTexture};
}

std::vector<LoadedObject*> releasedObjects() {
    std::vector<LoadedObject*> objects = {
        riddleWall1, riddleWall2, riddleWall3, riddleWall4, riddleWall5, riddleWall6, exitWalls,
        exitPlane,   exitFloor,   levelShell,  ceiling,     boxB,        boxA,        ball,
        tree,        glass,       desk,        skeleton,    cupboard,    notebookMonitor};
    for (const std::vector<LoadedObject*>* list :
         {&floorObjects, &decorationObjects, &doorObjects, &riddleCubeObjects, &starObjects, &stepObjects})
        objects.insert(objects.end(), list->begin(), list->end());
    return objects;
}

GlNames namesInUse() {
    GlNames names;
    for (ShaderProgram* program : releasedPrograms()) {
        names.programs.push_back(program->program);
        names.shaders.push_back(program->vertexShader);
        names.shaders.push_back(program->fragmentShader);
    }
    for (Texture* texture : releasedTextures())
        names.textures.push_back(texture->handle);
    for (LoadedObject* object : releasedObjects()) {
        names.vertexArrays.push_back(object->vertexArray);
        for (unsigned buffer : {object->positionBuffer, object->normalBuffer, object->uvBuffer,
                                object->tangentBuffer, object->bitangentBuffer, object->indexBuffer})
            if (buffer)
                names.buffers.push_back(buffer);
    }
    names.framebuffers.push_back(shadowMapTarget.framebuffer);
    names.textures.push_back(shadowMapTarget.depthTexture);
    return names;
}

// How many of `names` GL still knows; `exists` is glIsProgram, glIsTexture and so on.
int stillAlive(const std::vector<unsigned>& names, GLboolean (*exists)(GLuint)) {
    int alive = 0;
    for (unsigned name : names)
        alive += exists(name) == GL_TRUE;
    return alive;
}

// A program still current, and the shaders attached to it, are only flagged for deletion: GL
// deletes them once the program is no longer in use. Flagged counts as released.
GLboolean isProgram(GLuint name) {
    GLint flagged = GL_FALSE;
    if (glIsProgram(name))
        glGetProgramiv(name, GL_DELETE_STATUS, &flagged);
    return glIsProgram(name) && !flagged;
}
GLboolean isShader(GLuint name) {
    GLint flagged = GL_FALSE;
    if (glIsShader(name))
        glGetShaderiv(name, GL_DELETE_STATUS, &flagged);
    return glIsShader(name) && !flagged;
}
GLboolean isTexture(GLuint name) { return glIsTexture(name); }
GLboolean isVertexArray(GLuint name) { return glIsVertexArray(name); }
GLboolean isBuffer(GLuint name) { return glIsBuffer(name); }
GLboolean isFramebuffer(GLuint name) { return glIsFramebuffer(name); }

// Plays the ending in a child, then reports what shutdown left behind.
int playAndCheck(const Ending& ending) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    bool read = ending.fromFile
                    ? readDemoScript(std::string(VEXALLOR_SOURCE_DIR) + "/demos/" + ending.script, frames, error)
                    : parseDemoScript(ending.script, ending.name, frames, error);
    if (!read) {
        std::printf("script: %s\n", error.c_str());
        return 2;
    }
    ScriptedPlatform input(frames);
    SessionOptions options;
    options.width = 160;
    options.height = 100;
    options.keepFrameTimes = false;
    GlNames names;
    bool taken = false;
    options.beforeSwap = [&](std::size_t) {
        if (gameStarted && !taken) {
            names = namesInUse();
            taken = true;
        }
    };
    options.afterShutdown = [&] {
        EXPECT_TRUE(taken) << "the game never started";
        EXPECT_GT(names.textures.size(), 20u);
        EXPECT_EQ(stillAlive(names.programs, isProgram), 0) << "programs";
        EXPECT_EQ(stillAlive(names.shaders, isShader), 0) << "shaders";
        EXPECT_EQ(stillAlive(names.textures, isTexture), 0) << "textures";
        EXPECT_EQ(stillAlive(names.vertexArrays, isVertexArray), 0) << "vertex arrays";
        EXPECT_EQ(stillAlive(names.buffers, isBuffer), 0) << "buffers";
        EXPECT_EQ(stillAlive(names.framebuffers, isFramebuffer), 0) << "framebuffers";
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // Nothing released may still be reachable through a global or a list.
        for (ShaderProgram* program : releasedPrograms())
            EXPECT_EQ(program, nullptr);
        for (Texture* texture : releasedTextures())
            EXPECT_EQ(texture, nullptr);
        for (LoadedObject* object : releasedObjects())
            EXPECT_EQ(object, nullptr);
        for (LoadedObject* object : {riddleCube1, star1, star6, monkey, rotatingCan, tovu::scene::clock, notebookBase})
            EXPECT_EQ(object, nullptr);
        for (LoadedObject* object : furnitureObjects)
            EXPECT_EQ(object, nullptr);
        EXPECT_EQ(physicsWorld, nullptr);
    };
    SessionResult result = runSession(input, options);
    std::printf("%s", describeSession(result).c_str());
    return ::testing::Test::HasFailure() ? 1 : result.status;
}

class ShutdownAfter : public ::testing::TestWithParam<Ending> {};

TEST_P(ShutdownAfter, ReleasesEveryListedGlObjectAndClearsItsGlobal) {
    const Ending& ending = GetParam();
    ProcessResult result = runInChild([&] { return playAndCheck(ending); }, 900);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 0) << result.out.substr(result.out.size() > 3000 ? result.out.size() - 3000 : 0)
                                    << result.err.substr(0, 3000);
    EXPECT_NE(result.out.find(std::string("result: ") + ending.result), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ShutdownAfter,
    ::testing::Values(Ending{"Escape", "tap Enter\nhold W 1s\ntap Escape\n", false, "ended before the exit"},
                      Ending{"GameOver", "lose-room1.vxs", true, "lost"},
                      Ending{"Win", "walkthrough.vxs", true, "won"}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

} // namespace
