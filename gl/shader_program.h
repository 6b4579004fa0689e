#pragma once
#include <string>

// A linked GLSL program from one vertex and one fragment file. Building it is all or nothing:
// any failure prints its message, waits at the console and ends the process with status -1.
class ShaderProgram {
  public:
    ShaderProgram(const std::string& vertexPath, const std::string& fragmentPath);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const;

    unsigned int program = 0;
    unsigned int vertexShader = 0;
    unsigned int fragmentShader = 0;

  private:
    void loadShader(const std::string& path, unsigned int stage, unsigned int& shaderField);
    void link();
};
