#include "demo/demo_platforms.h"

#include <cerrno>

// rdbuf(this) installs the tap and returns the buffer it replaces, which is kept for passing
// characters on. The stream must outlive the tap, whose destructor puts that buffer back.
LineTap::LineTap(std::ostream& target, std::function<void(const std::string&)> callback)
    : stream(target), original(target.rdbuf(this)), onLine(std::move(callback)) {}

LineTap::~LineTap() {
    if (!pending.empty())
        onLine(pending);
    stream.rdbuf(original);
}

// The tap sets up no buffer of its own, so each character written to the stream arrives here
// singly.
int LineTap::overflow(int c) {
    if (c == traits_type::eof())
        return traits_type::not_eof(c);
    original->sputc(static_cast<char>(c));
    if (c == '\n') {
        onLine(pending);
        pending.clear();
    } else {
        pending.push_back(static_cast<char>(c));
    }
    return c;
}

int LineTap::sync() {
    // A flush does not end a line: a half-written one stays in `pending` until its newline or the
    // destructor.
    return original->pubsync();
}

RecordingPlatform::RecordingPlatform(Platform& from, std::ostream& to, int width, int height, bool fullScreen)
    : source(from), out(to) {
    out << "vexallor-demo " << demoFormatVersion << "\n";
    out << "window " << width << " " << height << " " << (fullScreen ? 1 : 0) << "\n";
}

void RecordingPlatform::write(const DemoRecord& record) {
    out << formatDemoRecord(record) << "\n";
    noteFailure();
}

void RecordingPlatform::finish() {
    out << "end\n";
    out.flush();
    noteFailure();
}

// The reason of the first failed write, before later calls of the game overwrite errno.
void RecordingPlatform::noteFailure() {
    if (!out.good() && firstWriteError == 0)
        firstWriteError = errno != 0 ? errno : EIO;
}

int RecordingPlatform::recordPress(char kind, int code, int state) {
    DemoRecord r;
    r.kind = kind;
    r.key = code;
    r.a = state == GLFW_PRESS ? 1 : 0;
    write(r);
    return state;
}

int RecordingPlatform::keyState(int key) {
    return recordPress('k', key, source.keyState(key));
}

void RecordingPlatform::cursorPosition(double& x, double& y) {
    source.cursorPosition(x, y);
    DemoRecord r;
    r.kind = 'c';
    r.a = x;
    r.b = y;
    write(r);
}

void RecordingPlatform::windowSize(int& width, int& height) {
    source.windowSize(width, height);
    DemoRecord r;
    r.kind = 'w';
    r.a = width;
    r.b = height;
    write(r);
}

// A stall longer than one frame may run (a suspend, a debugger) is cut to that step in what the
// game is told and the file keeps, so every recording made plays back.
double RecordingPlatform::timeSeconds() {
    DemoRecord r;
    r.kind = 't';
    // Stalls cut earlier are taken off first, so the clock runs on without a jump. After a reading
    // of 10.0, a source time of 12.0 is told as 10.25 and 1.75 is skipped; a source time of 12.1
    // is then told as 10.35.
    r.a = source.timeSeconds() - skippedSeconds;
    if (clockRead && r.a > lastSeconds + maxDemoClockStep) {
        skippedSeconds += r.a - (lastSeconds + maxDemoClockStep);
        r.a = lastSeconds + maxDemoClockStep;
    }
    if (clockRead && r.a < lastSeconds)
        r.a = lastSeconds;
    clockRead = true;
    lastSeconds = r.a;
    write(r);
    return r.a;
}

std::uint64_t RecordingPlatform::tickMilliseconds() {
    DemoRecord r;
    r.kind = 'm';
    r.ms = source.tickMilliseconds();
    write(r);
    return r.ms;
}

bool RecordingPlatform::recordFlag(char kind, bool value) {
    DemoRecord r;
    r.kind = kind;
    r.a = value ? 1 : 0;
    write(r);
    return value;
}

bool RecordingPlatform::windowShouldClose() {
    return recordFlag('q', source.windowShouldClose());
}

bool RecordingPlatform::windowFocused() {
    return recordFlag('g', source.windowFocused());
}

bool RecordingPlatform::mouseButtonDown() {
    return recordFlag('b', source.mouseButtonDown());
}

bool RecordingPlatform::gamepadSticks(GamepadSticks& sticks) {
    if (!source.gamepadSticks(sticks))
        return false;
    DemoRecord r;
    r.kind = 'p';
    r.sticks = sticks;
    write(r);
    return true;
}

int RecordingPlatform::gamepadButton(int button) {
    return recordPress('j', button, source.gamepadButton(button));
}

void RecordingPlatform::swapBuffers() {
    source.swapBuffers();
    DemoRecord r;
    r.kind = 'f';
    write(r);
}

void RecordingPlatform::consoleLine(const std::string& text) {
    DemoRecord r;
    r.kind = 'o';
    r.text = text;
    write(r);
}

PlaybackPlatform::PlaybackPlatform(const Demo& recorded) : demo(recorded) {}

