#pragma once
// The game's own recording of the run being played, kept in memory from its opening picture on,
// and written beside the best times when the run makes a new best total.
#include "app/recording_reader.h"
#include "game/best_times.h"

#include <sstream>
#include <string>

class Game;

// The name the best run on the standard clock is kept under, in the best-times file's directory.
constexpr const char* bestRunFileName = "best-run.vxd";

// The name the best run on `clock` is kept under: the standard clock's as ever, the others' beside
// it ("best-run-relaxed.vxd", "best-run-off.vxd").
std::string bestRunFileNameFor(CountdownKind clock);

// Where the best run on `clock` goes for the best times at `bestTimesPath`.
std::string bestRunPathBeside(const std::string& bestTimesPath, CountdownKind clock);

class RunRecording {
  public:
    // Records what `source` reads, for a game drawn at `width` x `height` and played with `settings`
    // (its countdown too).
    RunRecording(InputReader& source, int width, int height, const Settings& settings);
    InputReader& reader() { return recorder; }
    void afterStep(const Game& game) { recorder.afterStep(game); }
    // Whether the whole run is held: a run past a recording's bound is not.
    bool whole() const { return !recorder.cutShort(); }
    // The recording's text with the run's times and its end.
    std::string text(const RunTimes& run);

  private:
    std::ostringstream out;
    RecordingReader recorder;
};
