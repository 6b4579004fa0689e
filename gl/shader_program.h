#pragma once
#include <memory>
#include <string>

// Why a program was not built: the line the game prints for it, GL's log where compiling or
// linking wrote one, and why a file could not be read.
struct ShaderFailure {
    std::string message; // "Failed to open shader file: <path>", "Failed to compile shader", ...
    bool hasInfoLog = false;
    std::string infoLog;
    std::string fileProblem; // "<path>: is a directory"; empty unless a file could not be read
};

// A linked GLSL program from one vertex and one fragment file, built all or nothing.
class ShaderProgram {
  public:
    // The program, or null with `failure` filled in; nothing is printed.
    static std::unique_ptr<ShaderProgram> build(const std::string& vertexPath, const std::string& fragmentPath,
                                                ShaderFailure& failure);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const;

    unsigned int program = 0;
    unsigned int vertexShader = 0;
    unsigned int fragmentShader = 0;

  private:
    ShaderProgram() = default;
    bool loadShader(const std::string& path, unsigned int stage, unsigned int& shaderField, ShaderFailure& failure);
    bool link(ShaderFailure& failure);
};
