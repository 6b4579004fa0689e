#pragma once
// Writes what another reader read, frame by frame and step by step, with the game's console
// lines and its state's checksum every second of game time, to a demo file.
#include "app/demo_file.h"
#include "platform/input_reader.h"

#include <ostream>

class Game;

class RecordingReader : public InputReader {
  public:
    RecordingReader(InputReader& source, std::ostream& out, int width, int height, bool fullScreen);
    FrameInput readFrame(bool stepsFollow) override;
    PlayerCommand readStep() override;
    void forgetPresses() override { source.forgetPresses(); }
    void recentreNextStep() override { source.recentreNextStep(); }
    void useBindings(const Bindings& bindings) override { source.useBindings(bindings); }

    // After each step: every demoCheckEverySteps steps, the game's checksum.
    void afterStep(const Game& game);
    void consoleLine(const std::string& text); // a line the game printed
    void finish();                             // writes the end line
    // errno of the first write that failed, or 0.
    int writeError() const { return firstWriteError; }
    // Whether the file has reached the size a playback reads: the game is told to close then,
    // and nothing more is written but that frame and the end.
    bool full() const { return bytesWritten >= maxDemoFileBytes - reservedBytes; }
    // Where the game keeps its own run in memory it plays on at the bound: the recording stops
    // there instead, and is no run to keep.
    bool endGameAtBound = true;
    bool cutShort() const { return full(); }
    const FrameInput& lastFrame() const { return lastRecorded; } // as the file holds it
    // For tests: the bound as if this much were written already.
    void pretendWritten(std::size_t bytes) { bytesWritten = bytes; }

  private:
    void write(const DemoRecord& record);
    void noteFailure();

    // Room kept below the bound for the end line.
    static constexpr std::size_t reservedBytes = 256;
    InputReader& source;
    std::ostream& out;
    std::size_t bytesWritten = 0;
    int firstWriteError = 0;
    bool closedAtBound = false;
    bool clockRead = false;
    FrameInput lastRecorded;
    double lastSeconds = 0, skippedSeconds = 0; // the clock as told, and the stalls cut from it
};
