#include "app/menu_controls.h"
#include "platform/platform.h"

#include <initializer_list>

namespace {

bool anyNew(const std::set<int>& now, const std::set<int>& before, std::initializer_list<int> codes) {
    for (int code : codes)
        if (now.count(code) && !before.count(code))
            return true;
    return false;
}

int firstNew(const std::set<int>& now, const std::set<int>& before) {
    for (int code : now)
        if (!before.count(code))
            return code;
    return noKey;
}

} // namespace

void MenuControlReader::start(const FrameInput& frame) {
    keysBefore = frame.keysDown;
    buttonsBefore = frame.buttonsDown;
    clickBefore = frame.click;
    // The frame the menu opened in may be one of play, which leaves the pointer unread: where it
    // is is known from the menu's first frame on, and only a move after that picks a line.
    pointerKnown = false;
}

MenuControls MenuControlReader::read(const FrameInput& frame, int hovered, bool pointerRead) {
    const std::set<int>& keys = frame.keysDown;
    const std::set<int>& buttons = frame.buttonsDown;
    MenuControls controls;
    controls.up = anyNew(keys, keysBefore, {GLFW_KEY_UP, GLFW_KEY_W}) ||
                  anyNew(buttons, buttonsBefore, {GLFW_GAMEPAD_BUTTON_DPAD_UP});
    controls.down = anyNew(keys, keysBefore, {GLFW_KEY_DOWN, GLFW_KEY_S}) ||
                    anyNew(buttons, buttonsBefore, {GLFW_GAMEPAD_BUTTON_DPAD_DOWN});
    controls.left = anyNew(keys, keysBefore, {GLFW_KEY_LEFT, GLFW_KEY_A}) ||
                    anyNew(buttons, buttonsBefore, {GLFW_GAMEPAD_BUTTON_DPAD_LEFT});
    controls.right = anyNew(keys, keysBefore, {GLFW_KEY_RIGHT, GLFW_KEY_D}) ||
                     anyNew(buttons, buttonsBefore, {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT});
    controls.act = anyNew(keys, keysBefore, {GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER}) ||
                   anyNew(buttons, buttonsBefore, {GLFW_GAMEPAD_BUTTON_A});
    controls.back = anyNew(keys, keysBefore, {GLFW_KEY_ESCAPE, GLFW_KEY_BACKSPACE}) ||
                    anyNew(buttons, buttonsBefore, {GLFW_GAMEPAD_BUTTON_B});
    controls.keyPressed = firstNew(keys, keysBefore);
    controls.buttonPressed = firstNew(buttons, buttonsBefore);
    controls.wheel = frame.wheel;
    controls.click = frame.click && !clickBefore;
    bool pointerMoved = pointerRead && pointerKnown && (frame.pointerX != pointerX || frame.pointerY != pointerY);
    pointerKnown = pointerKnown || pointerRead;
    // A click acts on the line under the pointer even when it did not move.
    controls.hovered = pointerMoved || controls.click ? hovered : -1;
    keysBefore = keys;
    buttonsBefore = buttons;
    clickBefore = frame.click;
    if (pointerRead) {
        pointerX = frame.pointerX;
        pointerY = frame.pointerY;
    }
    return controls;
}
