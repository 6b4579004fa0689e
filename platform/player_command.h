#pragma once
// All the game sees of the keyboard, mouse and gamepad in one fixed step: what the player did,
// read from the platform in one place.
#include <array>
#include <set>

#include "platform/bindings.h"

class Platform;

// F1 to F5 and F9, in that order.
enum ModeKey { helpKey, frameRateKey, wireframeKey, samplingKey, mipmapKey, blendKey, modeKeyCount };

// W, S, D, A, and the gamepad's left stick.
struct WalkKeys {
    bool forward = false, back = false, right = false, left = false;
    // The stick past its dead zone, each -1 to 1: a full push forward walks as W does.
    float stickForward = 0, stickRight = 0;
};

struct PlayerCommand {
    std::array<bool, modeKeyCount> modeKeyWentDown{}; // pressed since the last step
    // The cursor's offset from the window's centre, in pixels (right and down are negative):
    // what the view turns by.
    double lookX = 0, lookY = 0;
    WalkKeys walk; // while jumping it counts twice
    bool jump = false;    // Space, or the gamepad's A
    bool pick = false;    // E, or X
    bool open = false;    // R, or B
    bool laptop = false;  // P
    bool monkey = false;  // K, for the riddle
};

// Reads one command per step and keeps what the edges need between steps.
class CommandReader {
  public:
    PlayerCommand read(Platform& input);
    // Forgets every press so far: from now on only keys held, or pressed later, count.
    void forgetPresses(Platform& input);
    // The next step measures no look offset: the pointer is put back at the centre first.
    void recentreNextStep() { recentre = true; }
    // The keys and buttons the actions answer to from the next step on.
    void useBindings(const Bindings& chosen) { bindings = chosen; }

  private:
    bool wentDown(Platform& input, int key);
    void addGamepad(Platform& input, PlayerCommand& command);
    std::set<int> keysSeenDown; // down when last asked
    Bindings bindings = defaultBindings();
    bool recentre = false;
    int lastWidth = -1, lastHeight = -1;
};
