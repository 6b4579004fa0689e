#include "platform/enter_keys.h"

bool keyDown(Platform& input, int key) {
    bool down = input.keyState(key) == GLFW_PRESS;
    if (key == GLFW_KEY_ENTER) {
        down = (input.keyState(GLFW_KEY_KP_ENTER) == GLFW_PRESS) || down;
        GamepadSticks sticks;
        if (input.gamepadSticks(sticks))
            down = (input.gamepadButton(GLFW_GAMEPAD_BUTTON_START) == GLFW_PRESS) || down;
    }
    return down;
}
