#include "app/demo_file.h"
#include "app/window_size.h"
#include "app/input_file.h"
#include "platform/platform.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

std::string where(const std::string& path, int line) {
    return path + ":" + std::to_string(line) + ": ";
}

bool parseDouble(const std::string& token, double& value) {
    return parseDemoNumber(token, value);
}

bool parseInt(const std::string& token, int& value) {
    double d = 0;
    if (!parseDouble(token, d) || d != std::floor(d) || std::fabs(d) > 1e9)
        return false;
    value = static_cast<int>(d);
    return true;
}

bool parseUnsigned64(const std::string& token, std::uint64_t& value) {
    if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    value = std::strtoull(token.c_str(), nullptr, 10);
    return errno == 0;
}

bool parseHex(const std::string& token, std::string& bytes) {
    if (token.size() % 2 != 0 || token.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < token.size(); i += 2)
        bytes.push_back(static_cast<char>(std::strtoul(token.substr(i, 2).c_str(), nullptr, 16)));
    return true;
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text.push_back(digits[c >> 4]);
        text.push_back(digits[c & 15]);
    }
    return text;
}

// A text that an 'o' line gives back unchanged: the reader takes a line's last carriage return
// for a line end written on another system, and a line cannot hold a line feed.
bool plainLineHolds(const std::string& text) {
    return text.find('\n') == std::string::npos && (text.empty() || text.back() != '\r');
}

bool isBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r\v\f") == std::string::npos;
}

// Splits a record line into its tokens; 'o' keeps the rest of the line as one text.
std::vector<std::string> tokens(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> parts;
    std::string part;
    while (stream >> part)
        parts.push_back(part);
    return parts;
}

// The words a frame or a step line may hold, each naming what held.
struct FrameWord {
    const char* word;
    bool FrameInput::*flag;
};
constexpr FrameWord frameWords[] = {
    {"enter", &FrameInput::enter}, {"escape", &FrameInput::escape}, {"space", &FrameInput::space},
    {"click", &FrameInput::click}, {"close", &FrameInput::closeRequested}, {"lines", &FrameInput::collisionLines},
    {"oversized", &FrameInput::oversized},
    {"guidance", &FrameInput::guidanceKey},
    {"menu", &FrameInput::menu},   {"quit", &FrameInput::quit},
    {"screenshot", &FrameInput::screenshot},
};
// The menus' inputs: a key or button down (by its code), a key's press (once a press, in order),
// the pointer, the wheel.
constexpr const char* keyPrefix = "key=";
constexpr const char* pressPrefix = "press=";
constexpr const char* buttonPrefix = "button=";
constexpr const char* pointerPrefix = "at=";
constexpr const char* wheelPrefix = "wheel=";
constexpr int maxWheelClicks = 100;
constexpr const char* unfocusedWord = "unfocused";

struct StepWord {
    const char* word;
    bool PlayerCommand::*flag;
};
constexpr StepWord stepWords[] = {
    {"jump", &PlayerCommand::jump}, {"pick", &PlayerCommand::pick}, {"open", &PlayerCommand::open},
    {"laptop", &PlayerCommand::laptop}, {"monkey", &PlayerCommand::monkey},
};
struct WalkWord {
    const char* word;
    bool WalkKeys::*flag;
};
constexpr WalkWord walkWords[] = {
    {"forward", &WalkKeys::forward}, {"back", &WalkKeys::back},
    {"right", &WalkKeys::right},     {"left", &WalkKeys::left},
};
constexpr const char* modeWords[modeKeyCount] = {"F1", "F2", "F3", "F4", "F5", "F9"};
constexpr const char* stickPrefix = "stick=";

struct LineReader {
    const std::string& path;
    std::string& error;
    int lineNumber;
    bool sawClock = false;
    double lastClock = 0;

    bool fail(const std::string& message) {
        error = where(path, lineNumber) + message;
        return false;
    }

    bool atLeast(const std::vector<std::string>& parts, std::size_t count) {
        if (parts.size() < count + 1)
            return fail("'" + parts[0] + "' takes " + std::to_string(count) + " number(s), found " +
                        std::to_string(parts.size() - 1));
        return true;
    }

