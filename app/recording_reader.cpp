#include "app/recording_reader.h"
#include "game/game.h"
#include "game/state_checksum.h"

#include <cerrno>
#include <iostream>

RecordingReader::RecordingReader(InputReader& from, std::ostream& to, int width, int height, bool fullScreen)
    : source(from), out(to) {
    std::string header = "vexallor-demo " + std::to_string(demoFormatVersion) + "\nwindow " +
                         std::to_string(width) + " " + std::to_string(height) + " " + (fullScreen ? "1" : "0") +
                         "\n";
    out << header;
    bytesWritten += header.size();
    noteFailure();
}

void RecordingReader::write(const DemoRecord& record) {
    if (full() && !(record.kind == 'f' && record.frame.closeRequested && !closedAtBound))
        return;
    std::string line = formatDemoRecord(record) + "\n";
    out << line;
    bytesWritten += line.size();
    noteFailure();
}

void RecordingReader::finish() {
    out << "end\n";
    out.flush();
    noteFailure();
}

// The reason of the first failed write, before later calls of the game overwrite errno.
void RecordingReader::noteFailure() {
    if (!out.good() && firstWriteError == 0)
        firstWriteError = errno != 0 ? errno : EIO;
}

// A stall longer than one frame may run (a suspend, a debugger) is cut to that step in what the
// game is told and the file keeps, so every recording made plays back.
FrameInput RecordingReader::readFrame(bool stepsFollow) {
    DemoRecord r;
    r.kind = 'f';
    r.frame = source.readFrame(stepsFollow);
    double seconds = r.frame.seconds - skippedSeconds;
    if (clockRead && seconds > lastSeconds + maxDemoClockStep) {
        skippedSeconds += seconds - (lastSeconds + maxDemoClockStep);
        seconds = lastSeconds + maxDemoClockStep;
    }
    if (clockRead && seconds < lastSeconds)
        seconds = lastSeconds;
    clockRead = true;
    lastSeconds = seconds;
    r.frame.seconds = seconds;
    lastRecorded = r.frame;
    // At the size a playback reads, the game ends here, and the file says so: it plays back whole.
    if (full() && !endGameAtBound)
        return r.frame;
    if (full() && !closedAtBound) {
        r.frame.closeRequested = true;
        write(r);
        closedAtBound = true;
        std::cerr << "vexallor-demo: the recording reached " << (maxDemoFileBytes >> 20)
                  << " MB, as large as a recording may be: the game ends here\n";
    } else {
        write(r);
    }
    if (closedAtBound)
        r.frame.closeRequested = true;
    return r.frame;
}

PlayerCommand RecordingReader::readStep() {
    DemoRecord r;
    r.kind = 's';
    r.command = source.readStep();
    write(r);
    return r.command;
}

void RecordingReader::afterStep(const Game& game) {
    if (game.stepsRun % demoCheckEverySteps != 0)
        return;
    DemoRecord r;
    r.kind = 'c';
    r.checkStep = game.stepsRun;
    r.checksum = stateChecksum(game);
    write(r);
}

void RecordingReader::consoleLine(const std::string& text) {
    DemoRecord r;
    r.kind = 'o';
    r.text = text;
    write(r);
}
