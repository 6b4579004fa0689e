#include "app/game_window.h"
#include "app/window_size.h"
#include "gl/gl.h"
#include "platform/platform.h"

#include <iostream>

int openWindow(const WindowRequest& request, int& width, int& height, bool visible) {
    // What GLFW says of a failure (no display, no GL context) is worth reading beside our own line.
    glfwSetErrorCallback([](int, const char* description) { std::cerr << "GLFW: " << description << "\n"; });
    if (!glfwInit()) {
        std::cerr << "Failed to initialize GLFW\n";
        return -1;
    }
    glfwWindowHint(GLFW_SAMPLES, 4);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
    GLFWmonitor* monitor = nullptr;
    if (request.fullScreen) {
        monitor = glfwGetPrimaryMonitor();
        glfwWindowHint(GLFW_REFRESH_RATE, 60);
    }
    // Sizes the window system or GL cannot give end here, with the window message, before X
    // aborts or refuses them.
    GLFWwindow* window = windowSizeProblem(request.width, request.height).empty()
                             ? glfwCreateWindow(request.width, request.height, "Vexallor", monitor, nullptr)
                             : nullptr;
    if (!window) {
        std::cerr << "Failed to open GLFW window. If you have an Intel GPU, they are not 3.3 compatible. Try "
                     "the 2.1 version of the tutorials.\n";
        glfwTerminate();
        return -1;
    }
    glfwMakeContextCurrent(window);
    useGameWindow(window);
    glewExperimental = true;
    if (glewInit() != GLEW_OK) {
        std::cerr << "Failed to initialize GLEW\n";
        return -1;
    }
    // Full screen on a monitor that cannot switch to the asked size, or under a window manager,
    // the window comes out another size: from here on the game draws to the one it got.
    width = request.width;
    height = request.height;
    int gotWidth = 0, gotHeight = 0;
    platform().framebufferSize(gotWidth, gotHeight);
    if (gotWidth > 0 && gotHeight > 0) {
        width = gotWidth;
        height = gotHeight;
    }
    return 0;
}

void closeWindow() {
    if (GLFWwindow* window = gameWindow())
        glfwDestroyWindow(window);
    useGameWindow(nullptr);
    glfwTerminate();
}
