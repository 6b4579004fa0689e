/*
 * Repeats the ending frame by frame until a fresh key press, a closed window or the time limit
 * ends it.
 */
#include "app/held_ending.h"
#include "platform/enter_keys.h"

void holdEnding(Platform& input, const std::function<void()>& redraw) {
    const int endingKeys[] = {GLFW_KEY_ENTER, GLFW_KEY_ESCAPE, GLFW_KEY_SPACE};
    bool letGo[3] = {false, false, false}; // seen released since the game ended
    double start = input.timeSeconds();
    while (!input.windowShouldClose()) {
        for (int i = 0; i < 3; ++i) {
            if (!keyDown(input, endingKeys[i]))
                letGo[i] = true;
            else if (letGo[i])
                return;
        }
        if (input.timeSeconds() - start >= endingHoldSeconds)
            return;
        // Key states change here, so a release or press counts on the next pass.
        input.pollEvents();
        redraw();
        input.swapBuffers();
    }
}
