#include "app/game_window.h"
#include "app/window_icon.h"
#include "app/window_size.h"
#include "gl/gl.h"
#include "platform/platform.h"

#include <iostream>
#include <vector>

namespace {

// The monitor (none for a window) and the size the window is made with.
struct WindowPlace {
    GLFWmonitor* monitor = nullptr;
    int width = 0, height = 0;
};

WindowPlace placeWindow(const WindowRequest& request) {
    WindowPlace place{nullptr, request.width, request.height};
    if (!request.fullScreen)
        return place;
    place.monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* current = place.monitor ? glfwGetVideoMode(place.monitor) : nullptr;
    if (request.fullScreenMode == FullScreenMode::desktop && current) {
        // A full-screen window that asks for the monitor's own mode, bits and rate included,
        // gets it without a mode switch.
        glfwWindowHint(GLFW_RED_BITS, current->redBits);
        glfwWindowHint(GLFW_GREEN_BITS, current->greenBits);
        glfwWindowHint(GLFW_BLUE_BITS, current->blueBits);
        glfwWindowHint(GLFW_REFRESH_RATE, current->refreshRate);
        // Nothing to give back to the desktop on alt-tab: the window stays, only the focus goes.
        glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
        place.width = current->width;
        place.height = current->height;
    } else {
        glfwWindowHint(GLFW_REFRESH_RATE, 60);
    }
    return place;
}

// A window without the game's icons keeps the desktop's generic one: nothing to tell the player.
void showIcon(GLFWwindow* window) {
    WindowIcon icon = loadWindowIcon();
    std::vector<GLFWimage> images;
    for (IconImage& size : icon.sizes)
        images.push_back(GLFWimage{size.side, size.side, size.pixels.data()});
    if (!images.empty())
        glfwSetWindowIcon(window, int(images.size()), images.data());
}

} // namespace

int openWindow(const WindowRequest& request, int& width, int& height, bool visible) {
    // What GLFW says of a failure (no display, no GL context) is worth reading beside our own line.
    glfwSetErrorCallback([](int, const char* description) { std::cerr << "GLFW: " << description << "\n"; });
    if (!glfwInit()) {
        std::cerr << "Failed to initialize GLFW\n";
        return -1;
    }
    glfwDefaultWindowHints(); // a window opened before in this process leaves no hint behind
    glfwWindowHint(GLFW_SAMPLES, 4);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
    // The desktop tells the game's windows apart by this class and matches them to the menu's
    // entry (StartupWMClass); GLFW would take the title.
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "vexallor");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "vexallor");
    WindowPlace place = placeWindow(request);
    // Sizes the window system or GL cannot give end here, with the window message, before X
    // aborts or refuses them.
    bool sizesGiven = windowSizeProblem(request.width, request.height).empty() &&
                      windowSizeProblem(place.width, place.height).empty();
    GLFWwindow* window = sizesGiven
                             ? glfwCreateWindow(place.width, place.height, "Vexallor", place.monitor, nullptr)
                             : nullptr;
    if (!window) {
        std::cerr << "Failed to open GLFW window. If you have an Intel GPU, they are not 3.3 compatible. Try "
                     "the 2.1 version of the tutorials.\n";
        glfwTerminate();
        return -1;
    }
    if (visible)
        showIcon(window);
    // A resize to what GL cannot draw (xdotool windowsize 32767 32767) aborted inside xcb.
    glfwSetWindowSizeLimits(window, 1, 1, maxWindowSide, maxWindowSide);
    useGameWindow(window);
    glewExperimental = true;
    if (glewInit() != GLEW_OK) {
        std::cerr << "Failed to initialize GLEW\n";
        return -1;
    }
    // Full screen on a monitor that cannot switch to the asked size, or under a window manager,
    // the window comes out another size: from here on the game draws to the one it got.
    width = place.width;
    height = place.height;
    int gotWidth = 0, gotHeight = 0;
    glfwGetFramebufferSize(window, &gotWidth, &gotHeight);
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
