#pragma once
// Setting a uniform of a program by name; the location is looked up at every set.
#include <glm/glm.hpp>

class ShaderProgram;

void setUniform(const ShaderProgram& program, const char* name, int value);
void setUniform(const ShaderProgram& program, const char* name, float value);
void setUniform(const ShaderProgram& program, const char* name, const glm::vec3& value);
void setUniform(const ShaderProgram& program, const char* name, const glm::mat4& value);
