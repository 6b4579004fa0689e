#include "gl/shader_program.h"
#include "gl/gl.h"
#include "platform/whole_file.h"

#include <vector>

namespace {

// Ours are a few kilobytes; anything near this is not a shader.
constexpr std::size_t maxShaderBytes = 1 << 20;

bool fail(ShaderFailure& failure, const std::string& message) {
    failure.message = message;
    return false;
}

bool failWithLog(ShaderFailure& failure, const std::string& message, const std::vector<char>& log) {
    failure.hasInfoLog = true;
    failure.infoLog = log.data();
    return fail(failure, message);
}

// A shader's or a program's info log, given the two GL calls that read it.
template <typename GetValue, typename GetLog>
std::vector<char> infoLogOf(unsigned int object, GetValue getValue, GetLog getLog) {
    GLint logLength = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<char> log(static_cast<std::size_t>(logLength > 0 ? logLength : 0) + 1, '\0');
    if (logLength > 0)
        getLog(object, logLength, nullptr, log.data());
    return log;
}

} // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::build(const std::string& vertexPath, const std::string& fragmentPath,
                                                    ShaderFailure& failure) {
    std::unique_ptr<ShaderProgram> built(new ShaderProgram);
    built->program = glCreateProgram();
    if (built->program == 0) {
        fail(failure, "Failed to create shader program");
        return nullptr;
    }
    bool ok = built->loadShader(vertexPath, GL_VERTEX_SHADER, built->vertexShader, failure) &&
              built->loadShader(fragmentPath, GL_FRAGMENT_SHADER, built->fragmentShader, failure) &&
              built->link(failure);
    return ok ? std::move(built) : nullptr;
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

bool ShaderProgram::loadShader(const std::string& path, unsigned int stage, unsigned int& shaderField,
                               ShaderFailure& failure) {
    WholeFile file = readWholeFile(path, maxShaderBytes);
    if (file.outcome != ReadOutcome::read) {
        std::string problem = file.outcome == ReadOutcome::tooLarge
                                  ? "is larger than " + std::to_string(maxShaderBytes) + " bytes"
                                  : file.error;
        failure.fileProblem = path + ": " + problem;
        return fail(failure, "Failed to open shader file: " + path);
    }

    shaderField = glCreateShader(stage);
    if (shaderField == 0)
        return fail(failure, "Failed to create shader");
    const char* text = file.text.c_str();
    glShaderSource(shaderField, 1, &text, nullptr);
    glCompileShader(shaderField);

    GLint status = 0;
    glGetShaderiv(shaderField, GL_COMPILE_STATUS, &status);
    if (status != 0 && glIsShader(shaderField))
        return true;
    return failWithLog(failure, "Failed to compile shader", infoLogOf(shaderField, glGetShaderiv, glGetShaderInfoLog));
}

bool ShaderProgram::link(ShaderFailure& failure) {
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glBindFragDataLocation(program, 0, "fragColor");
    glLinkProgram(program);

    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status != 0)
        return true;
    return failWithLog(failure, "Failed to link shader program", infoLogOf(program, glGetProgramiv, glGetProgramInfoLog));
}
