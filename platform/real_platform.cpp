#include "platform/platform.h"
#include "platform/audio_device.h"

#include <iostream>
#include <memory>

#include <chrono>

namespace {

GLFWwindow* window = nullptr;

// Forwards every question to GLFW and the system clock.
class RealPlatform : public Platform {
  public:
    int keyState(int key) override { return window ? glfwGetKey(window, key) : GLFW_RELEASE; }
    void cursorPosition(double& x, double& y) override {
        x = y = 0;
        if (window)
            glfwGetCursorPos(window, &x, &y);
    }
    void setCursorPosition(double x, double y) override {
        if (window)
            glfwSetCursorPos(window, x, y);
    }
    void windowSize(int& width, int& height) override {
        width = height = 0;
        if (window)
            glfwGetWindowSize(window, &width, &height);
    }
    void framebufferSize(int& width, int& height) override {
        width = height = 0;
        if (window)
            glfwGetFramebufferSize(window, &width, &height);
    }
    double timeSeconds() override { return glfwGetTime(); }
    std::uint64_t tickMilliseconds() override {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    bool windowShouldClose() override { return window && glfwWindowShouldClose(window); }
    void pollEvents() override { glfwPollEvents(); }
    void swapBuffers() override {
        if (window)
            glfwSwapBuffers(window);
    }
    void setWindowTitle(const std::string& title) override {
        if (window)
            glfwSetWindowTitle(window, title.c_str());
    }
    void holdPointer() override {
        if (window)
            glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    }
    // Switching sticky keys and buttons off releases every one kept only for its press.
    void forgetEarlierPresses() override {
        if (!window)
            return;
        glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_FALSE);
        glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_TRUE);
        glfwSetInputMode(window, GLFW_STICKY_MOUSE_BUTTONS, GLFW_FALSE);
        glfwSetInputMode(window, GLFW_STICKY_MOUSE_BUTTONS, GLFW_TRUE);
    }
    bool openAudio() override {
        if (!device)
            device = AudioDevice::openDefault();
        if (!device && !silenceReported) {
            silenceReported = true; // once per run, however many games it plays
            std::cerr << "No audio device: playing without sound\n";
        }
        return device != nullptr;
    }
    void closeAudio() override { device.reset(); }
    bool windowFocused() override {
        return window && glfwGetWindowAttrib(window, GLFW_FOCUSED) && !glfwGetWindowAttrib(window, GLFW_ICONIFIED);
    }
    bool mouseButtonDown() override {
        return window && glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
    }
    void releasePointer() override {
        if (window)
            glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    }
    void setSwapInterval(int interval) override {
        if (window)
            glfwSwapInterval(interval);
    }

  private:
    std::unique_ptr<AudioDevice> device;
    bool silenceReported = false;
};

RealPlatform realPlatform;
Platform* activePlatform = &realPlatform;

} // namespace

void useGameWindow(GLFWwindow* opened) {
    window = opened;
}

GLFWwindow* gameWindow() {
    return window;
}

Platform& platform() {
    return *activePlatform;
}

void installPlatform(Platform* replacement) {
    activePlatform = replacement ? replacement : &realPlatform;
}
