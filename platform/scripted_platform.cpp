#include "platform/scripted_platform.h"

#include <algorithm>

ScriptedPlatform::ScriptedPlatform(std::vector<ScriptedFrame> script, double startSeconds,
                                   std::uint64_t startTickMs)
    : virtualSeconds(startSeconds), tickBaseMs(startTickMs) {
    for (const ScriptedFrame& frame : script)
        append(frame);
    enterFrame(0);
}

void ScriptedPlatform::append(const ScriptedFrame& frame) {
    if (frame.repeat == 0)
        return;
    frames.push_back(frame);
    // Repeats of 3, 1 and 2 give ends 3, 4 and 6.
    runEnds.push_back(framesInScript() + frame.repeat);
}

void ScriptedPlatform::repeatFrom(std::size_t firstRepeated, std::size_t totalFrames) {
    // Also keeps the divisor in scriptFrame above zero.
    if (firstRepeated >= framesInScript())
        return; // nothing to repeat
    repeating = true;
    repeatStart = firstRepeated;
    repeatUntil = totalFrames;
}

const ScriptedFrame& ScriptedPlatform::scriptFrame(std::size_t index) const {
    if (index >= framesInScript())
        index = repeatStart + (index - repeatStart) % (framesInScript() - repeatStart);
    // The first end greater than the index marks its entry: with ends 3, 4 and 6, index 3 falls in
    // the second.
    return frames[std::size_t(std::upper_bound(runEnds.begin(), runEnds.end(), index) - runEnds.begin())];
}

void ScriptedPlatform::enterFrame(std::size_t index) {
    bool buttonWasDown = index > 0 && !finished() && scriptFrame(current).mouseDown;
    std::set<int> keysWereDown = index > 0 && !finished() ? scriptFrame(current).keysDown : std::set<int>{};
    current = index;
    if (finished())
        return;
    const ScriptedFrame& frame = scriptFrame(current);
    notePresses(frame, keysWereDown);
    if (buttonWasDown && !frame.mouseDown)
        clickStuck = true;
    virtualSeconds += frame.seconds;
    keysStuck.insert(frame.keysTapped.begin(), frame.keysTapped.end());
    wheelClicks += frame.wheel;
    if (frame.pointerPlaced) {
        cursorX = frame.pointerX;
        cursorY = frame.pointerY;
        pointerKept = true;
        return;
    }
    if (pointerKept && frame.cursorOffsetX == 0 && frame.cursorOffsetY == 0)
        return;
    pointerKept = false;
    int width = 0, height = 0;
    windowSize(width, height);
    cursorX = width / 2 + frame.cursorOffsetX;
    cursorY = height / 2 + frame.cursorOffsetY;
}

void ScriptedPlatform::notePresses(const ScriptedFrame& frame, const std::set<int>& keysWereDown) {
    std::vector<int> pressed(frame.keysTapped.begin(), frame.keysTapped.end());
    for (int key : frame.keysDown)
        if (!keysWereDown.count(key))
            pressed.push_back(key);
    for (int key : pressed)
        if (keysPressed.size() < maxKeyPressesKept)
            keysPressed.push_back(key);
}

int ScriptedPlatform::keyState(int key) {
    if (finished())
        return GLFW_RELEASE;
    // Erased even when the key is also held, so the first query uses up the tap either way.
    bool stuck = keysStuck.erase(key) != 0;
    return (scriptFrame(current).keysDown.count(key) || stuck) ? GLFW_PRESS : GLFW_RELEASE;
}

bool ScriptedPlatform::gamepadSticks(GamepadSticks& sticks) {
    bool connected = !finished() && scriptFrame(current).gamepad;
    sticks = connected ? scriptFrame(current).sticks : GamepadSticks{};
    return connected;
}

int ScriptedPlatform::gamepadButton(int button) {
    bool down = !finished() && scriptFrame(current).gamepad && scriptFrame(current).buttonsDown.count(button);
    return down ? GLFW_PRESS : GLFW_RELEASE;
}

bool ScriptedPlatform::mouseButtonDown() {
    if (finished())
        return false;
    bool stuck = clickStuck;
    clickStuck = false;
    return scriptFrame(current).mouseDown || stuck;
}

void ScriptedPlatform::cursorPosition(double& x, double& y) {
    x = cursorX;
    y = cursorY;
}

void ScriptedPlatform::setCursorPosition(double x, double y) {
    cursorX = x;
    cursorY = y;
}

void ScriptedPlatform::windowSize(int& width, int& height) {
    if (GLFWwindow* window = gameWindow()) {
        glfwGetWindowSize(window, &width, &height);
    } else {
        width = sizeWithoutWindow.x;
        height = sizeWithoutWindow.y;
    }
}

void ScriptedPlatform::framebufferSize(int& width, int& height) {
    if (GLFWwindow* window = gameWindow()) {
        glfwGetFramebufferSize(window, &width, &height);
    } else {
        width = sizeWithoutWindow.x;
        height = sizeWithoutWindow.y;
    }
}

std::uint64_t ScriptedPlatform::tickMilliseconds() {
    // Fractions are cut off: from a base of 1000000, one default frame after zero gives 1000016.
    return tickBaseMs + static_cast<std::uint64_t>(virtualSeconds * 1000.0);
}

bool ScriptedPlatform::windowShouldClose() {
    return finished();
}

void ScriptedPlatform::pollEvents() {
    glfwPollEvents();
}

void ScriptedPlatform::swapBuffers() {
    if (GLFWwindow* window = gameWindow())
        glfwSwapBuffers(window);
    std::size_t shown = current;
    // Runs before the next frame is entered, so frames a probe appends during the last one are
    // still played.
    if (afterSwap)
        afterSwap(shown);
    enterFrame(shown + 1);
    if (audio && !finished())
        audio->renderUntil(virtualSeconds);
}

bool ScriptedPlatform::openAudio() {
    audioStart = virtualSeconds;
    audio = AudioDevice::openLoopback(audioSampleRate, audioStart);
    if (audio)
        audio->sink = audioSink;
    return audio != nullptr;
}

std::vector<ScriptedFrame> holdKeys(std::size_t frameCount, std::set<int> keys, double secondsPerFrame) {
    ScriptedFrame frame;
    frame.seconds = secondsPerFrame;
    frame.keysDown = std::move(keys);
    // One entry per frame with repeat left at 1, so a single frame can be changed by its index.
    return std::vector<ScriptedFrame>(frameCount, frame);
}

void appendFrames(std::vector<ScriptedFrame>& script, const std::vector<ScriptedFrame>& more) {
    script.insert(script.end(), more.begin(), more.end());
}

std::size_t countFrames(const std::vector<ScriptedFrame>& script) {
    std::size_t count = 0;
    for (const ScriptedFrame& frame : script)
        count += frame.repeat;
    return count;
}

void keepFirstFrames(std::vector<ScriptedFrame>& script, std::size_t frameCount) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < script.size(); ++i) {
        // Keeping 5 of repeats 3 and 4 cuts the second entry to 2. Keeping 0 drops even the first
        // entry, and a script shorter than frameCount stays as it is.
        if (kept + script[i].repeat >= frameCount) {
            script[i].repeat = frameCount - kept;
            script.resize(frameCount > kept ? i + 1 : i);
            return;
        }
        kept += script[i].repeat;
    }
}
