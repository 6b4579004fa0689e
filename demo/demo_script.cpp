#include "demo/demo_script.h"
#include "app/demo_file.h"
#include "app/input_file.h"
#include "platform/bindings.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

constexpr double framesPerSecond = 60.0;
constexpr double mouseRadiansPerPixel = 0.005; // the player's mouse speed
constexpr double maxScriptSeconds = 24 * 3600.0;

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool parseNumber(const std::string& token, double& value) {
    return parseDemoNumber(token, value);
}

// "2.5s" or "30f" into a whole number of frames.
bool parseDuration(const std::string& token, std::size_t& frames) {
    if (token.size() < 2)
        return false;
    char unit = token.back();
    double amount = 0;
    if ((unit != 's' && unit != 'f') || !parseNumber(token.substr(0, token.size() - 1), amount) || amount < 0)
        return false;
    double count = unit == 's' ? std::round(amount * framesPerSecond) : amount;
    if (count != std::floor(count) || count > maxScriptSeconds * framesPerSecond)
        return false;
    frames = static_cast<std::size_t>(count);
    return true;
}

bool parseKeys(const std::string& token, std::set<int>& keys, std::string& bad) {
    std::stringstream stream(token);
    std::string name;
    while (std::getline(stream, name, '+')) {
        int key = keyFromName(name);
        if (key < 0) {
            bad = name;
            return false;
        }
        keys.insert(key);
    }
    return !keys.empty();
}

// "0.5,-1" into a stick's two axes, each within [-1, 1].
bool parseStick(const std::string& token, float& x, float& y) {
    std::size_t comma = token.find(',');
    double a = 0, b = 0;
    if (comma == std::string::npos || !parseNumber(token.substr(0, comma), a) ||
        !parseNumber(token.substr(comma + 1), b) || std::fabs(a) > 1 || std::fabs(b) > 1)
        return false;
    x = float(a);
    y = float(b);
    return true;
}

int gamepadButtonFromName(const std::string& name) {
    static const std::map<std::string, int> named = {
        {"a", GLFW_GAMEPAD_BUTTON_A},       {"b", GLFW_GAMEPAD_BUTTON_B},         {"x", GLFW_GAMEPAD_BUTTON_X},
        {"y", GLFW_GAMEPAD_BUTTON_Y},       {"back", GLFW_GAMEPAD_BUTTON_BACK}, {"start", GLFW_GAMEPAD_BUTTON_START},
        {"up", GLFW_GAMEPAD_BUTTON_DPAD_UP}, {"down", GLFW_GAMEPAD_BUTTON_DPAD_DOWN},
        {"left", GLFW_GAMEPAD_BUTTON_DPAD_LEFT}, {"right", GLFW_GAMEPAD_BUTTON_DPAD_RIGHT},
        {"lb", GLFW_GAMEPAD_BUTTON_LEFT_BUMPER}, {"rb", GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER},
    };
    auto it = named.find(lower(name));
    return it == named.end() ? -1 : it->second;
}

// "pad [left X,Y] [right X,Y] [BUTTONS] DURATION" into a frame with the gamepad there; empty when
// it parsed, else what is wrong.
std::string parsePad(const std::vector<std::string>& parts, ScriptedFrame& frame, std::size_t& count) {
    const std::string usage = "'pad' takes [left X,Y] [right X,Y] [BUTTONS] DURATION";
    if (parts.size() < 2)
        return usage;
    frame.gamepad = true;
    for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
        std::string word = lower(parts[i]);
        if (word == "left" || word == "right") {
            if (i + 2 >= parts.size())
                return usage;
            const std::string& position = parts[++i];
            bool parsed = word == "left" ? parseStick(position, frame.sticks.leftX, frame.sticks.leftY)
                                         : parseStick(position, frame.sticks.rightX, frame.sticks.rightY);
            if (!parsed)
                return "malformed stick position '" + position + "' (X,Y, each from -1 to 1)";
            continue;
        }
        std::stringstream names(parts[i]);
        for (std::string name; std::getline(names, name, '+');) {
            int button = gamepadButtonFromName(name);
            if (button < 0)
                return "unknown gamepad button '" + name + "' (A, B, X, Y, LB, RB, Back, Start, Up, Down, Left, Right)";
            frame.buttonsDown.insert(button);
        }
    }
    if (!parseDuration(parts.back(), count))
        return "malformed duration '" + parts.back() + "' (use seconds like 1s or frames like 30f)";
    return "";
}

} // namespace

int keyFromName(const std::string& name) {
    static const std::map<std::string, int> named = {
        {"space", GLFW_KEY_SPACE}, {"enter", GLFW_KEY_ENTER}, {"escape", GLFW_KEY_ESCAPE},
        {"esc", GLFW_KEY_ESCAPE},  {"tab", GLFW_KEY_TAB},     {"shift", GLFW_KEY_LEFT_SHIFT},
    };
    std::string key = lower(name);
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
        return std::toupper(static_cast<unsigned char>(key[0])); // GLFW codes letters and digits by ASCII
    if (auto it = named.find(key); it != named.end())
        return it->second;
    if (key.size() >= 2 && key[0] == 'f') {
        double number = 0;
        if (parseNumber(key.substr(1), number) && number >= 1 && number <= 12 && number == std::floor(number))
            return GLFW_KEY_F1 + static_cast<int>(number) - 1;
        return -1;
    }
    return keyNamed(name); // the names the settings file and the controls page use

}

