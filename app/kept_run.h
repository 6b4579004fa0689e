#pragma once
// The game's own recording of the run being played, kept in memory from its opening picture on,
// and written beside the best times when the run makes a new best total.
#include "app/recording_reader.h"
#include "game/best_times.h"

#include <sstream>
#include <string>

class Game;

// The name the best run is kept under, in the best-times file's directory.
constexpr const char* bestRunFileName = "best-run.vxd";

// Where the best run goes for the best times at `bestTimesPath`.
std::string bestRunPathBeside(const std::string& bestTimesPath);

class RunRecording {
  public:
    // Records what `source` reads, for a game drawn at `width` x `height` and played with `settings`.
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
