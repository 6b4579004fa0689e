#pragma once
// A platform for tests that hold keys and place the cursor by hand: no events, no clock.
#include "platform/platform.h"

#include <set>

class HeldKeys : public Platform {
  public:
    explicit HeldKeys(int width = 800, int height = 600)
        : cursorX(width / 2.0), cursorY(height / 2.0), width(width), height(height) {}

    std::set<int> down;     // keys held now
    double cursorX, cursorY; // where the cursor is; the game may move it back
    int width, height;       // the window size reported

    int keyState(int key) override { return down.count(key) ? GLFW_PRESS : GLFW_RELEASE; }
    void cursorPosition(double& x, double& y) override {
        x = cursorX;
        y = cursorY;
    }
    void setCursorPosition(double x, double y) override {
        cursorX = x;
        cursorY = y;
    }
    void windowSize(int& w, int& h) override {
        w = width;
        h = height;
    }
    void framebufferSize(int& w, int& h) override {
        w = width;
        h = height;
    }
    double timeSeconds() override { return 0; }
    std::uint64_t tickMilliseconds() override { return 0; }
    bool windowShouldClose() override { return false; }
    void pollEvents() override {}
    void swapBuffers() override {}
    void setWindowTitle(const std::string&) override {}
    void holdPointer() override {}
};
