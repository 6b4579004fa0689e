#include "platform/input_reader.h"
#include "platform/platform.h"
#include "platform/window_limits.h"

namespace {

bool pressed(Platform& input, int key) {
    return input.keyState(key) == GLFW_PRESS;
}

} // namespace

bool enterDown(Platform& input) {
    bool down = pressed(input, GLFW_KEY_ENTER);
    down = pressed(input, GLFW_KEY_KP_ENTER) || down;
    GamepadSticks sticks;
    if (input.gamepadSticks(sticks))
        down = (input.gamepadButton(GLFW_GAMEPAD_BUTTON_START) == GLFW_PRESS) || down;
    return down;
}

FrameInput PlatformReader::readFrame(bool stepsFollow) {
    input.pollEvents();
    FrameInput frame;
    frame.closeRequested = input.windowShouldClose();
    frame.seconds = input.timeSeconds();
    frame.tickMs = input.tickMilliseconds();
    input.windowSize(frame.windowWidth, frame.windowHeight);
    input.framebufferSize(frame.drawingWidth, frame.drawingHeight);
    for (int* side : {&frame.windowWidth, &frame.windowHeight, &frame.drawingWidth, &frame.drawingHeight})
        if (*side > maxWindowSide) {
            *side = maxWindowSide;
            frame.oversized = true;
        }
    frame.focused = input.windowFocused();
    frame.enter = enterDown(input);
    frame.escape = pressed(input, GLFW_KEY_ESCAPE);
    frame.space = !stepsFollow && pressed(input, GLFW_KEY_SPACE);
    frame.click = input.mouseButtonDown();
    frame.collisionLines = pressed(input, GLFW_KEY_B);
    frame.guidanceKey = !stepsFollow && pressed(input, GLFW_KEY_G);
    return frame;
}
