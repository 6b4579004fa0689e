/*
 * Sets shader uniforms by name, with one overload for each value type. The location comes from the
 * program passed in, but GL writes to the program in use, so call its use() first. A name without
 * an active uniform gives location -1, which GL silently ignores.
 */
#include "gl/uniforms.h"
#include "gl/gl.h"
#include "gl/shader_program.h"

#include <glm/gtc/type_ptr.hpp>

namespace {

GLint locationOf(const ShaderProgram& program, const char* name) {
    return glGetUniformLocation(program.program, name);
}

} // namespace

void setUniform(const ShaderProgram& program, const char* name, int value) {
    glUniform1i(locationOf(program, name), value);
}

void setUniform(const ShaderProgram& program, const char* name, float value) {
    glUniform1f(locationOf(program, name), value);
}

void setUniform(const ShaderProgram& program, const char* name, const glm::vec3& value) {
    glUniform3f(locationOf(program, name), value.x, value.y, value.z);
}

void setUniform(const ShaderProgram& program, const char* name, const glm::mat4& value) {
    // Not transposed, because glm stores matrices column by column as GL expects.
    glUniformMatrix4fv(locationOf(program, name), 1, GL_FALSE, glm::value_ptr(value));
}
