// Building programs from files: success, and every failure returned with its message.
#include "gl/gl.h"
#include "gl/shader_program.h"
#include "tests/support/gl_context.h"
#include "tests/support/process.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// This pair shares one GLSL version and links together, so a failure case can swap in a single
// faulty file and know the fault is that one.
const char* goodVertex =
    "#version 330 core\nlayout(location = 0) in vec3 p;\nvoid main() { gl_Position = vec4(p, 1.0); }\n";
const char* goodFragment = "#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n";

std::string writeFile(const std::string& dir, const std::string& name, const std::string& text) {
    std::string path = dir + "/" + name;
    // The stream closes at the end of this statement, so the file is complete before its path is
    // handed on.
    std::ofstream(path) << text;
    return path;
}

TEST(ShaderProgram, BuildsFromGoodFiles) {
    ASSERT_TRUE(ensureGlContext());
    std::string dir = makeTempDir();
    ShaderFailure failure;
    auto program =
        ShaderProgram::build(writeFile(dir, "ok.vert", goodVertex), writeFile(dir, "ok.frag", goodFragment), failure);
    ASSERT_NE(program, nullptr) << failure.message << failure.infoLog;
    EXPECT_TRUE(glIsProgram(program->program));
    EXPECT_EQ(failure.message, "");
}

TEST(ShaderProgram, FailuresAreReturnedWithTheirMessage) {
    ASSERT_TRUE(ensureGlContext());
    std::string dir = makeTempDir();
    std::string vertex = writeFile(dir, "ok.vert", goodVertex);
    std::string fragment = writeFile(dir, "ok.frag", goodFragment);
    std::string broken = writeFile(dir, "broken.frag", "#version 330 core\nvoid main() { this is not glsl }\n");
    // Compiles on its own, but calls a function no stage defines.
    std::string unlinkable = writeFile(dir, "unlinkable.frag",
                                       "#version 330 core\nout vec4 fragColor;\nvec4 elsewhere();\nvoid "
                                       "main() { fragColor = elsewhere(); }\n");
    std::string directory = dir + "/directory.frag";
    std::filesystem::create_directory(directory);
    // Nobody ever writes into it: opened as a file, it would wait for ever.
    std::string pipe = dir + "/pipe.frag";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string huge = writeFile(dir, "huge.frag", std::string((1 << 20) + 1, ' '));
    struct Case {
        std::string vertexPath, fragmentPath, message, fileProblem;
        bool hasInfoLog;
    };
    const Case cases[] = {
        {dir + "/missing.vert", fragment, "Failed to open shader file: " + dir + "/missing.vert",
         dir + "/missing.vert: No such file or directory", false},
        {vertex, "Shaders/none.frag", "Failed to open shader file: Shaders/none.frag",
         "Shaders/none.frag: No such file or directory", false},
        {vertex, directory, "Failed to open shader file: " + directory, directory + ": is a directory", false},
        {vertex, pipe, "Failed to open shader file: " + pipe, pipe + ": is not a regular file", false},
        {vertex, huge, "Failed to open shader file: " + huge, huge + ": is larger than 1048576 bytes", false},
        {vertex, broken, "Failed to compile shader", "", true},
        {vertex, unlinkable, "Failed to link shader program", "", true},
    };
    for (const Case& c : cases) {
        ShaderFailure failure;
        EXPECT_EQ(ShaderProgram::build(c.vertexPath, c.fragmentPath, failure), nullptr) << c.message;
        EXPECT_EQ(failure.message, c.message);
        EXPECT_EQ(failure.fileProblem, c.fileProblem) << c.message;
        EXPECT_EQ(failure.hasInfoLog, c.hasInfoLog) << c.message;
        EXPECT_EQ(failure.infoLog.empty(), !c.hasInfoLog) << c.message << ": GL's log comes with it";
    }
}

} // namespace
