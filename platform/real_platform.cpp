#include "platform/platform.h"
#include "platform/audio_device.h"
#include "platform/window_limits.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// Last: Xlib's macros would clash with names above.
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

// Moving the window takes the held pointer along, and GLFW counts that as mouse movement. It shows
// in the poll that saw the move or a few later: under Xvfb it came some 15 ms after, three fast
// frames on. A short move leaves the pointer inside at another place, unseen until the mouse next
// moves: so the pointer is put back at the centre at once.
bool windowMoved = false;
void noteWindowMoved(GLFWwindow*, int, int) {
    windowMoved = true;
}

// The wheel's movement since the menus last asked; whole clicks are handed out, the rest kept.
double wheelTurned = 0;
void noteWheel(GLFWwindow*, double, double y) {
    wheelTurned += y;
}

// The keys pressed since the platform last handed them out, in order: two taps within a frame are
// two, where the key's state read once a frame shows one.
std::vector<int> keysPressed;
void noteKey(GLFWwindow*, int key, int, int action, int) {
    if (action == GLFW_PRESS && key != GLFW_KEY_UNKNOWN && keysPressed.size() < maxKeyPressesKept)
        keysPressed.push_back(key);
}

// GLFW's X handles, looked up at run time: a GLFW built for Wayland alone has none (and needs none,
// its held pointer does not move with the window).
struct X11Handles {
    Display* (*display)() = nullptr;
    Window (*window)(GLFWwindow*) = nullptr;
};

X11Handles findX11Handles() {
    X11Handles found;
    found.display = reinterpret_cast<Display* (*)()>(dlsym(RTLD_DEFAULT, "glfwGetX11Display"));
    found.window = reinterpret_cast<Window (*)(GLFWwindow*)>(dlsym(RTLD_DEFAULT, "glfwGetX11Window"));
    return found;
}

// The first joystick GLFW has a gamepad mapping for, read now; false when there is none.
bool readGamepad(GLFWgamepadstate& state) {
    if (!gameWindow())
        return false;
    for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick)
        if (glfwJoystickIsGamepad(joystick) && glfwGetGamepadState(joystick, &state))
            return true;
    return false;
}

// A driver's odd reading is put back within the stick's travel, and one that is no number at rest.
float boundedAxis(float axis) {
    return std::isfinite(axis) ? std::fmax(-1.0f, std::fmin(1.0f, axis)) : 0.0f;
}

