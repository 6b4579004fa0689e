#pragma once
// Enter is two keys, the main one and the keypad's, and a gamepad's Start button. A player uses
// whichever is under the hand.
#include "platform/platform.h"

// Whether the key is down, where GLFW_KEY_ENTER stands for either Enter key or Start. All are
// asked every time, so that a sticky press of one does not linger while another is held; Start
// only with a gamepad there.
bool keyDown(Platform& input, int key);
