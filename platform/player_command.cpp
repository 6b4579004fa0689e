#include "platform/player_command.h"
#include "platform/gamepad.h"
#include "platform/platform.h"

namespace {

bool pressed(Platform& input, int key) {
    return input.keyState(key) == GLFW_PRESS;
}

// Either key of the action held; both are asked, so a sticky tap of one is not left over.
bool actionHeld(Platform& input, const Bindings& bindings, Action action) {
    bool held = false;
    for (int key : bindings.of(action).keys)
        held = (key != noKey && pressed(input, key)) || held;
    return held;
}

WalkKeys readWalk(Platform& input, const Bindings& bindings) {
    WalkKeys walk;
    walk.forward = actionHeld(input, bindings, Action::forward);
    walk.back = actionHeld(input, bindings, Action::back);
    walk.right = actionHeld(input, bindings, Action::right);
    walk.left = actionHeld(input, bindings, Action::left);
    return walk;
}

// The right stick turns the view as a mouse moved by this many pixels a step at full tilt, so the
// sensitivity and inverted y settings act on it alike.
constexpr double stickLookPixelsPerStep = 8.0;

bool buttonDown(Platform& input, const Bindings& bindings, Action action) {
    int button = bindings.of(action).button;
    return button != noKey && input.gamepadButton(button) == GLFW_PRESS;
}

} // namespace

bool CommandReader::wentDown(Platform& input, int key) {
    bool down = pressed(input, key);
    // Looked up before the set changes: a key held for three steps gives true, false, false.
    bool wasDown = keysSeenDown.count(key) != 0;
    if (down)
        keysSeenDown.insert(key);
    else
        keysSeenDown.erase(key);
    return down && !wasDown;
}

void CommandReader::forgetPresses(Platform& input) {
    input.forgetEarlierPresses();
    // With the set empty, a mode key still held counts as newly pressed at the next read.
    keysSeenDown.clear();
}

PlayerCommand CommandReader::read(Platform& input) {
    PlayerCommand command;
    const int modeKeys[modeKeyCount] = {GLFW_KEY_F1, GLFW_KEY_F2, GLFW_KEY_F3,
                                        GLFW_KEY_F4, GLFW_KEY_F5, GLFW_KEY_F9};
    for (int i = 0; i < modeKeyCount; ++i)
        command.modeKeyWentDown[std::size_t(i)] = wentDown(input, modeKeys[i]);

    double cursorX = 0, cursorY = 0;
    input.cursorPosition(cursorX, cursorY);
    int width = 0, height = 0;
    input.windowSize(width, height);
    input.setCursorPosition(double(width / 2), double(height / 2));
    // Against a centre that moved (a resize) or a pointer left elsewhere, the offset means nothing.
    bool sizeChanged = lastWidth >= 0 && (width != lastWidth || height != lastHeight);
    lastWidth = width;
    lastHeight = height;
    if (!recentre && !sizeChanged) {
        command.lookX = double(width / 2) - cursorX;
        command.lookY = double(height / 2) - cursorY;
    }
    recentre = false;

    command.walk = readWalk(input, bindings);
    command.jump = actionHeld(input, bindings, Action::jump);
    command.pick = actionHeld(input, bindings, Action::pick);
    command.open = actionHeld(input, bindings, Action::open);
    command.laptop = actionHeld(input, bindings, Action::laptop);
    command.monkey = actionHeld(input, bindings, Action::monkey);
    addGamepad(input, command);
    return command;
}

// Its buttons act as the keys of their actions (by default A as Space, X as E, B as R), read once a step.
void CommandReader::addGamepad(Platform& input, PlayerCommand& command) {
    GamepadSticks sticks;
    if (!input.gamepadSticks(sticks))
        return;
    glm::vec2 walk = stickPush(sticks.leftX, sticks.leftY);
    command.walk.stickForward = -walk.y;
    command.walk.stickRight = walk.x;
    glm::vec2 look = stickPush(sticks.rightX, sticks.rightY);
    command.lookX -= double(look.x) * stickLookPixelsPerStep;
    command.lookY -= double(look.y) * stickLookPixelsPerStep;
    command.jump = buttonDown(input, bindings, Action::jump) || command.jump;
    command.pick = buttonDown(input, bindings, Action::pick) || command.pick;
    command.open = buttonDown(input, bindings, Action::open) || command.open;
    command.laptop = buttonDown(input, bindings, Action::laptop) || command.laptop;
    command.monkey = buttonDown(input, bindings, Action::monkey) || command.monkey;
    command.walk.forward = buttonDown(input, bindings, Action::forward) || command.walk.forward;
    command.walk.back = buttonDown(input, bindings, Action::back) || command.walk.back;
    command.walk.left = buttonDown(input, bindings, Action::left) || command.walk.left;
    command.walk.right = buttonDown(input, bindings, Action::right) || command.walk.right;
}
