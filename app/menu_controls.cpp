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

// What the keys newly down (against `before`) ask; a single press is `keys` = {it}, before = {}.
void addKeys(MenuControls& controls, const std::set<int>& keys, const std::set<int>& before) {
    controls.up = anyNew(keys, before, {GLFW_KEY_UP, GLFW_KEY_W}) || controls.up;
    controls.down = anyNew(keys, before, {GLFW_KEY_DOWN, GLFW_KEY_S}) || controls.down;
    controls.left = anyNew(keys, before, {GLFW_KEY_LEFT, GLFW_KEY_A}) || controls.left;
    controls.right = anyNew(keys, before, {GLFW_KEY_RIGHT, GLFW_KEY_D}) || controls.right;
    controls.act = anyNew(keys, before, {GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER}) || controls.act;
    controls.back = anyNew(keys, before, {GLFW_KEY_ESCAPE, GLFW_KEY_BACKSPACE}) || controls.back;
    controls.keyPressed = firstNew(keys, before);
}

} // namespace

void MenuControlReader::start(const FrameInput& frame) {
    keysBefore = frame.keysDown;
    buttonsBefore = frame.buttonsDown;
    clickBefore = frame.click;
    // The frame the menu opened in may be one of play, which leaves the pointer unread: where it
    // is is known from the menu's first frame on, and only a move after that picks a line.
    pointerKnown = false;
    pressesBeforeOpening = true;
}

MenuControls MenuControlReader::fromPointerAndPad(const FrameInput& frame, int hovered, bool pointerRead) {
    const std::set<int>& buttons = frame.buttonsDown;
    MenuControls controls;
    controls.up = anyNew(buttons, buttonsBefore, {GLFW_GAMEPAD_BUTTON_DPAD_UP});
    controls.down = anyNew(buttons, buttonsBefore, {GLFW_GAMEPAD_BUTTON_DPAD_DOWN});
    controls.left = anyNew(buttons, buttonsBefore, {GLFW_GAMEPAD_BUTTON_DPAD_LEFT});
    controls.right = anyNew(buttons, buttonsBefore, {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT});
    controls.act = anyNew(buttons, buttonsBefore, {GLFW_GAMEPAD_BUTTON_A});
    controls.back = anyNew(buttons, buttonsBefore, {GLFW_GAMEPAD_BUTTON_B});
    controls.buttonPressed = firstNew(buttons, buttonsBefore);
    controls.wheel = frame.wheel;
    controls.click = frame.click && !clickBefore;
    bool pointerMoved = pointerRead && pointerKnown && (frame.pointerX != pointerX || frame.pointerY != pointerY);
    pointerKnown = pointerKnown || pointerRead;
    // A click acts on the line under the pointer even when it did not move.
    controls.hovered = pointerMoved || controls.click ? hovered : -1;
    return controls;
}

std::vector<MenuControls> MenuControlReader::read(const FrameInput& frame, int hovered, bool pointerRead) {
    std::vector<MenuControls> asked{fromPointerAndPad(frame, hovered, pointerRead)};
    // Without presses (a recording made before they were kept, a frame of play) the keys newly
    // down stand for them, acted on with the pointer's and the pad's.
    if (frame.keyPresses.empty())
        addKeys(asked.front(), frame.keysDown, keysBefore);
    else if (!pressesBeforeOpening)
        for (int key : frame.keyPresses) {
            asked.emplace_back();
            addKeys(asked.back(), {key}, {});
        }
    pressesBeforeOpening = false;
    keysBefore = frame.keysDown;
    buttonsBefore = frame.buttonsDown;
    clickBefore = frame.click;
    if (pointerRead) {
        pointerX = frame.pointerX;
        pointerY = frame.pointerY;
    }
    return asked;
}