void PlaybackPlatform::diverge(const std::string& message) {
    if (firstDivergence.empty())
        firstDivergence = message;
}

const DemoRecord* PlaybackPlatform::peek() {
    while (position < demo.records.size() && demo.records[position].kind == 'o')
        ++position;
    if (!firstDivergence.empty() || position >= demo.records.size())
        return nullptr;
    return &demo.records[position];
}

// The next answer of the given kind; console lines are checked on their own.
const DemoRecord* PlaybackPlatform::next(char kind, int key) {
    const DemoRecord* ahead = peek();
    if (!firstDivergence.empty())
        return nullptr;
    if (!ahead) {
        diverge(demo.path + ": the recording ended but the game went on");
        return nullptr;
    }
    const DemoRecord& record = *ahead;
    std::string asked = kind == 'k'   ? "key " + std::to_string(key)
                        : kind == 'j' ? "gamepad button " + std::to_string(key)
                                      : std::string("'") + kind + "'";
    if (record.kind != kind || ((kind == 'k' || kind == 'j') && record.key != key)) {
        diverge(demo.path + ":" + std::to_string(record.line) + ": playback diverged: the game asked for " +
                asked + ", the recording holds '" + formatDemoRecord(record) + "'");
        return nullptr;
    }
    ++position;
    return &record;
}

int PlaybackPlatform::keyState(int key) {
    const DemoRecord* r = next('k', key);
    return r && r->a != 0 ? GLFW_PRESS : GLFW_RELEASE;
}

void PlaybackPlatform::cursorPosition(double& x, double& y) {
    const DemoRecord* r = next('c');
    int width = 0, height = 0;
    // The divergence is already set here, so this call uses up no record and gives the recording's
    // starting size. The cursor is then put in the middle: 640, 384 for a window of 1280 by 768.
    if (!r)
        windowSize(width, height);
    x = r ? r->a : width / 2;
    y = r ? r->b : height / 2;
}

void PlaybackPlatform::windowSize(int& width, int& height) {
    const DemoRecord* r = next('w');
    width = r ? static_cast<int>(r->a) : demo.width;
    height = r ? static_cast<int>(r->b) : demo.height;
}

void PlaybackPlatform::framebufferSize(int& width, int& height) {
    width = demo.width;
    height = demo.height;
    if (GLFWwindow* window = gameWindow())
        glfwGetFramebufferSize(window, &width, &height);
}

double PlaybackPlatform::timeSeconds() {
    const DemoRecord* r = next('t');
    // After a divergence the clock stands still at the last recorded time.
    if (r)
        lastSeconds = r->a;
    // The opening picture never reads the clock: the mix starts with the game's first reading.
    if (audio && !audioClockStarted) {
        audio->restartClock(lastSeconds);
        audioClockStarted = true;
    }
    return lastSeconds;
}

std::uint64_t PlaybackPlatform::tickMilliseconds() {
    const DemoRecord* r = next('m');
    if (r)
        lastMs = r->ms;
    return lastMs;
}

bool PlaybackPlatform::windowShouldClose() {
    const DemoRecord* r = next('q');
    // A divergence ends the game: its further answers would mean nothing.
    return !r || r->a != 0;
}

bool PlaybackPlatform::windowFocused() {
    const DemoRecord* r = next('g');
    return !r || r->a != 0;
}

bool PlaybackPlatform::mouseButtonDown() {
    const DemoRecord* r = next('b');
    return r && r->a != 0;
}

// The game asks for the gamepad between other answers, so a 'p' next is its answer, and any
// other record means none was there when recorded.
bool PlaybackPlatform::gamepadSticks(GamepadSticks& sticks) {
    sticks = {};
    const DemoRecord* ahead = peek();
    if (!ahead || ahead->kind != 'p')
        return false;
    sticks = next('p')->sticks;
    return true;
}

int PlaybackPlatform::gamepadButton(int button) {
    const DemoRecord* r = next('j', button);
    return r && r->a != 0 ? GLFW_PRESS : GLFW_RELEASE;
}

void PlaybackPlatform::pollEvents() {
    glfwPollEvents();
}

void PlaybackPlatform::swapBuffers() {
    if (GLFWwindow* window = gameWindow())
        glfwSwapBuffers(window);
    next('f');
    // The callback counts from 0, so the first frame shown is frame 0.
    if (afterSwap)
        afterSwap(frames);
    ++frames;
    // Sound is rendered up to the recorded time, not the real one, so the speed of playback does
    // not change how much is mixed.
    if (audio && audioClockStarted)
        audio->renderUntil(lastSeconds);
}

// Mixed on the recorded clock, as the scripted platform mixes on its virtual one.
bool PlaybackPlatform::openAudio() {
    audio = AudioDevice::openLoopback(ScriptedPlatform::audioSampleRate, lastSeconds);
    if (audio)
        audio->sink = audioSink;
    return audio != nullptr;
}

void PlaybackPlatform::consoleLine(const std::string& text) {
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
    // The position moves on even after a mismatch, so each printed line is compared with one
    // recorded line.
    consolePosition = i + 1;
}