// Forwards every question to GLFW and the system clock.
class RealPlatform : public Platform {
  public:
    RealPlatform() : x11(findX11Handles()) {}
    int keyState(int key) override { return window() ? glfwGetKey(window(), key) : GLFW_RELEASE; }
    // Just after a move, the window's centre: no look offset, and recordings play it back alike.
    void cursorPosition(double& x, double& y) override {
        x = y = 0;
        if (heldStill()) {
            int width = 0, height = 0;
            windowSize(width, height);
            x = double(width / 2);
            y = double(height / 2);
        } else if (window()) {
            glfwGetCursorPos(window(), &x, &y);
        }
    }
    void setCursorPosition(double x, double y) override {
        if (window())
            glfwSetCursorPos(window(), x, y);
    }
    void windowSize(int& width, int& height) override {
        width = height = 0;
        if (window())
            glfwGetWindowSize(window(), &width, &height);
        // GLFW's size trails the server's by the events not yet read; GL sizes its image by the
        // server's, so a size past the limits the server already has is told at once.
        if (serverOversized) {
            width = std::max(width, serverWidth);
            height = std::max(height, serverHeight);
        }
    }
    void framebufferSize(int& width, int& height) override {
        width = height = 0;
        if (window())
            glfwGetFramebufferSize(window(), &width, &height);
    }
    double timeSeconds() override { return glfwGetTime(); }
    std::uint64_t tickMilliseconds() override {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    std::int64_t calendarSeconds() override { return std::int64_t(std::time(nullptr)); }
    bool windowShouldClose() override { return window() && glfwWindowShouldClose(window()); }
    // A move seen in this poll holds the cursor answer still and puts the pointer back. GLFW keeps
    // no sticky gamepad buttons: the presses seen at each poll are kept until asked.
    void pollEvents() override {
        glfwPollEvents();
        serverOversized = !serverSizeFits();
        pollsHeldStill = windowMoved ? 2 : std::max(0, pollsHeldStill - 1);
        if (windowMoved) {
            heldStillUntil = glfwGetTime() + moveSettleSeconds;
            pointerToCentre();
        }
        windowMoved = false;
        GLFWgamepadstate state;
        if (readGamepad(state))
            for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; ++button)
                if (state.buttons[button] == GLFW_PRESS)
                    buttonsStuck.insert(button);
    }
    // Without a window manager X takes any size up to 32767, and GL sizes the frame's image by
    // the server's size when it draws: past GL's limits, xcb aborts on sending it. A frame during
    // which the window was past them, even for a moment, is not shown.
    void swapBuffers() override {
        if (!window())
            return;
        if (grewPastLimitsSincePoll() || !serverSizeFits())
            return;
        glfwSwapBuffers(window());
    }
    void setWindowSize(int width, int height) override {
        if (window())
            glfwSetWindowSize(window(), width, height);
    }
    void setWindowTitle(const std::string& title) override {
        if (window())
            glfwSetWindowTitle(window(), title.c_str());
    }
    void holdPointer() override {
        if (!window())
            return;
        glfwSetInputMode(window(), GLFW_CURSOR, GLFW_CURSOR_DISABLED);
        if (rawMotionWanted)
            holdRawMotion();
    }
    void useRawMotion(bool wanted) override { rawMotionWanted = wanted; }
    // Switching sticky keys and buttons off releases every one kept only for its press.
    void forgetEarlierPresses() override {
        if (!window())
            return;
        glfwSetInputMode(window(), GLFW_STICKY_KEYS, GLFW_FALSE);
        glfwSetInputMode(window(), GLFW_STICKY_KEYS, GLFW_TRUE);
        buttonsStuck.clear();
        keysPressed.clear();
        glfwSetInputMode(window(), GLFW_STICKY_MOUSE_BUTTONS, GLFW_FALSE);
        glfwSetInputMode(window(), GLFW_STICKY_MOUSE_BUTTONS, GLFW_TRUE);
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
        return window() && glfwGetWindowAttrib(window(), GLFW_FOCUSED) && !glfwGetWindowAttrib(window(), GLFW_ICONIFIED);
    }
    bool mouseButtonDown() override {
        return window() && glfwGetMouseButton(window(), GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
    }
    // Raw motion only while held: a free pointer moves as the desktop's does.
    void releasePointer() override {
        if (!window())
            return;
        if (glfwGetInputMode(window(), GLFW_RAW_MOUSE_MOTION))
            glfwSetInputMode(window(), GLFW_RAW_MOUSE_MOTION, GLFW_FALSE);
        glfwSetInputMode(window(), GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    }
    void setSwapInterval(int interval) override {
        if (window())
            glfwSwapInterval(interval);
    }
    bool gamepadSticks(GamepadSticks& sticks) override {
        sticks = {};
        GLFWgamepadstate state;
        if (!readGamepad(state))
            return false;
        sticks.leftX = boundedAxis(state.axes[GLFW_GAMEPAD_AXIS_LEFT_X]);
        sticks.leftY = boundedAxis(state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]);
        sticks.rightX = boundedAxis(state.axes[GLFW_GAMEPAD_AXIS_RIGHT_X]);
        sticks.rightY = boundedAxis(state.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y]);
        return true;
    }
    int gamepadButton(int button) override {
        if (button < 0 || button > GLFW_GAMEPAD_BUTTON_LAST)
            return GLFW_RELEASE;
        bool stuck = buttonsStuck.erase(button) != 0;
        GLFWgamepadstate state;
        bool down = readGamepad(state) && state.buttons[button] == GLFW_PRESS;
        return down || stuck ? GLFW_PRESS : GLFW_RELEASE;
    }

