#pragma once
// A kept run watched in the game's window: its frames and steps answer the game, while the
// player's own Escape (or closing the window) ends the watching.
#include "app/demo_file.h"
#include "platform/input_reader.h"

#include <cstddef>

class ReplayReader : public InputReader {
  public:
    // `run` must outlive the reader.
    ReplayReader(const Demo& run, InputReader& live) : run(run), live(live) {}
    // The recorded frame, in the window as it is now; Escape and closing are the player's.
    FrameInput readFrame(bool stepsFollow) override;
    PlayerCommand readStep() override;
    // The recording holds no further frame: what it showed is over.
    bool over() const { return ended; }

  private:
    // The next record of `kind`, passing checks, console lines and run times; null at the end.
    const DemoRecord* next(char kind);

    const Demo& run;
    InputReader& live;
    std::size_t position = 0;
    bool ended = false;
    bool escapeLetGo = false; // an Escape held as the watching began counts once let go
};
