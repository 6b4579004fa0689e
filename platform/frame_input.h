#pragma once
// All the program learns from the player and the window once a frame, read in one place: what
// the screens (the opening picture, play, the pause, the ending) act on.
#include <cstdint>
#include <set>
#include <vector>

struct FrameInput {
    double seconds = 0;         // the window system's clock
    std::uint64_t tickMs = 0;   // the countdowns' millisecond tick
    int windowWidth = 0, windowHeight = 0;
    // What the game draws into: not input, so a recording leaves it to the window it plays in.
    int drawingWidth = 0, drawingHeight = 0;
    // The window was made larger than GL draws (without a window manager nothing holds it to its
    // limits): its sizes here are cut to the limit, and the frame shows nothing.
    bool oversized = false;
    bool focused = true;        // the window holds the focus and is not minimised
    bool closeRequested = false;
    bool enter = false;         // either Enter key, or a gamepad's Start
    bool escape = false;
    bool space = false;         // read only where no step follows (the ending)
    bool click = false;         // the main mouse button
    bool collisionLines = false; // B held
    bool guidanceKey = false;   // G, read only where no step follows (the opening picture offers it)
    bool menu = false;          // a key bound to the menu (Tab, F10), or the gamepad's menu button (Start)
    bool quit = false;          // a key bound to quitting (Escape)
    bool screenshot = false;    // a key bound to the screenshot (F12)
    // Read only where no step follows (the menus): every key and gamepad button down, the left
    // stick folded into the d-pad, the pointer in window pixels and the wheel's clicks since the
    // last frame (up positive).
    std::set<int> keysDown;
    std::set<int> buttonsDown;
    double pointerX = 0, pointerY = 0;
    int wheel = 0;
    // The keys pressed since the last frame, in order, each press once: two quick taps within a
    // frame are two. Read only where no step follows. Recordings made before presses were kept
    // hold none; there the keys newly down stand for them.
    std::vector<int> keyPresses;
};
