// Building programs from files: success, and every fatal failure with its message and status.
#include "gl/gl.h"
#include "gl/shader_program.h"
#include "tests/support/gl_context.h"
#include "tests/support/process.h"

#include <fstream>
#include <gtest/gtest.h>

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

// Builds a program in a fresh process, so a fatal failure ends only that process.
ProcessResult buildInChild(const std::string& vertexPath, const std::string& fragmentPath) {
    // The lambda's result becomes the child's exit status. 99 means no GL context and 98 no valid
    // program, both distinct from the 255 of a fatal failure.
    return runInChild([&] {
        if (!ensureGlContext())
            return 99;
        // Opening, compiling and linking all happen in the constructor; when one of them fails the
        // process ends here and the next line is never reached.
        ShaderProgram program(vertexPath, fragmentPath);
        return program.program != 0 && glIsProgram(program.program) ? 0 : 98;
    });
}

TEST(ShaderProgram, BuildsFromGoodFiles) {
    std::string dir = makeTempDir();
    ProcessResult result =
        buildInChild(writeFile(dir, "ok.vert", goodVertex), writeFile(dir, "ok.frag", goodFragment));
    EXPECT_EQ(result.exitStatus, 0) << result.out << result.err;
    // A successful build must print nothing to standard output.
    EXPECT_EQ(result.out, "");
}

TEST(ShaderProgram, FailuresPrintTheirMessageAndEndWithStatus255) {
    std::string dir = makeTempDir();
    std::string vertex = writeFile(dir, "ok.vert", goodVertex);
    std::string fragment = writeFile(dir, "ok.frag", goodFragment);
    std::string broken =
        writeFile(dir, "broken.frag", "#version 330 core\nvoid main() { this is not glsl }\n");
    // Compiles on its own, but calls a function no stage defines.
    std::string unlinkable = writeFile(dir, "unlinkable.frag",
                                       "#version 330 core\nout vec4 fragColor;\nvec4 elsewhere();\nvoid "
                                       "main() { fragColor = elsewhere(); }\n");
    // The expected first line is kept without its newline; hasInfoLog tells whether more text must
    // follow it.
    struct Case {
        std::string vertexPath, fragmentPath, firstLine;
        bool hasInfoLog;
    };
    // One row for each way to fail: either file missing, a compile error, a link error. A missing
    // file is named exactly as the path was given, relative or not.
    const Case cases[] = {
        {dir + "/missing.vert", fragment, "Failed to open shader file: " + dir + "/missing.vert", false},
        {vertex, "Shaders/none.frag", "Failed to open shader file: Shaders/none.frag", false},
        {vertex, broken, "Failed to compile shader", true},
        {vertex, unlinkable, "Failed to link shader program", true},
    };
    for (const Case& c : cases) {
        ProcessResult result = buildInChild(c.vertexPath, c.fragmentPath);
        EXPECT_EQ(result.exitStatus, 255) << c.firstLine << "\n" << result.out << result.err;
        // Output shorter than the message ends the test here, before its start is compared.
        ASSERT_GE(result.out.size(), c.firstLine.size());
        // The extra character takes in the newline, so the message must fill its line exactly.
        EXPECT_EQ(result.out.substr(0, c.firstLine.size() + 1), c.firstLine + "\n");
        if (c.hasInfoLog)
            EXPECT_GT(result.out.size(), c.firstLine.size() + 2) << "the GL info log follows the message";
        else
            EXPECT_EQ(result.out, c.firstLine + "\n");
    }
}

} // namespace
