#include "tests/support/gl_context.h"
#include "render/window_picture.h"
#include "gl/gl.h"
#include <gtest/gtest.h>
#include "gl/shader_program.h"
#include "platform/platform.h"

bool ensureGlContext(int width, int height) {
    static bool ready = false;
    // Later calls return here without looking at their width and height: the first successful call
    // fixes the window's size.
    if (ready)
        return true;
    if (!glfwInit())
        return false;
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
    GLFWwindow* window = glfwCreateWindow(width, height, "Vexallor test", nullptr, nullptr);
    if (!window)
        return false;
    glfwMakeContextCurrent(window);
    useGameWindow(window);
    // Must be set before glewInit, which reads it when deciding which entry points to load.
    glewExperimental = true;
    if (glewInit() != GLEW_OK)
        return false;
    glViewport(0, 0, width, height);
    ready = true;
    return true;
}

std::vector<unsigned char> readPixels(int x, int y, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    // Under GL's default of 4, a 5-pixel row of 15 bytes would take 16, and later rows would land
    // past their place in the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

Rgb pixelAt(int x, int y) {
    std::vector<unsigned char> p = readPixels(x, y, 1, 1);
    return {p[0], p[1], p[2]};
}

bool saveScreenshot(const std::string& path, int width, int height) {
    return writeScreenshot(path, width, height).empty();
}

std::unique_ptr<ShaderProgram> buildTestProgram(const std::string& vertexPath, const std::string& fragmentPath) {
    ShaderFailure failure;
    std::unique_ptr<ShaderProgram> program = ShaderProgram::build(vertexPath, fragmentPath, failure);
    if (!program)
        ADD_FAILURE() << failure.message << "\n" << failure.infoLog << failure.fileProblem;
    return program;
}