    bool clock(const std::string& line, double seconds) {
        if (seconds < 0 || seconds > maxDemoClockSeconds)
            return fail("clock out of range (0 to 1e9 seconds) in '" + line + "'");
        if (sawClock && seconds < lastClock)
            return fail("the clock goes back from " + formatDemoDouble(lastClock) + " in '" + line + "'");
        // Written by the recorder as the last reading plus the step at most, so the same sum bounds it.
        if (sawClock && seconds > lastClock + maxDemoClockStep)
            return fail("the clock jumps more than " + formatDemoDouble(maxDemoClockStep) +
                        " s (what one frame may run) from " + formatDemoDouble(lastClock) + " in '" + line +
                        "'");
        sawClock = true;
        lastClock = seconds;
        return true;
    }

    bool windowSide(const std::string& token, const std::string& line, int& side) {
        double value = 0;
        if (!parseDouble(token, value))
            return fail("malformed number in '" + line + "'");
        if (!(value == std::floor(value) && value >= 0 && value <= maxWindowSide))
            return fail("window size out of range (whole pixels, 0 to " + std::to_string(maxWindowSide) +
                        ") in '" + line + "'");
        side = int(value);
        return true;
    }

    bool frame(const std::vector<std::string>& parts, const std::string& line, FrameInput& frame) {
        if (!atLeast(parts, 4))
            return false;
        if (!parseDouble(parts[1], frame.seconds) || !parseUnsigned64(parts[2], frame.tickMs))
            return fail("malformed number in '" + line + "'");
        if (!clock(line, frame.seconds) || !windowSide(parts[3], line, frame.windowWidth) ||
            !windowSide(parts[4], line, frame.windowHeight))
            return false;
        for (std::size_t i = 5; i < parts.size(); ++i) {
            if (parts[i] == unfocusedWord) {
                frame.focused = false;
                continue;
            }
            bool known = false;
            for (const FrameWord& word : frameWords)
                if (parts[i] == word.word)
                    known = frame.*word.flag = true;
            if (!known && !menuWord(parts[i], line, frame, known))
                return false;
            if (!known)
                return fail("unknown word '" + parts[i] + "' in a frame, in '" + line + "'");
        }
        return true;
    }

    // key=CODE, press=CODE, button=CODE, at=X,Y, wheel=N; false with the message when one is malformed.
    bool menuWord(const std::string& token, const std::string& line, FrameInput& frame, bool& known) {
        auto after = [&](const char* prefix) {
            return token.rfind(prefix, 0) == 0 ? token.substr(std::string(prefix).size()) : std::string();
        };
        int code = 0;
        if (std::string rest = after(keyPrefix); !rest.empty()) {
            if (!parseInt(rest, code) || code < GLFW_KEY_SPACE || code > GLFW_KEY_LAST)
                return fail("key code out of range in '" + line + "'");
            known = frame.keysDown.insert(code).second || true;
        } else if (std::string rest = after(pressPrefix); !rest.empty()) {
            if (!parseInt(rest, code) || code < GLFW_KEY_SPACE || code > GLFW_KEY_LAST)
                return fail("key code out of range in '" + line + "'");
            if (frame.keyPresses.size() >= maxKeyPressesKept)
                return fail("more than " + std::to_string(maxKeyPressesKept) + " presses in '" + line + "'");
            frame.keyPresses.push_back(code);
            known = true;
        } else if (std::string rest = after(buttonPrefix); !rest.empty()) {
            if (!parseInt(rest, code) || code < 0 || code > GLFW_GAMEPAD_BUTTON_LAST)
                return fail("button code out of range in '" + line + "'");
            known = frame.buttonsDown.insert(code).second || true;
        } else if (std::string rest = after(wheelPrefix); !rest.empty()) {
            if (!parseInt(rest, frame.wheel) || std::abs(frame.wheel) > maxWheelClicks)
                return fail("wheel clicks out of range in '" + line + "'");
            known = true;
        } else if (std::string rest = after(pointerPrefix); !rest.empty()) {
            std::size_t comma = rest.find(',');
            if (comma == std::string::npos || !parseDouble(rest.substr(0, comma), frame.pointerX) ||
                !parseDouble(rest.substr(comma + 1), frame.pointerY) ||
                std::fabs(frame.pointerX) > maxDemoCursorPixels || std::fabs(frame.pointerY) > maxDemoCursorPixels)
                return fail("'at=' takes X,Y within the window's bounds, in '" + line + "'");
            known = true;
        }
        return true;
    }

    bool look(const std::string& token, const std::string& line, double& offset) {
        if (!parseDouble(token, offset))
            return fail("malformed number in '" + line + "'");
        if (std::fabs(offset) > maxDemoCursorPixels)
            return fail("look offset out of range (at most 1000000 pixels either way) in '" + line + "'");
        return true;
    }

