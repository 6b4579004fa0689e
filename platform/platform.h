#pragma once
// The only door to keys, cursor, window size, clocks and the sound device. The real form asks GLFW and the
// operating system; tests and tools install a scripted form with a virtual clock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#ifndef GLFW_INCLUDE_NONE
#define GLFW_INCLUDE_NONE
#endif
#include <GLFW/glfw3.h> // key codes and GLFW_PRESS only

#include "platform/gamepad.h"

class Platform {
  public:
    virtual ~Platform() = default;
    // GLFW_PRESS or GLFW_RELEASE, with sticky keys: a press released since the last query counts once.
    virtual int keyState(int key) = 0;
    virtual void cursorPosition(double& x, double& y) = 0;
    virtual void setCursorPosition(double x, double y) = 0;
    virtual void windowSize(int& width, int& height) = 0;
    // The pixels the game draws into; full screen or under a window manager they may differ
    // from the size asked for, and they change when the window is resized.
    virtual void framebufferSize(int& width, int& height) = 0;
    // Seconds since the window system started (glfwGetTime).
    virtual double timeSeconds() = 0;
    // Monotonic milliseconds for the countdowns; 64 bits so it never wraps during a game.
    virtual std::uint64_t tickMilliseconds() = 0;
    // The calendar's time now, seconds since 1970 (what a screenshot is named after).
    virtual std::int64_t calendarSeconds() { return 0; }
    virtual bool windowShouldClose() = 0;
    virtual void pollEvents() = 0;
    virtual void swapBuffers() = 0;
    virtual void setWindowTitle(const std::string& title) = 0;
    // Asks the window system for this window size (a window manager may give another).
    virtual void setWindowSize(int, int) {}
    // Drops presses released before now that the game has not read yet (sticky keys and buttons).
    virtual void forgetEarlierPresses() {}
    // The sound device, opened after the window with its OpenAL context current; false when
    // there is none, and the game then plays silently.
    virtual bool openAudio() { return false; }
    virtual void closeAudio() {}
    // Hides the pointer and keeps it inside the window for mouse-look; the cursor position
    // then keeps moving without bounds and is still re-centred every step.
    virtual void holdPointer() = 0;
    // Whether a held pointer gives the mouse's raw motion, past the pointer's acceleration, where
    // the system has it; asked before the pointer is first held.
    virtual void useRawMotion(bool) {}
    // Frames per screen refresh the swap waits for: 1 with vertical sync, 0 without.
    virtual void setSwapInterval(int) {}
    // Whether the window holds the keyboard focus and is not minimised.
    virtual bool windowFocused() { return true; }
    // Whether the main mouse button is down.
    virtual bool mouseButtonDown() { return false; }
    // Shows the pointer again and lets it leave the window (holdPointer takes it back).
    virtual void releasePointer() {}
    // The first connected gamepad's sticks, each axis within [-1, 1]; false, with the sticks at
    // rest, when none is connected. Its buttons are asked only after this said true.
    virtual bool gamepadSticks(GamepadSticks& sticks) {
        sticks = {};
        return false;
    }
    // GLFW_PRESS or GLFW_RELEASE for a GLFW_GAMEPAD_BUTTON_*, sticky as the keys are: a press
    // released since the last query of that button counts once.
    virtual int gamepadButton(int) { return GLFW_RELEASE; }
    // The mouse wheel's clicks since the last call, up positive.
    virtual int takeWheelClicks() { return 0; }
    // The keys pressed since the last call, in order, each press once (held keys' repeats are
    // not presses); at most maxKeyPressesKept, the latest dropped past that.
    virtual std::vector<int> takeKeyPresses() { return {}; }
};

constexpr std::size_t maxKeyPressesKept = 64;

// The game's window once it is open (null before and after): the window whose GL context is
// current, so GLFW itself keeps it. The platforms ask it for keys, cursor and sizes, and swap it.
void useGameWindow(GLFWwindow* window);
GLFWwindow* gameWindow();

// The platform of the real window, keyboard, mouse, gamepads, clocks and sound device.
std::unique_ptr<Platform> makeRealPlatform();
