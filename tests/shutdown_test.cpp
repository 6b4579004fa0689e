// Shutdown after each way a game ends: Escape, GAME OVER and the win, one game after another in
// one process. Whatever the game made must be gone from GL once it is shut down; run under the
// sanitizers, anything released twice or lost on the way shows up as a report of its own.
#include "app/game_loop.h"
#include "app/start_up_reading.h"
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "platform/scripted_platform.h"
#include "gl/gl.h"
#include "gl/shader_program.h"
#include "gl/texture.h"
#include "scene/level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Ending {
    const char* name;
    std::string script; // a script file of the demos directory, or the text of one
    bool fromFile;
    bool won, lost;
};

// GL names, by kind.
struct GlNames {
    std::vector<unsigned> programs, shaders, textures, vertexArrays, buffers, framebuffers;
};

std::vector<ShaderProgram*> levelPrograms(const Level& level) {
    return {level.normalsProgram,  level.whiteProgram, level.bloomProgram,    level.depthProgram,
            level.normals6Program, level.textProgram,  level.normals1Program, level.spotAmbientProgram, level.spotUnshadowedProgram};
}

std::vector<Texture*> levelTextures(const Level& level) {
    std::vector<Texture*> textures = {
        level.emptyWallTexture, level.emptyWallTexture2,  level.ceilingTexture,      level.floorTexture,
        level.cubeTexture,      level.cubeRiddleTexture,  level.cubeRiddleTexture2,  level.starTexture,
        level.stepTexture,      level.notebookTexture,    level.notebookOnTexture,   level.monkeyTexture,
        level.canTexture,       level.deskTexture,        level.treeTexture,         level.clockTexture,
        level.skeletonTexture,  level.ballTexture,        level.glassTexture};
    textures.insert(textures.end(), level.riddleWallTextures.begin(), level.riddleWallTextures.end());
    return textures;
}

std::vector<LoadedObject*> levelObjects(const Level& level) {
    std::vector<LoadedObject*> objects = {level.exitWalls, level.exitPlane, level.exitFloor, level.levelShell,
                                          level.ceiling,   level.boxB,      level.boxA,      level.ball,
                                          level.tree,      level.glass,     level.desk,      level.skeleton,
                                          level.cupboard,  level.notebookMonitor};
    objects.insert(objects.end(), level.riddleWalls.begin(), level.riddleWalls.end());
    for (const ObjectList* list : {&level.floorObjects, &level.decorationObjects, &level.doorObjects,
                                   &level.riddleCubeObjects, &level.starObjects, &level.stepObjects})
        objects.insert(objects.end(), list->begin(), list->end());
    return objects;
}

