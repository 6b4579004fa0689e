// The game's GLSL: every program builds, object programs agree on attribute locations, and
// each program has the uniforms the frame sets on it.
#include "gl/gl.h"
#include "gl/shader_program.h"
#include "tests/support/gl_context.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

struct ProgramCase {
    const char* vertexFile;
    const char* fragmentFile;
    std::map<std::string, int> attributes; // name -> expected location
    std::vector<std::string> uniforms;     // must be active
};

const std::map<std::string, int> objectAttributes = {
    {"position_modelspace", 0}, {"normal_modelspace", 1}, {"uv", 2}};
const std::map<std::string, int> tangentAttributes = {
    {"position_modelspace", 0}, {"normal_modelspace", 1}, {"uv", 2}, {"tangent", 3}, {"bitangent", 4}};
const std::vector<std::string> pointLitUniforms = {"colorTexture", "modelMatrix", "viewMatrix",
                                                   "projectionMatrix", "LightPosition_worldspace"};

const std::vector<ProgramCase> programCases = {
    {"Shaders/normals.vert", "Shaders/normals.frag", objectAttributes, pointLitUniforms},
    // The exit plane is pure white: only its matrices are live.
    {"Shaders/normals.vert",
     "Shaders/white.frag",
     {{"position_modelspace", 0}},
     {"modelMatrix", "viewMatrix", "projectionMatrix"}},
    {"Shaders/bloom.vert", "Shaders/bloom.frag", objectAttributes, pointLitUniforms},
    {"Shaders/DepthRTT.vertexshader",
     "Shaders/DepthRTT.fragmentshader",
     {{"position_modelspace", 0}},
     {"depthMVP"}},
    {"Shaders/normals6.vert",
     "Shaders/normals6.frag",
     objectAttributes,
     {"modelMatrix", "viewMatrix", "projectionMatrix", "DepthBiasMVP", "gLightWVP", "LightSpacePos",
      "lightDirection", "outercone", "innercone", "colorTexture", "shadowMap"}},
    {"Shaders/normals6.vert",
     "Shaders/spot_ambient.frag",
     {{"position_modelspace", 0}, {"uv", 2}},
     {"modelMatrix", "viewMatrix", "projectionMatrix", "colorTexture"}},
    {"Shaders/normals6.vert",
     "Shaders/spot_unshadowed.frag",
     objectAttributes,
     {"modelMatrix", "viewMatrix", "projectionMatrix", "LightSpacePos", "lightDirection", "outercone",
      "innercone", "colorTexture", "visibility"}},
    {"Shaders/text.vert", "Shaders/text.frag", {{"vertex", 0}}, {"projection", "textColor"}},
    {"Shaders/normals1.vert", "Shaders/normals1.frag", tangentAttributes,
     [] {
         std::vector<std::string> names = pointLitUniforms;
         names.push_back("normalTexture");
         return names;
     }()},
};

TEST(GameShaders, EveryProgramBuildsWithItsAttributesAndUniforms) {
    ASSERT_TRUE(ensureGlContext());
    for (const ProgramCase& c : programCases) {
        SCOPED_TRACE(std::string(c.vertexFile) + " + " + c.fragmentFile);
        std::unique_ptr<ShaderProgram> built = buildTestProgram(c.vertexFile, c.fragmentFile);
        ASSERT_NE(built, nullptr);
        const ShaderProgram& program = *built;
        for (const auto& [name, location] : c.attributes)
            EXPECT_EQ(glGetAttribLocation(program.program, name.c_str()), location) << name;
        for (const std::string& name : c.uniforms)
            EXPECT_NE(glGetUniformLocation(program.program, name.c_str()), -1) << name;
        // The depth pass writes no colour; every other program writes "fragColor" to colour 0.
        bool depthOnly = std::string(c.fragmentFile).find("DepthRTT") != std::string::npos;
        EXPECT_EQ(glGetFragDataLocation(program.program, "fragColor"), depthOnly ? -1 : 0);
    }
}

} // namespace