    int takeWheelClicks() override {
        double whole = std::trunc(wheelTurned);
        wheelTurned -= whole;
        return int(std::fmax(-100.0, std::fmin(100.0, whole)));
    }
    std::vector<int> takeKeyPresses() override { return std::exchange(keysPressed, {}); }

  private:
    static GLFWwindow* window() { return gameWindow(); }
    void holdRawMotion() {
        if (glfwRawMouseMotionSupported()) {
            glfwSetInputMode(window(), GLFW_RAW_MOUSE_MOTION, GLFW_TRUE);
        } else if (!rawMotionReported) {
            rawMotionReported = true; // once per run, however often the pointer is held
            std::cerr << "No raw mouse motion here: mouse-look follows the pointer's acceleration\n";
        }
    }

    // GLFW keeps a held pointer's position to itself: it is set through X.
    void pointerToCentre() {
        Display* display = x11.display && x11.window ? x11.display() : nullptr;
        if (!window() || !display || glfwGetInputMode(window(), GLFW_CURSOR) != GLFW_CURSOR_DISABLED)
            return;
        int width = 0, height = 0;
        windowSize(width, height);
        XWarpPointer(display, 0, x11.window(window()), 0, 0, 0, 0, width / 2, height / 2);
        XFlush(display);
    }

    // Asks the server for the window's size now; true where there is no X window to ask.
    bool serverSizeFits() {
        Display* display = x11.display && x11.window ? x11.display() : nullptr;
        if (!window() || !display)
            return true;
        Window root;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (!XGetGeometry(display, x11.window(window()), &root, &x, &y, &width, &height, &border, &depth))
            return true;
        serverWidth = int(std::min(width, 1u << 20));
        serverHeight = int(std::min(height, 1u << 20));
        return serverWidth <= maxWindowSide && serverHeight <= maxWindowSide;
    }

    // Whether the server told of a size past the limits since the last poll: the events are
    // looked at where they wait, and left for GLFW.
    bool grewPastLimitsSincePoll() {
        Display* display = x11.display && x11.window ? x11.display() : nullptr;
        if (!display)
            return false;
        XSync(display, False);
        struct Look {
            Window window;
            bool found;
        } look{x11.window(window()), false};
        auto oversizedConfigure = [](Display*, XEvent* event, XPointer arg) -> Bool {
            Look* seen = reinterpret_cast<Look*>(arg);
            if (event->type == ConfigureNotify && event->xconfigure.window == seen->window &&
                (event->xconfigure.width > maxWindowSide || event->xconfigure.height > maxWindowSide))
                seen->found = true;
            return False; // nothing is taken from the queue
        };
        XEvent unused;
        XCheckIfEvent(display, &unused, oversizedConfigure, reinterpret_cast<XPointer>(&look));
        return look.found;
    }

    X11Handles x11;
    bool serverOversized = false;
    int serverWidth = 0, serverHeight = 0;
    std::unique_ptr<AudioDevice> device;
    bool silenceReported = false;
    bool rawMotionWanted = false;
    bool rawMotionReported = false;
    std::set<int> buttonsStuck; // pressed at a poll and not asked since
    // After a move the cursor answer is the centre for this poll and the next, and this long.
    static constexpr double moveSettleSeconds = 0.1;
    int pollsHeldStill = 0;
    double heldStillUntil = -1;
    bool heldStill() const { return gameWindow() && (pollsHeldStill > 0 || glfwGetTime() < heldStillUntil); }
};

} // namespace

void useGameWindow(GLFWwindow* opened) {
    glfwMakeContextCurrent(opened);
    if (opened) {
        glfwSetWindowPosCallback(opened, noteWindowMoved);
        glfwSetScrollCallback(opened, noteWheel);
        glfwSetKeyCallback(opened, noteKey);
        wheelTurned = 0;
        keysPressed.clear();
    }
}

GLFWwindow* gameWindow() {
    return glfwGetCurrentContext();
}

std::unique_ptr<Platform> makeRealPlatform() {
    return std::make_unique<RealPlatform>();
}
