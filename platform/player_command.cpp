#include "platform/player_command.h"
#include "platform/gamepad.h"
#include "platform/platform.h"

namespace {

bool pressed(Platform& input, int key) {
    return input.keyState(key) == GLFW_PRESS;
}

WalkKeys readWalk(Platform& input) {
    WalkKeys walk;
    walk.forward = pressed(input, GLFW_KEY_W);
    walk.back = pressed(input, GLFW_KEY_S);
    walk.right = pressed(input, GLFW_KEY_D);
    walk.left = pressed(input, GLFW_KEY_A);
    return walk;
}

// The right stick turns the view as a mouse moved by this many pixels a step at full tilt, so the
// sensitivity and inverted y settings act on it alike.
constexpr double stickLookPixelsPerStep = 8.0;

bool buttonDown(Platform& input, int button) {
    return input.gamepadButton(button) == GLFW_PRESS;
}

} // namespace

bool CommandReader::wentDown(Platform& input, int key) {
    bool down = pressed(input, key);
    bool wasDown = keysSeenDown.count(key) != 0;
    if (down)
        keysSeenDown.insert(key);
    else
        keysSeenDown.erase(key);
    return down && !wasDown;
}

void CommandReader::forgetPresses(Platform& input) {
    input.forgetEarlierPresses();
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

    command.walk = readWalk(input);
    command.jump = pressed(input, GLFW_KEY_SPACE);
    command.pick = pressed(input, GLFW_KEY_E);
    command.open = pressed(input, GLFW_KEY_R);
    command.laptop = pressed(input, GLFW_KEY_P);
    command.monkey = pressed(input, GLFW_KEY_K);
    addGamepad(input, command);
    return command;
}

// Its buttons act as the keys they stand for: A as Space, X as E, B as R, read once a step.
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
    command.jump = buttonDown(input, GLFW_GAMEPAD_BUTTON_A) || command.jump;
    command.pick = buttonDown(input, GLFW_GAMEPAD_BUTTON_X) || command.pick;
    command.open = buttonDown(input, GLFW_GAMEPAD_BUTTON_B) || command.open;
}
