#pragma once
// Enter is two keys: the main one and the keypad's. A player uses whichever is under the hand.
#include "platform/platform.h"

// Whether the key is down, where GLFW_KEY_ENTER stands for either Enter key. Both are asked
// every time, so that a sticky press of one does not linger while the other is held.
bool keyDown(Platform& input, int key);