    bool stick(const std::string& token, const std::string& line, WalkKeys& walk) {
        std::size_t comma = token.find(',');
        double axes[2] = {};
        if (comma == std::string::npos || !parseDouble(token.substr(0, comma), axes[0]) ||
            !parseDouble(token.substr(comma + 1), axes[1]))
            return fail("'stick=' takes FORWARD,RIGHT, in '" + line + "'");
        for (double axis : axes)
            if (axis < -1 || axis > 1)
                return fail("stick axis out of range (-1 to 1) in '" + line + "'");
        walk.stickForward = float(axes[0]);
        walk.stickRight = float(axes[1]);
        return true;
    }

    bool stepWord(const std::string& token, PlayerCommand& command) {
        for (const StepWord& word : stepWords)
            if (token == word.word)
                return command.*word.flag = true;
        for (const WalkWord& word : walkWords)
            if (token == word.word)
                return command.walk.*word.flag = true;
        for (int i = 0; i < modeKeyCount; ++i)
            if (token == modeWords[i])
                return command.modeKeyWentDown[std::size_t(i)] = true;
        return false;
    }

    bool step(const std::vector<std::string>& parts, const std::string& line, PlayerCommand& command) {
        if (!atLeast(parts, 2) || !look(parts[1], line, command.lookX) || !look(parts[2], line, command.lookY))
            return false;
        for (std::size_t i = 3; i < parts.size(); ++i) {
            if (parts[i].rfind(stickPrefix, 0) == 0) {
                if (!stick(parts[i].substr(std::string(stickPrefix).size()), line, command.walk))
                    return false;
            } else if (!stepWord(parts[i], command)) {
                return fail("unknown word '" + parts[i] + "' in a step, in '" + line + "'");
            }
        }
        return true;
    }

    bool check(const std::vector<std::string>& parts, const std::string& line, DemoRecord& record) {
        if (parts.size() != 3 || !parseUnsigned64(parts[1], record.checkStep) || parts[2].empty() ||
            parts[2].size() > 16 || parts[2].find_first_not_of("0123456789abcdef") != std::string::npos)
            return fail("'c' takes a step and a checksum in hexadecimal, in '" + line + "'");
        record.checksum = std::strtoull(parts[2].c_str(), nullptr, 16);
        return true;
    }

    bool runTimes(const std::vector<std::string>& parts, const std::string& line, RunTimes& run) {
        std::uint64_t times[1 + roomCount] = {};
        bool ok = parts.size() == 2 + roomCount;
        for (std::size_t i = 1; ok && i < parts.size(); ++i)
            ok = parseUnsigned64(parts[i], times[i - 1]) && isKeptTime(Milliseconds(times[i - 1]));
        if (!ok)
            return fail("'r' takes the run's total and its " + std::to_string(roomCount) +
                        " rooms' times in milliseconds, in '" + line + "'");
        run.total = Milliseconds(times[0]);
        for (int room = 0; room < roomCount; ++room)
            run.rooms[std::size_t(room)] = Milliseconds(times[room + 1]);
        return true;
    }

    bool record(const std::string& line, DemoRecord& record) {
        std::vector<std::string> parts = tokens(line);
        const std::string& kind = parts[0];
        record.line = lineNumber;
        if (kind == "o") {
            record.kind = 'o';
            record.text = line.size() > 2 ? line.substr(2) : "";
            return true;
        }
        if (kind.size() != 1 || std::string("fscxr").find(kind[0]) == std::string::npos)
            return fail("unknown record '" + kind + "'");
        record.kind = kind[0];
        switch (record.kind) {
        case 'x':
            record.kind = 'o';
            if (parts.size() != 2 || !parseHex(parts[1], record.text))
                return fail("'x' takes the bytes of one line in hexadecimal, in '" + line + "'");
            return true;
        case 'f':
            return frame(parts, line, record.frame);
        case 's':
            return step(parts, line, record.command);
        case 'c':
            return check(parts, line, record);
        case 'r':
            return runTimes(parts, line, record.run);
        }
        return fail("unknown record '" + kind + "'");
    }
};

