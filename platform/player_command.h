#pragma once
// All the game sees of the keyboard and mouse in one fixed step, read from the platform in one
// place. The platform is asked in the same order and as often as a recording expects, so
// recordings made before play back alike.
#include <array>
#include <set>

class Platform;

// F1 to F5 and F9, in that order.
enum ModeKey { helpKey, frameRateKey, wireframeKey, samplingKey, mipmapKey, blendKey, modeKeyCount };

// W, S, D, A as asked once, and the gamepad's left stick.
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
    WalkKeys walk;
    bool jump = false;
    WalkKeys jumpWalk; // W, S, D, A asked again while Space is held: each doubles the walk
    bool pick = false;    // E
    bool open = false;    // R
    bool laptop = false;  // P; asked only while the laptop is off
    bool monkey = false;  // K, for the riddle
    // K asked again for the monkey's reply: a press tapped between two steps is seen once only,
    // so the two may differ.
    bool monkeyAgain = false;
};

// What the game tells the reader before a step: whether the laptop still waits for P.
struct CommandContext {
    bool laptopOff = true;
};

// Reads one command per step and keeps what the edges need between steps.
class CommandReader {
  public:
    PlayerCommand read(Platform& input, const CommandContext& context);
    // Forgets every press so far: from now on only keys held, or pressed later, count.
    void forgetPresses(Platform& input);
    // The next step measures no look offset: the pointer is put back at the centre first.
    void recentreNextStep() { recentre = true; }

  private:
    bool wentDown(Platform& input, int key);
    void addGamepad(Platform& input, PlayerCommand& command);
    std::set<int> keysSeenDown; // down when last asked
    bool recentre = false;
    int lastWidth = -1, lastHeight = -1;
};
