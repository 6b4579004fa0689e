/*
 * Turns the platform's raw key and cursor answers into one PlayerCommand for each step. A sticky
 * press is used up by the first query that sees it, so the order and number of queries in
 * CommandReader::read decide which field receives a tap. Between steps the reader keeps the mode
 * keys last seen down, the window size and a pending recentre request.
 */
#include "platform/player_command.h"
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

PlayerCommand CommandReader::read(Platform& input, const CommandContext& context) {
    PlayerCommand command;
    const int modeKeys[modeKeyCount] = {GLFW_KEY_F1, GLFW_KEY_F2, GLFW_KEY_F3,
                                        GLFW_KEY_F4, GLFW_KEY_F5, GLFW_KEY_F9};
    for (int i = 0; i < modeKeyCount; ++i)
        command.modeKeyWentDown[std::size_t(i)] = wentDown(input, modeKeys[i]);

    double cursorX = 0, cursorY = 0;
    input.cursorPosition(cursorX, cursorY);
    int width = 0, height = 0;
    input.windowSize(width, height);
    // Moved only after the cursor was read, so each offset covers one step's motion: width 1280
    // and cursor 650 give lookX 640 - 650 = -10.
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
    if (command.jump)
        command.jumpWalk = readWalk(input);
    command.pick = pressed(input, GLFW_KEY_E);
    command.open = pressed(input, GLFW_KEY_R);
    if (context.laptopOff)
        command.laptop = pressed(input, GLFW_KEY_P);
    command.monkey = pressed(input, GLFW_KEY_K);
    command.monkeyAgain = pressed(input, GLFW_KEY_K);
    return command;
}