// Files written before quitting was an action of its own hold no 'quit' and no menu input: there
// Escape always quit.
void quitOnEscapeWhereNoneWasRecorded(Demo& demo) {
    for (const DemoRecord& record : demo.records) {
        const FrameInput& frame = record.frame;
        if (record.kind == 'f' && (frame.quit || frame.menu || !frame.keysDown.empty() || !frame.keyPresses.empty() ||
                                   !frame.buttonsDown.empty() ||
                                   frame.pointerX != 0 || frame.pointerY != 0))
            return;
    }
    for (DemoRecord& record : demo.records)
        if (record.kind == 'f')
            record.frame.quit = record.frame.escape;
}

} // namespace

bool parseDemoNumber(const std::string& token, double& value) {
    if (token.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(token.c_str(), &end);
    return end && *end == '\0' && errno == 0 && std::isfinite(value);
}

std::string formatDemoDouble(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string formatDemoRecord(const DemoRecord& r) {
    std::string text;
    switch (r.kind) {
    case 'f':
        text = "f " + formatDemoDouble(r.frame.seconds) + " " + std::to_string(r.frame.tickMs) + " " +
               std::to_string(r.frame.windowWidth) + " " + std::to_string(r.frame.windowHeight);
        if (!r.frame.focused)
            text += std::string(" ") + unfocusedWord;
        for (const FrameWord& word : frameWords)
            if (r.frame.*word.flag)
                text += std::string(" ") + word.word;
        for (int key : r.frame.keysDown)
            text += std::string(" ") + keyPrefix + std::to_string(key);
        for (int key : r.frame.keyPresses)
            text += std::string(" ") + pressPrefix + std::to_string(key);
        for (int button : r.frame.buttonsDown)
            text += std::string(" ") + buttonPrefix + std::to_string(button);
        if (r.frame.wheel != 0)
            text += std::string(" ") + wheelPrefix + std::to_string(r.frame.wheel);
        if (r.frame.pointerX != 0 || r.frame.pointerY != 0)
            text += std::string(" ") + pointerPrefix + formatDemoDouble(r.frame.pointerX) + "," +
                    formatDemoDouble(r.frame.pointerY);
        return text;
    case 's': {
        const PlayerCommand& command = r.command;
        text = "s " + formatDemoDouble(command.lookX) + " " + formatDemoDouble(command.lookY);
        for (const WalkWord& word : walkWords)
            if (command.walk.*word.flag)
                text += std::string(" ") + word.word;
        for (const StepWord& word : stepWords)
            if (command.*word.flag)
                text += std::string(" ") + word.word;
        for (int i = 0; i < modeKeyCount; ++i)
            if (command.modeKeyWentDown[std::size_t(i)])
                text += std::string(" ") + modeWords[i];
        if (command.walk.stickForward != 0 || command.walk.stickRight != 0)
            text += " " + std::string(stickPrefix) + formatDemoDouble(command.walk.stickForward) + "," +
                    formatDemoDouble(command.walk.stickRight);
        return text;
    }
    case 'c': {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.checksum));
        return "c " + std::to_string(r.checkStep) + " " + hash;
    }
    case 'o':
        return plainLineHolds(r.text) ? "o " + r.text : "x " + hex(r.text);
    case 'r':
        text = "r " + std::to_string(r.run.total);
        for (Milliseconds room : r.run.rooms)
            text += " " + std::to_string(room);
        return text;
    }
    return "";
}

bool looksLikeDemo(const std::string& text) {
    std::istringstream lines(withoutByteOrderMark(text));
    std::string line;
    while (std::getline(lines, line)) {
        if (isBlank(line) || line[0] == '#')
            continue;
        return line.rfind("vexallor-demo", 0) == 0;
    }
    return false;
}

bool readDemo(const std::string& path, Demo& demo, std::string& error) {
    std::string text;
    return readInputFile(path, maxDemoFileBytes, text, error) && parseDemo(text, path, demo, error);
}

namespace {

bool parseFlag(const std::string& token, bool& flag) {
    flag = token == "1";
    return token == "0" || token == "1";
}

const char* const clockWords[] = {"standard", "relaxed", "off"};

// A recording made before the clock was written down was played on the standard clock.
bool parseClock(const std::vector<std::string>& parts, CountdownKind& clock) {
    clock = CountdownKind::standard;
    if (parts.size() == 6)
        return true;
    for (int kind = 0; kind < 3; ++kind)
        if (parts[6] == clockWords[kind]) {
            clock = CountdownKind(kind);
            return true;
        }
    return false;
}

bool parsePlaySettings(const std::vector<std::string>& parts, Demo& demo) {
    Settings settings;
    double sensitivity = 0, fieldOfView = 0;
    if ((parts.size() != 6 && parts.size() != 7) || !parseClock(parts, settings.game.countdown) || !parseDemoNumber(parts[1], sensitivity) || !(sensitivity > 0 && sensitivity <= 10) ||
        !parseDemoNumber(parts[2], fieldOfView) || !(fieldOfView >= 20 && fieldOfView <= 120) ||
        !parseFlag(parts[3], settings.mouse.invertY) || !parseFlag(parts[4], settings.view.keepProportions) ||
        !parseFlag(parts[5], settings.view.limitPitch))
        return false;
    settings.mouse.sensitivity = float(sensitivity);
    settings.view.fieldOfViewDegrees = float(fieldOfView);
    demo.playedWith = settings;
    return true;
}

} // namespace

