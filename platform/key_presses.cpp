/*
 * Turns held keys into single presses by comparing each key's state with the one remembered from
 * the last call.
 */
#include "platform/key_presses.h"
#include "platform/platform.h"

#include <set>

namespace {
std::set<int> keysSeenDown; // down when last asked
}

bool keyWentDown(int key) {
    bool down = keyPressed(key);
    bool wasDown = keysSeenDown.count(key) != 0;
    if (down)
        keysSeenDown.insert(key);
    else
        keysSeenDown.erase(key);
    return down && !wasDown;
}

// A key still held afterwards counts as newly pressed at the next keyWentDown, since the cleared
// set no longer lists it.
void forgetKeyPresses() {
    platform().forgetEarlierPresses();
    keysSeenDown.clear();
}
