/*
 * Builds a GL program from two source files and ends the process when a step fails, so callers
 * need no error check. The constructor creates the program, loadShader reads and compiles each
 * stage into its field, and link joins the two. Compile and link failures pass the driver's log to
 * failBuild, which does not return. A GL context must be current, at destruction too.
 */
#include "gl/shader_program.h"
#include "platform/console.h"
#include "gl/gl.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace {

[[noreturn]] void failBuild(const std::string& message, const std::vector<char>* infoLog = nullptr) {
    std::cout << message << std::endl;
    if (infoLog)
        std::cout << (infoLog->empty() ? "" : infoLog->data()) << std::endl;
    pauseConsole();
    std::exit(-1);
}

} // namespace

ShaderProgram::ShaderProgram(const std::string& vertexPath, const std::string& fragmentPath) {
    program = glCreateProgram();
    if (program == 0)
        failBuild("Failed to create shader program");
    loadShader(vertexPath, GL_VERTEX_SHADER, vertexShader);
    loadShader(fragmentPath, GL_FRAGMENT_SHADER, fragmentShader);
    link();
}

ShaderProgram::~ShaderProgram() {
    // Deleting the program detaches its shaders, so the deletes that follow can free them; a
    // shader still attached would only be marked for deletion.
    glDeleteProgram(program);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
}

void ShaderProgram::use() const {
    glUseProgram(program);
}

void ShaderProgram::loadShader(const std::string& path, unsigned int stage, unsigned int& shaderField) {
    std::ifstream file(path);
    if (!file.good())
        failBuild("Failed to open shader file: " + path);
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();

    shaderField = glCreateShader(stage);
    if (shaderField == 0)
        failBuild("Failed to create shader");
    // The null length passed below makes GL read up to the terminating zero, which c_str()
    // supplies.
    const char* text = source.c_str();
    glShaderSource(shaderField, 1, &text, nullptr);
    glCompileShader(shaderField);

    GLint status = 0;
    glGetShaderiv(shaderField, GL_COMPILE_STATUS, &status);
    if (status != 0 && glIsShader(shaderField))
        return;
    GLint logLength = 0;
    glGetShaderiv(shaderField, GL_INFO_LOG_LENGTH, &logLength);
    // One zero-filled byte more than GL reports, so the log is a terminated string even when the
    // length is 0.
    std::vector<char> log(static_cast<std::size_t>(logLength > 0 ? logLength : 0) + 1, '\0');
    if (logLength > 0)
        glGetShaderInfoLog(shaderField, logLength, nullptr, log.data());
    failBuild("Failed to compile shader", &log);
}

void ShaderProgram::link() {
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // Output bindings take effect at link time, so this has to come before glLinkProgram.
    glBindFragDataLocation(program, 0, "fragColor");
    glLinkProgram(program);

    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status != 0)
        return;
    GLint logLength = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<char> log(static_cast<std::size_t>(logLength > 0 ? logLength : 0) + 1, '\0');
    if (logLength > 0)
        glGetProgramInfoLog(program, logLength, nullptr, log.data());
    failBuild("Failed to link shader program", &log);
}