std::string formatPlaySettings(const Settings& s) {
    return "play " + formatDemoDouble(s.mouse.sensitivity) + " " + formatDemoDouble(s.view.fieldOfViewDegrees) +
           " " + (s.mouse.invertY ? "1" : "0") + " " + (s.view.keepProportions ? "1" : "0") + " " +
           (s.view.limitPitch ? "1" : "0") +
           (s.game.countdown == CountdownKind::standard ? "" : std::string(" ") + clockWords[int(s.game.countdown)]);
}

bool parseDemo(const std::string& text, const std::string& path, Demo& demo, std::string& error) {
    demo = Demo{};
    demo.path = path;
    if (text.size() > maxDemoFileBytes) {
        error = path + ": larger than " + std::to_string(maxDemoFileBytes) + " bytes for a recording";
        return false;
    }
    std::istringstream file(withoutByteOrderMark(text));
    LineReader reader{path, error, 0};
    std::string line;
    bool sawHeader = false, sawWindow = false, sawEnd = false;
    while (std::getline(file, line)) {
        ++reader.lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (sawEnd)
            return reader.fail("text after 'end'");
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> parts = tokens(line);
        if (parts.empty())
            continue;
        if (!sawHeader) {
            if (parts[0] != "vexallor-demo" || parts.size() != 2)
                return reader.fail("not a Vexallor demo (the first line must be 'vexallor-demo " +
                                   std::to_string(demoFormatVersion) + "')");
            int version = 0;
            if (!parseInt(parts[1], version))
                return reader.fail("malformed version '" + parts[1] + "'");
            if (version == 1)
                return reader.fail("a recording of version 1, which holds the order the game once asked "
                                   "for its input in; this build reads version " +
                                   std::to_string(demoFormatVersion) + " (record it again)");
            if (version != demoFormatVersion)
                return reader.fail("unknown demo version " + parts[1] + " (this game reads version " +
                                   std::to_string(demoFormatVersion) + ")");
            sawHeader = true;
            continue;
        }
        if (!sawWindow) {
            int fullScreen = 0;
            if (parts[0] != "window" || parts.size() != 4)
                return reader.fail("expected 'window WIDTH HEIGHT FULLSCREEN'");
            if (!parseInt(parts[1], demo.width) || !parseInt(parts[2], demo.height) ||
                !parseInt(parts[3], fullScreen) || (fullScreen != 0 && fullScreen != 1))
                return reader.fail("malformed number in '" + line + "'");
            if (std::string problem = windowSizeProblem(demo.width, demo.height); !problem.empty())
                return reader.fail("'" + line + "': " + problem);
            demo.fullScreen = fullScreen == 1;
            sawWindow = true;
            continue;
        }
        if (parts[0] == "play" && demo.records.empty() && !demo.playedWith) {
            if (!parsePlaySettings(parts, demo))
                return reader.fail("expected 'play SENSITIVITY FIELD_OF_VIEW INVERT_Y KEEP_PROPORTIONS LIMIT_PITCH [CLOCK]' "
                                   "with settings the game takes, in '" + line + "'");
            continue;
        }
        if (parts[0] == "end" && parts.size() == 1) {
            sawEnd = true;
            continue;
        }
        DemoRecord record;
        if (!reader.record(line, record))
            return false;
        demo.records.push_back(record);
    }
    if (reader.lineNumber == 0 || !sawHeader) {
        error = path + ": empty demo file";
        return false;
    }
    if (!sawWindow || !sawEnd) {
        error = path + ":" + std::to_string(reader.lineNumber) + ": truncated demo (no 'end' line)";
        return false;
    }
    quitOnEscapeWhereNoneWasRecorded(demo);
    return true;
}
