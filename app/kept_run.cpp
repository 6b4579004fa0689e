#include "app/kept_run.h"
#include "app/best_times_file.h"

#include <filesystem>

std::string bestRunFileNameFor(CountdownKind clock) {
    // Named as the best-times files are, so each run sits by the times it made.
    return bestTimesPathFor(bestRunFileName, clock);
}

std::string bestRunPathBeside(const std::string& bestTimesPath, CountdownKind clock) {
    return (std::filesystem::path(bestTimesPath).parent_path() / bestRunFileNameFor(clock)).string();
}

RunRecording::RunRecording(InputReader& source, int width, int height, const Settings& settings)
    : recorder(source, out, width, height, false) {
    out << formatPlaySettings(settings) << "\n";
    recorder.endGameAtBound = false; // the player plays on; only the run is not kept
}

std::string RunRecording::text(const RunTimes& run) {
    DemoRecord times;
    times.kind = 'r';
    times.run = run;
    // The run ends at the exit: its playback closes the ending there, as a player may.
    DemoRecord close;
    close.kind = 'f';
    close.frame = recorder.lastFrame();
    close.frame.closeRequested = true;
    close.frame.enter = close.frame.escape = close.frame.space = close.frame.click = false;
    return out.str() + formatDemoRecord(times) + "\n" + formatDemoRecord(close) + "\nend\n";
}
