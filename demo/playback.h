#pragma once
// A recording played again: its frames and steps answer the game's reader, its console lines
// and checksums are held against what the game prints and becomes, and the game draws into the
// real window with its sound mixed on the recorded clock.
#include "app/demo_file.h"
#include "platform/audio_device.h"
#include "platform/input_reader.h"
#include "platform/platform.h"

#include <functional>
#include <memory>
#include <string>

class Game;

class Playback : public Platform, public InputReader {
  public:
    explicit Playback(const Demo& demo);

    // The reader's side.
    FrameInput readFrame(bool stepsFollow) override;
    PlayerCommand readStep() override;
    // After each step: the recording's checksum, where it has one, against the game's.
    void afterStep(const Game& game);
    void consoleLine(const std::string& text); // checked against the recorded lines

    // The window's side: what is drawn and heard. The recording answers every question of input.
    int keyState(int) override { return GLFW_RELEASE; }
    void cursorPosition(double& x, double& y) override { x = y = 0; }
    void setCursorPosition(double, double) override {}
    void windowSize(int& width, int& height) override;
    void framebufferSize(int& width, int& height) override; // of the window playing it back
    double timeSeconds() override { return lastSeconds; }
    std::uint64_t tickMilliseconds() override { return lastMs; }
    bool windowShouldClose() override { return false; }
    void pollEvents() override;
    void swapBuffers() override;
    void setWindowTitle(const std::string& title) override { lastTitle = title; }
    bool openAudio() override;
    void closeAudio() override { audio.reset(); }
    void holdPointer() override {} // the recorded look offsets stand in for the pointer
    AudioSink audioSink;           // the mix, as the scripted platform gives it

    // Set when the game read, printed or became something other than what was recorded.
    const std::string& divergence() const { return firstDivergence; }
    std::size_t framesShown() const { return frames; }
    std::function<void(std::size_t)> afterSwap;

  private:
    // The next record of `kind`, skipping console lines; null at the end or on a divergence.
    const DemoRecord* next(char kind, const char* what);
    const DemoRecord* peek();
    void diverge(const std::string& message);

    const Demo& demo;
    std::size_t position = 0;
    std::size_t consolePosition = 0;
    bool linesRecorded = false;
    std::size_t frames = 0;
    std::uint64_t lastMatchedStep = 0;
    std::string firstDivergence;
    std::string lastTitle;
    double lastSeconds = 0;
    std::uint64_t lastMs = 0;
    int lastWidth = 0, lastHeight = 0;
    std::unique_ptr<AudioDevice> audio;
    bool audioClockStarted = false;
};
