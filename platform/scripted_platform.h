#pragma once
// A platform driven by a script of frames on a virtual clock, for tests and tools. The game
// still draws into the real window; only keys, cursor and time come from the script.
#include "platform/audio_device.h"
#include "platform/platform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

struct ScriptedFrame {
    // How far the virtual clock moves before this frame: one fixed step exactly, so every frame
    // runs one step and no frame's keys or cursor fall between steps.
    double seconds = 0.01666666753590107;
    std::set<int> keysDown; // keys held during this frame
    // Keys pressed and released just before this frame: like sticky keys, each is seen pressed
    // once, at its first query from here on. A key in it twice was tapped twice: its state shows
    // one press, the presses handed out show two.
    std::multiset<int> keysTapped;
    double cursorOffsetX = 0; // cursor offset from the window centre seen at this frame
    double cursorOffsetY = 0;
    // The pointer put at this window position instead, and left there until a frame moves it.
    bool pointerPlaced = false;
    double pointerX = 0, pointerY = 0;
    int wheel = 0; // wheel clicks turned just before this frame, up positive
    bool focused = true;    // the window holds the focus during this frame
    bool mouseDown = false; // the main mouse button is held during this frame
    bool gamepad = false;   // a gamepad is connected during this frame, with:
    GamepadSticks sticks;
    std::set<int> buttonsDown; // GLFW_GAMEPAD_BUTTON_* held during this frame
    // This many frames in a row are played alike: a day-long hold is one entry, not five million.
    std::size_t repeat = 1;
};

class ScriptedPlatform : public Platform {
  public:
    // The virtual clock starts at startSeconds (time spent loading) and ticks from startTickMs.
    explicit ScriptedPlatform(std::vector<ScriptedFrame> frames, double startSeconds = 0.0,
                              std::uint64_t startTickMs = 1000000);

    int keyState(int key) override;
    void cursorPosition(double& x, double& y) override;
    void setCursorPosition(double x, double y) override;
    void windowSize(int& width, int& height) override;
    void framebufferSize(int& width, int& height) override; // the real window's, when there is one
    double timeSeconds() override { return virtualSeconds; }
    std::uint64_t tickMilliseconds() override;
    bool windowShouldClose() override;
    void pollEvents() override;
    void swapBuffers() override;
    void setWindowTitle(const std::string& title) override { lastTitle = title; }
    void forgetEarlierPresses() override {
        keysStuck.clear();
        keysPressed.clear();
        clickStuck = false;
    }
    // A loopback device mixed on the virtual clock: each swap mixes the samples up to the next
    // frame's time, so a sound started in a frame's steps starts at that frame's time.
    bool openAudio() override;
    void closeAudio() override { audio.reset(); }

    // Receives the mix as it is rendered (interleaved stereo, 16 bits, audioSampleRate per second).
    AudioSink audioSink;
    static constexpr int audioSampleRate = 44100;
    // The virtual time of the mix's first sample; meaningful once the audio is open.
    double audioStartSeconds() const { return audioStart; }
    void holdPointer() override { pointerHeld = true; }
    void releasePointer() override { pointerHeld = false; }
    bool windowFocused() override { return finished() || scriptFrame(current).focused; }
    // Like the keys, a click let go is seen once at its first query from then on.
    bool mouseButtonDown() override;
    void setSwapInterval(int interval) override { swapInterval = interval; }
    bool gamepadSticks(GamepadSticks& sticks) override;
    int gamepadButton(int button) override;
    int takeWheelClicks() override {
        int clicks = wheelClicks;
        wheelClicks = 0;
        return clicks;
    }
    // The keys tapped before the frame, then the keys held in it and not in the one before.
    std::vector<int> takeKeyPresses() override { return std::exchange(keysPressed, {}); }
    int swapInterval = -1; // as asked last; -1 before anything asked

    // Called after each swap with the index of the frame just shown (screenshots, probes).
    std::function<void(std::size_t)> afterSwap;

    std::size_t frameIndex() const { return current; }
    bool finished() const { return current >= scriptLength(); }
    const std::string& title() const { return lastTitle; }
    bool isPointerHeld() const { return pointerHeld; }
    // The size answered while no window is open.
    struct Size {
        int x = 1280, y = 768;
    } sizeWithoutWindow;

    // Appends frames while running (a probe may extend the script).
    void append(const ScriptedFrame& frame);
    // Once the script has run out, plays its frames from `firstRepeated` on again and again
    // until `totalFrames` frames have been shown: long runs without a script that grows.
    void repeatFrom(std::size_t firstRepeated, std::size_t totalFrames);

  private:
    void enterFrame(std::size_t index);
    void notePresses(const ScriptedFrame& frame, const std::set<int>& keysWereDown);
    std::size_t scriptLength() const { return repeating ? repeatUntil : framesInScript(); }
    std::size_t framesInScript() const { return runEnds.empty() ? 0 : runEnds.back(); }
    const ScriptedFrame& scriptFrame(std::size_t index) const;

    std::vector<ScriptedFrame> frames;
    std::vector<std::size_t> runEnds; // the frame index just past each entry of `frames`
    std::size_t current = 0;
    bool repeating = false;
    std::size_t repeatStart = 0, repeatUntil = 0;
    double virtualSeconds;
    std::unique_ptr<AudioDevice> audio;
    double audioStart = 0;
    std::uint64_t tickBaseMs;
    double cursorX = 0, cursorY = 0;
    std::set<int> keysStuck; // tapped and not read yet
    bool clickStuck = false;  // the button was let go and not asked since
    bool pointerKept = false; // a placed pointer stays until a frame moves it
    int wheelClicks = 0;
    std::vector<int> keysPressed;
    std::string lastTitle;
    bool pointerHeld = false;
};

// Helpers to write frame scripts: holdKeys(n, keys) holds keys for n frames of 1/60 s.
std::vector<ScriptedFrame> holdKeys(std::size_t frameCount, std::set<int> keys = {},
                                    double secondsPerFrame = 0.01666666753590107);
void appendFrames(std::vector<ScriptedFrame>& script, const std::vector<ScriptedFrame>& more);
// How many frames a script plays, each entry counted with its repeats.
std::size_t countFrames(const std::vector<ScriptedFrame>& script);
// Keeps only the script's first `frameCount` frames.
void keepFirstFrames(std::vector<ScriptedFrame>& script, std::size_t frameCount);