double pixelsForDegrees(double degrees) {
    return degrees * (M_PI / 180.0) / mouseRadiansPerPixel;
}

bool parseDemoScript(const std::string& text, const std::string& name, std::vector<ScriptedFrame>& frames,
                     std::string& error) {
    if (text.size() > maxScriptFileBytes) {
        error = name + ": larger than " + std::to_string(maxScriptFileBytes) + " bytes for a script";
        return false;
    }
    std::istringstream lines(withoutByteOrderMark(text));
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& message) {
        error = name + ":" + std::to_string(lineNumber) + ": " + message;
        return false;
    };
    // A command is one entry, however many frames it lasts.
    auto play = [&frames](ScriptedFrame frame, std::size_t count) {
        frame.repeat = count;
        if (count > 0)
            frames.push_back(frame);
    };
    bool anyCommand = false;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (std::size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
            parts.push_back(word);
        if (parts.empty())
            continue;
        anyCommand = true;
        std::string command = lower(parts[0]);
        ScriptedFrame frame;
        std::string badKey;
        if (command == "tap" || command == "hold") {
            std::size_t wanted = command == "tap" ? 2 : 3;
            if (parts.size() != wanted)
                return fail("'" + command + "' takes " + (command == "tap" ? "KEYS" : "KEYS DURATION"));
            if (!parseKeys(parts[1], frame.keysDown, badKey))
                return fail("unknown key '" + badKey + "'");
            std::size_t count = 1;
            if (command == "hold" && !parseDuration(parts[2], count))
                return fail("malformed duration '" + parts[2] +
                            "' (use seconds like 2.5s or frames like 30f)");
            play(frame, count);
        } else if (command == "wait") {
            std::size_t count = 0;
            if (parts.size() != 2)
                return fail("'wait' takes DURATION");
            if (!parseDuration(parts[1], count))
                return fail("malformed duration '" + parts[1] + "' (use seconds like 1s or frames like 30f)");
            play(frame, count);
        } else if (command == "away") {
            std::size_t count = 0;
            if (parts.size() != 2)
                return fail("'away' takes DURATION");
            if (!parseDuration(parts[1], count))
                return fail("malformed duration '" + parts[1] + "' (use seconds like 1s or frames like 30f)");
            frame.focused = false;
            play(frame, count);
        } else if (command == "click") {
            if (parts.size() != 1)
                return fail("'click' takes nothing");
            frame.mouseDown = true;
            play(frame, 1);
        } else if (command == "point") {
            if (parts.size() != 2)
                return fail("'point' takes X,Y");
            std::size_t comma = parts[1].find(',');
            double x = 0, y = 0;
            if (comma == std::string::npos || !parseNumber(parts[1].substr(0, comma), x) ||
                !parseNumber(parts[1].substr(comma + 1), y) || x < 0 || y < 0 || x > 16384 || y > 16384)
                return fail("malformed position '" + parts[1] + "' (X,Y in window pixels from the top left)");
            frame.pointerPlaced = true;
            frame.pointerX = x;
            frame.pointerY = y;
            play(frame, 1);
        } else if (command == "wheel") {
            double clicks = 0;
            if (parts.size() != 2 || !parseNumber(parts[1], clicks) || clicks != std::floor(clicks) ||
                std::fabs(clicks) > 100)
                return fail("'wheel' takes whole CLICKS, -100 to 100 (up positive)");
            frame.wheel = int(clicks);
            play(frame, 1);
        } else if (command == "pad") {
            std::size_t count = 0;
            if (std::string problem = parsePad(parts, frame, count); !problem.empty())
                return fail(problem);
            play(frame, count);
        } else if (command == "turn" || command == "look") {
            double degrees = 0;
            if (parts.size() != 2)
                return fail("'" + command + "' takes DEGREES");
            if (!parseNumber(parts[1], degrees) || std::fabs(degrees) > 3600)
                return fail("malformed number '" + parts[1] + "'");
            if (command == "turn")
                frame.cursorOffsetX = pixelsForDegrees(degrees);
            else
                frame.cursorOffsetY = -pixelsForDegrees(degrees);
            play(frame, 1);
        } else {
            return fail("unknown command '" + parts[0] + "'");
        }
    }
    if (!anyCommand) {
        error = name + ": empty script";
        return false;
    }
    return true;
}

bool readDemoScript(const std::string& path, std::vector<ScriptedFrame>& frames, std::string& error) {
    std::string text;
    return readInputFile(path, maxScriptFileBytes, text, error) && parseDemoScript(text, path, frames, error);
}
