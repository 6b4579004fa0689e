#pragma once
// The one reader of the player's input: once a frame what the screens act on, once a step what
// the game acts on. The live form reads a platform; a recording's playback answers from a file.
#include "platform/bindings.h"
#include "platform/frame_input.h"
#include "platform/player_command.h"

class Platform;

class InputReader {
  public:
    virtual ~InputReader() = default;
    // Polls the window system, then reads the frame's clocks, sizes, focus and keys. While steps
    // follow in the frame, the keys they read (Space among them) are left to them: a tap is
    // seen once, by whoever asks first.
    virtual FrameInput readFrame(bool stepsFollow) = 0;
    // The command of one fixed step.
    virtual PlayerCommand readStep() = 0;
    // Forgets every press so far: from now on only keys held, or pressed later, count.
    virtual void forgetPresses() {}
    // The next step measures no look offset: the pointer is put back at the centre first.
    virtual void recentreNextStep() {}
    // The keys and buttons each action answers to, from now on.
    virtual void useBindings(const Bindings&) {}
};

// Reads the platform: keys, cursor, window, clocks, focus and the first gamepad.
class PlatformReader : public InputReader {
  public:
    explicit PlatformReader(Platform& input) : input(input) {}
    FrameInput readFrame(bool stepsFollow) override;
    PlayerCommand readStep() override { return commands.read(input); }
    void forgetPresses() override { commands.forgetPresses(input); }
    void recentreNextStep() override { commands.recentreNextStep(); }
    void useBindings(const Bindings& bindings) override;

  private:
    Platform& input;
    CommandReader commands;
    Bindings bindings = defaultBindings();
};
