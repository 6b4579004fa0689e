#include "app/replay_reader.h"

const DemoRecord* ReplayReader::next(char kind) {
    while (position < run.records.size() && run.records[position].kind != kind &&
           run.records[position].kind != 'f' && run.records[position].kind != 's')
        ++position;
    if (position >= run.records.size() || run.records[position].kind != kind) {
        ended = true; // the end, or a record the game did not ask for: the run no longer follows
        return nullptr;
    }
    return &run.records[position++];
}

FrameInput ReplayReader::readFrame(bool) {
    FrameInput player = live.readFrame(false);
    const DemoRecord* recorded = ended ? nullptr : next('f');
    FrameInput frame = recorded ? recorded->frame : player;
    frame.windowWidth = player.windowWidth;
    frame.windowHeight = player.windowHeight;
    frame.drawingWidth = player.drawingWidth;
    frame.drawingHeight = player.drawingHeight;
    frame.focused = true; // the run goes on as it was played, whatever holds the focus
    // The player's key for quitting (Escape) ends the watching; the run's own presses of it do not.
    if (!player.quit)
        escapeLetGo = true;
    frame.quit = frame.escape = player.quit && escapeLetGo;
    frame.closeRequested = player.closeRequested;
    return frame;
}

PlayerCommand ReplayReader::readStep() {
    const DemoRecord* recorded = ended ? nullptr : next('s');
    return recorded ? recorded->command : PlayerCommand{};
}