// The level's own names, taken while the game runs.
GlNames levelNames(const Level& level) {
    GlNames names;
    for (ShaderProgram* program : levelPrograms(level)) {
        names.programs.push_back(program->program);
        names.shaders.push_back(program->vertexShader);
        names.shaders.push_back(program->fragmentShader);
    }
    for (Texture* texture : levelTextures(level))
        names.textures.push_back(texture->handle);
    for (LoadedObject* object : levelObjects(level)) {
        names.vertexArrays.push_back(object->vertexArray);
        for (unsigned buffer : {object->positionBuffer, object->normalBuffer, object->uvBuffer,
                                object->tangentBuffer, object->bitangentBuffer, object->indexBuffer})
            if (buffer)
                names.buffers.push_back(buffer);
    }
    return names;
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

// Every name GL knows of each kind, up to a bound well past what the game makes: the opening
// picture, the shadow map and the glyphs count as well as the level.
GlNames everyNameAlive() {
    constexpr unsigned highestName = 1u << 14;
    GlNames names;
    const std::pair<std::vector<unsigned>*, GLboolean (*)(GLuint)> kinds[] = {
        {&names.programs, isProgram},         {&names.shaders, isShader}, {&names.textures, isTexture},
        {&names.vertexArrays, isVertexArray}, {&names.buffers, isBuffer}, {&names.framebuffers, isFramebuffer},
    };
    for (unsigned name = 1; name < highestName; ++name)
        for (const auto& [alive, exists] : kinds)
            if (exists(name))
                alive->push_back(name);
    return names;
}

bool contains(const std::vector<unsigned>& all, const std::vector<unsigned>& some) {
    for (unsigned name : some)
        if (std::find(all.begin(), all.end(), name) == all.end())
            return false;
    return true;
}

void playAndCheck(const Ending& ending) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    bool read = ending.fromFile
                    ? readDemoScript(std::string(VEXALLOR_SOURCE_DIR) + "/demos/" + ending.script, frames, error)
                    : parseDemoScript(ending.script, ending.name, frames, error);
    ASSERT_TRUE(read) << error;
    ScriptedPlatform input(frames);
    SessionOptions options;
    options.width = 160;
    options.height = 100;
    options.keepFrameTimes = false;
    GlNames level, alive;
    bool taken = false;
    options.beforeSwap = [&](std::size_t, GameProgram& program) {
        if (program.started() && !taken) {
            level = levelNames(*program.game().level);
            alive = everyNameAlive();
            taken = true;
        }
    };
    bool checked = false;
    options.afterShutdown = [&] {
        checked = true;
        ASSERT_TRUE(taken) << "the game never started";
        EXPECT_GT(level.textures.size(), 20u);
        // The scan sees what the level holds, and more: the renderer's and the opening picture's.
        EXPECT_TRUE(contains(alive.programs, level.programs));
        EXPECT_TRUE(contains(alive.textures, level.textures));
        EXPECT_TRUE(contains(alive.buffers, level.buffers));
        EXPECT_GT(alive.textures.size(), level.textures.size());
        EXPECT_FALSE(alive.framebuffers.empty()) << "the shadow map";
        GlNames left = everyNameAlive();
        EXPECT_EQ(left.programs, std::vector<unsigned>{}) << "programs";
        EXPECT_EQ(left.shaders, std::vector<unsigned>{}) << "shaders";
        EXPECT_EQ(left.textures, std::vector<unsigned>{}) << "textures";
        EXPECT_EQ(left.vertexArrays, std::vector<unsigned>{}) << "vertex arrays";
        EXPECT_EQ(left.buffers, std::vector<unsigned>{}) << "buffers";
        EXPECT_EQ(left.framebuffers, std::vector<unsigned>{}) << "framebuffers";
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    };
    SessionResult result = runSession(input, options);
    EXPECT_TRUE(checked);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.won, ending.won) << describeSession(result);
    EXPECT_EQ(result.lost, ending.lost) << describeSession(result);
}

class ShutdownAfter : public ::testing::TestWithParam<Ending> {};

TEST_P(ShutdownAfter, ReleasesEveryGlObjectTheGameMade) {
    playAndCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ShutdownAfter,
    ::testing::Values(Ending{"Escape", "tap Enter\nhold W 1s\ntap Escape\n", false, false, false},
                      Ending{"GameOver", "lose-room1.vxs", true, false, true},
                      Ending{"Win", "walkthrough.vxs", true, true, false}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

std::size_t threadsRunning() {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++count;
    }
    return count;
}

// Images and models are read from before the window opens. When it does not open, the readers
// must end before the game returns: left running, they read the game's tables while the exit
// frees them (AddressSanitizer caught a use after free there).
TEST(ShutdownBeforeTheWindow, LeavesNoReaderRunning) {
    std::size_t before = threadsRunning();
    testing::internal::CaptureStderr(); // the window's message, checked with the real binary
    int status = runGame(WindowRequest{0, 600, false});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, -1);
    EXPECT_LE(threadsRunning(), before);
}

// Readers ended in the middle of their work, nothing taken, leave nothing running into the
// exit. The sanitizers see the difference: a read of a freed table aborts the child.
TEST(ShutdownBeforeTheWindow, AnExitWhileReadingEndsTheReadersFirst) {
    // A fresh process: a fork of this one would carry the earlier games' GL and X state.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            { StartUpReading reading; }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
