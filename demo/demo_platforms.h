#pragma once
// Platforms for recorded games: one writes every answer of another platform to a demo file,
// one answers from a demo file on its own virtual clock.
#include "demo/demo_file.h"
#include "platform/audio_device.h"
#include "platform/platform.h"
#include "platform/scripted_platform.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <streambuf>

// Splits what is written to a stream into lines and hands each to a callback, while still
// passing everything on to where the stream wrote before.
class LineTap : public std::streambuf {
  public:
    LineTap(std::ostream& stream, std::function<void(const std::string&)> onLine);
    ~LineTap() override;

  protected:
    int overflow(int c) override;
    int sync() override;

  private:
    std::ostream& stream;
    std::streambuf* original;
    std::function<void(const std::string&)> onLine;
    std::string pending;
};

class RecordingPlatform : public Platform {
  public:
    RecordingPlatform(Platform& source, std::ostream& out, int width, int height, bool fullScreen);
    void finish(); // writes the end line
    // errno of the first write that failed, or 0.
    int writeError() const { return firstWriteError; }

    int keyState(int key) override;
    void cursorPosition(double& x, double& y) override;
    void setCursorPosition(double x, double y) override { source.setCursorPosition(x, y); }
    void windowSize(int& width, int& height) override;
    // What the game draws into is not input: asked of the window, not recorded.
    void framebufferSize(int& width, int& height) override { source.framebufferSize(width, height); }
    double timeSeconds() override;
    std::uint64_t tickMilliseconds() override;
    bool windowShouldClose() override;
    void pollEvents() override { source.pollEvents(); }
    void swapBuffers() override;
    void setWindowTitle(const std::string& title) override { source.setWindowTitle(title); }
    void forgetEarlierPresses() override { source.forgetEarlierPresses(); }
    bool openAudio() override { return source.openAudio(); }
    void closeAudio() override { source.closeAudio(); }
    void holdPointer() override { source.holdPointer(); }
    void releasePointer() override { source.releasePointer(); }
    bool windowFocused() override;
    bool mouseButtonDown() override;
    // Written only while a gamepad is there: without one the file is as it always was.
    bool gamepadSticks(GamepadSticks& sticks) override;
    int gamepadButton(int button) override;

    void consoleLine(const std::string& text); // a line the game printed

  private:
    void write(const DemoRecord& record);
    Platform& source;
    std::ostream& out;
    int firstWriteError = 0;
    void noteFailure();
    // Writes a yes-or-no answer of the platform as a record of `kind`, and returns it.
    bool recordFlag(char kind, bool value);
    // Writes a key's or a button's state (GLFW_PRESS or not) as a record of `kind`, and returns it.
    int recordPress(char kind, int code, int state);
    bool clockRead = false;
    double lastSeconds = 0, skippedSeconds = 0; // the clock as told, and the stalls cut from it
};

class PlaybackPlatform : public Platform {
  public:
    explicit PlaybackPlatform(const Demo& demo);

    int keyState(int key) override;
    void cursorPosition(double& x, double& y) override;
    void setCursorPosition(double, double) override {}
    void windowSize(int& width, int& height) override;
    void framebufferSize(int& width, int& height) override; // of the window playing it back
    double timeSeconds() override;
    std::uint64_t tickMilliseconds() override;
    bool windowShouldClose() override;
    void pollEvents() override;
    void swapBuffers() override;
    void setWindowTitle(const std::string& title) override { lastTitle = title; }
    bool openAudio() override;
    void closeAudio() override { audio.reset(); }
    AudioSink audioSink;           // the mix, as the scripted platform gives it
    void holdPointer() override {} // the recorded cursor answers stand in for the pointer
    bool windowFocused() override;
    bool mouseButtonDown() override;
    // A gamepad where the recording has a 'p' next, none otherwise.
    bool gamepadSticks(GamepadSticks& sticks) override;
    int gamepadButton(int button) override;

    void consoleLine(const std::string& text); // checked against the recorded lines

    // Set when the game asked or printed something other than what was recorded.
    const std::string& divergence() const { return firstDivergence; }
    std::size_t framesShown() const { return frames; }
    std::function<void(std::size_t)> afterSwap;

  private:
    const DemoRecord* next(char kind, int key = 0);
    // The next record that is not a console line, or null at the end or after a divergence.
    const DemoRecord* peek();
    void diverge(const std::string& message);

    const Demo& demo;
    std::size_t position = 0;
    std::size_t consolePosition = 0;
    std::size_t frames = 0;
    std::string firstDivergence;
    std::string lastTitle;
    double lastSeconds = 0;
    std::uint64_t lastMs = 0;
    std::unique_ptr<AudioDevice> audio;
    bool audioClockStarted = false;
};
