#include "demo/playback.h"
#include "game/game.h"
#include "game/state_checksum.h"
#include "platform/scripted_platform.h"

#include <cstdio>

Playback::Playback(const Demo& recorded)
    : demo(recorded), lastWidth(recorded.width), lastHeight(recorded.height) {
    // The game is set up, and aims its picking, at the size the window had in the first frame.
    for (const DemoRecord& record : demo.records)
        if (record.kind == 'f') {
            lastWidth = record.frame.windowWidth;
            lastHeight = record.frame.windowHeight;
            break;
        }
    // A run the game kept of itself began after its loading lines, and holds none.
    for (const DemoRecord& record : demo.records)
        linesRecorded = linesRecorded || record.kind == 'o';
}

void Playback::diverge(const std::string& message) {
    if (firstDivergence.empty())
        firstDivergence = message;
}

const DemoRecord* Playback::peek() {
    while (position < demo.records.size() &&
           (demo.records[position].kind == 'o' || demo.records[position].kind == 'r'))
        ++position;
    if (!firstDivergence.empty() || position >= demo.records.size())
        return nullptr;
    return &demo.records[position];
}

const DemoRecord* Playback::next(char kind, const char* what) {
    const DemoRecord* ahead = peek();
    // A checksum the game passed without being checked (a step run outside the loop) is no answer.
    while (ahead && ahead->kind == 'c' && kind != 'c') {
        ++position;
        ahead = peek();
    }
    if (!firstDivergence.empty())
        return nullptr;
    if (!ahead) {
        diverge(demo.path + ": the recording ended but the game went on");
        return nullptr;
    }
    if (ahead->kind != kind) {
        diverge(demo.path + ":" + std::to_string(ahead->line) + ": playback diverged: the game read " + what +
                ", the recording holds '" + formatDemoRecord(*ahead) + "'");
        return nullptr;
    }
    ++position;
    return ahead;
}

FrameInput Playback::readFrame(bool) {
    FrameInput frame;
    const DemoRecord* r = next('f', "a frame");
    if (!r) {
        // A divergence ends the game: its further answers would mean nothing.
        frame.closeRequested = true;
        frame.seconds = lastSeconds;
        frame.tickMs = lastMs;
    } else {
        frame = r->frame;
        lastSeconds = frame.seconds;
        lastMs = frame.tickMs;
        lastWidth = frame.windowWidth;
        lastHeight = frame.windowHeight;
    }
    frame.windowWidth = lastWidth;
    frame.windowHeight = lastHeight;
    framebufferSize(frame.drawingWidth, frame.drawingHeight);
    if (audio && !audioClockStarted) {
        audio->restartClock(lastSeconds);
        audioClockStarted = true;
    }
    return frame;
}

PlayerCommand Playback::readStep() {
    const DemoRecord* r = next('s', "a step");
    return r ? r->command : PlayerCommand{};
}

void Playback::afterStep(const Game& game) {
    const DemoRecord* ahead = peek();
    if (!ahead || ahead->kind != 'c')
        return;
    ++position;
    if (ahead->checkStep == game.stepsRun && ahead->checksum == stateChecksum(game)) {
        lastMatchedStep = game.stepsRun;
        return;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", double(game.stepsRun) * double(fixedStepSeconds));
    diverge(demo.path + ":" + std::to_string(ahead->line) + ": playback diverged at step " +
            std::to_string(game.stepsRun) + " (" + seconds + " s of game time): the game's state differs from the "
            "recording's, first seen there (it matched at step " + std::to_string(lastMatchedStep) + ")");
}

void Playback::windowSize(int& width, int& height) {
    width = lastWidth;
    height = lastHeight;
}

void Playback::framebufferSize(int& width, int& height) {
    width = demo.width;
    height = demo.height;
    if (GLFWwindow* window = gameWindow())
        glfwGetFramebufferSize(window, &width, &height);
}

void Playback::pollEvents() {
    glfwPollEvents();
}

void Playback::swapBuffers() {
    if (GLFWwindow* window = gameWindow())
        glfwSwapBuffers(window);
    if (afterSwap)
        afterSwap(frames);
    ++frames;
    if (audio && audioClockStarted)
        audio->renderUntil(lastSeconds);
}

// Mixed on the recorded clock, as the scripted platform mixes on its virtual one.
bool Playback::openAudio() {
    audio = AudioDevice::openLoopback(ScriptedPlatform::audioSampleRate, lastSeconds);
    if (audio)
        audio->sink = audioSink;
    return audio != nullptr;
}

void Playback::consoleLine(const std::string& text) {
    if (!linesRecorded)
        return;
    std::size_t i = consolePosition;
    while (i < demo.records.size() && demo.records[i].kind != 'o')
        ++i;
    if (i >= demo.records.size()) {
        diverge(demo.path + ": playback diverged: the game printed \"" + text +
                "\", the recording has no more lines");
        return;
    }
    if (demo.records[i].text != text)
        diverge(demo.path + ":" + std::to_string(demo.records[i].line) +
                ": playback diverged: the game printed \"" + text + "\", the recording has \"" +
                demo.records[i].text + "\"");
    consolePosition = i + 1;
}
