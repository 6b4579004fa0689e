#include "platform/input_reader.h"
#include "platform/platform.h"
#include "platform/window_limits.h"

#include <map>

namespace {

bool pressed(Platform& input, int key) {
    return input.keyState(key) == GLFW_PRESS;
}

// Each key asked once a frame: a sticky tap is seen by every field that reads it.
class KeysOfFrame {
  public:
    explicit KeysOfFrame(Platform& input) : input(input) {}
    bool down(int key) {
        if (key == noKey)
            return false;
        auto [at, fresh] = seen.emplace(key, false);
        if (fresh)
            at->second = pressed(input, key);
        return at->second;
    }
    bool anyDown(const ActionBinding& binding) {
        bool any = false;
        for (int key : binding.keys)
            any = down(key) || any;
        return any;
    }

  private:
    Platform& input;
    std::map<int, bool> seen;
};

// The keys a frame read where no step follows holds: those a control may be bound to, and the
// menus' own.
bool menuReadsKey(int key) {
    return bindableKey(key) || key == GLFW_KEY_BACKSPACE || key == GLFW_KEY_KP_ENTER;
}

constexpr float stickAsPad = 0.5f; // past this the left stick counts as the d-pad in the menus

void addStickAsPad(const GamepadSticks& sticks, std::set<int>& buttons) {
    if (sticks.leftY < -stickAsPad)
        buttons.insert(GLFW_GAMEPAD_BUTTON_DPAD_UP);
    if (sticks.leftY > stickAsPad)
        buttons.insert(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    if (sticks.leftX < -stickAsPad)
        buttons.insert(GLFW_GAMEPAD_BUTTON_DPAD_LEFT);
    if (sticks.leftX > stickAsPad)
        buttons.insert(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT);
}

} // namespace

void PlatformReader::useBindings(const Bindings& chosen) {
    bindings = chosen;
    commands.useBindings(chosen);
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
    KeysOfFrame keys(input);
    frame.enter = keys.down(GLFW_KEY_KP_ENTER);
    frame.enter = keys.down(GLFW_KEY_ENTER) || frame.enter;
    frame.escape = keys.down(GLFW_KEY_ESCAPE);
    frame.space = !stepsFollow && keys.down(GLFW_KEY_SPACE);
    frame.click = input.mouseButtonDown();
    frame.collisionLines = keys.anyDown(bindings.of(Action::lines));
    frame.menu = keys.anyDown(bindings.of(Action::menu));
    frame.quit = keys.anyDown(bindings.of(Action::quit));
    frame.screenshot = keys.anyDown(bindings.of(Action::screenshot));
    frame.wheel = input.takeWheelClicks();
    std::vector<int> presses = input.takeKeyPresses(); // taken in every frame: play's are not the menu's
    GamepadSticks sticks;
    bool gamepad = input.gamepadSticks(sticks);
    if (gamepad) {
        bool start = input.gamepadButton(GLFW_GAMEPAD_BUTTON_START) == GLFW_PRESS;
        frame.enter = start || frame.enter;
        int menuButton = bindings.of(Action::menu).button;
        frame.menu = (menuButton == GLFW_GAMEPAD_BUTTON_START ? start
                                                               : menuButton != noKey &&
                                                                     input.gamepadButton(menuButton) == GLFW_PRESS) ||
                     frame.menu;
        if (start)
            frame.buttonsDown.insert(GLFW_GAMEPAD_BUTTON_START);
    }
    if (stepsFollow)
        return frame;
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key)
        if (menuReadsKey(key)) {
            if (keys.down(key))
                frame.keysDown.insert(key);
        }
    for (int key : {GLFW_KEY_F1, GLFW_KEY_F2, GLFW_KEY_F3, GLFW_KEY_F4, GLFW_KEY_F5, GLFW_KEY_F9})
        keys.down(key); // the fixed keys: no tap made in a menu acts in play afterwards
    for (int key : presses)
        if (menuReadsKey(key))
            frame.keyPresses.push_back(key);
    frame.guidanceKey = frame.keysDown.count(GLFW_KEY_G) != 0;
    if (gamepad) {
        for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; ++button)
            if (button != GLFW_GAMEPAD_BUTTON_START && input.gamepadButton(button) == GLFW_PRESS)
                frame.buttonsDown.insert(button);
        addStickAsPad(sticks, frame.buttonsDown);
    }
    input.cursorPosition(frame.pointerX, frame.pointerY);
    return frame;
}
