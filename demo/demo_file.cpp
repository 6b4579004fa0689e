#include "demo/demo_file.h"
#include "app/window_size.h"
#include "demo/input_file.h"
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

// Goes through a double, so "1e3" gives 1000 while "2.5" is refused. The 1e9 bound keeps the cast
// inside the range of a 32-bit int.
bool parseInt(const std::string& token, int& value) {
    double d = 0;
    if (!parseDouble(token, d) || d != std::floor(d) || std::fabs(d) > 1e9)
        return false;
    value = static_cast<int>(d);
    return true;
}

bool parseUnsigned64(const std::string& token, std::uint64_t& value) {
    // strtoull would take a sign and wrap "-1" round to 18446744073709551615, so only digits get
    // through to it; errno then catches values above that limit.
    if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    value = std::strtoull(token.c_str(), nullptr, 10);
    return errno == 0;
}

// Each pair of digits makes one byte: "610a" becomes 'a' and a line feed. An odd number of digits
// is refused.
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
    // The bytes are taken as unsigned because a negative char would shift to a negative index into
    // digits.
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

struct LineReader {
    const std::string& path;
    std::string& error;
    int lineNumber;
    bool sawClock = false;
    double lastClock = 0;

    // Always returns false, so that a check can report and leave in one return statement.
    bool fail(const std::string& message) {
        error = where(path, lineNumber) + message;
        return false;
    }

    // The count leaves out the record's letter: "k 65 1" has three parts and takes 2 numbers.
    bool numbers(const std::vector<std::string>& parts, std::size_t count) {
        if (parts.size() != count + 1)
            return fail("'" + parts[0] + "' takes " + std::to_string(count) + " number(s), found " +
                        std::to_string(parts.size() - 1));
        return true;
    }

    bool sticks(const std::vector<std::string>& parts, const std::string& line, GamepadSticks& sticks) {
        if (!numbers(parts, 4))
            return false;
        double axes[4] = {};
        for (std::size_t i = 0; i < 4; ++i)
            if (!parseDouble(parts[i + 1], axes[i]))
                return fail("malformed number in '" + line + "'");
        sticks = {float(axes[0]), float(axes[1]), float(axes[2]), float(axes[3])};
        for (double axis : axes)
            if (axis < -1 || axis > 1)
                return fail("stick axis out of range (-1 to 1) in '" + line + "'");
        return true;
    }

    // Readings may repeat but not go back. The first one has no predecessor, so only its range is
    // checked, and a refused reading leaves lastClock as it was.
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

    bool record(const std::string& line, DemoRecord& record) {
        std::vector<std::string> parts = tokens(line);
        const std::string& kind = parts[0];
        record.line = lineNumber;
        if (kind == "o") {
            record.kind = 'o';
            record.text = line.size() > 2 ? line.substr(2) : "";
            return true;
        }
        if (kind.size() != 1 || std::string("kcwtmqfxgbpj").find(kind[0]) == std::string::npos)
            return fail("unknown record '" + kind + "'");
        record.kind = kind[0];
        switch (record.kind) {
        case 'f':
            return numbers(parts, 0);
        case 'x':
            record.kind = 'o';
            if (parts.size() != 2 || !parseHex(parts[1], record.text))
                return fail("'x' takes the bytes of one line in hexadecimal, in '" + line + "'");
            return true;
        case 'k':
        case 'j': {
            int state = 0;
            if (!numbers(parts, 2))
                return false;
            if (!parseInt(parts[1], record.key) || !parseInt(parts[2], state) || (state != 0 && state != 1))
                return fail("malformed number in '" + line + "'");
            int last = record.kind == 'k' ? GLFW_KEY_LAST : GLFW_GAMEPAD_BUTTON_LAST;
            if (record.key < 0 || record.key > last)
                return fail(std::string(record.kind == 'k' ? "no key " : "no gamepad button ") + parts[1] +
                            " (0 to " + std::to_string(last) + ") in '" + line + "'");
            record.a = state;
            return true;
        }
        case 'p':
            return sticks(parts, line, record.sticks);
        case 'c':
        case 'w':
            if (!numbers(parts, 2))
                return false;
            if (!parseDouble(parts[1], record.a) || !parseDouble(parts[2], record.b))
                return fail("malformed number in '" + line + "'");
            if (record.kind == 'c' &&
                (std::fabs(record.a) > maxDemoCursorPixels || std::fabs(record.b) > maxDemoCursorPixels))
                return fail("cursor out of range (at most 1000000 pixels either way) in '" + line + "'");
            if (record.kind == 'w' &&
                !(record.a == std::floor(record.a) && record.b == std::floor(record.b) && record.a >= 0 &&
                  record.b >= 0 && record.a <= maxWindowSide && record.b <= maxWindowSide))
                return fail("window size out of range (whole pixels, 0 to " + std::to_string(maxWindowSide) +
                            ") in '" + line + "'");
            return true;
        case 't':
        case 'q':
        case 'g':
        case 'b':
            if (!numbers(parts, 1))
                return false;
            if (!parseDouble(parts[1], record.a))
                return fail("malformed number in '" + line + "'");
            if (record.kind != 't' && record.a != 0 && record.a != 1)
                return fail(std::string("'") + record.kind + "' takes 0 or 1, in '" + line + "'");
            return record.kind != 't' || clock(line, record.a);
        case 'm':
            if (!numbers(parts, 1))
                return false;
            if (!parseUnsigned64(parts[1], record.ms))
                return fail("malformed number in '" + line + "'");
            return true;
        }
        return fail("unknown record '" + kind + "'");
    }
};

} // namespace

bool parseDemoNumber(const std::string& token, double& value) {
    if (token.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old error would refuse a
    // good number. "1e999" fails by errno, "1.5x" by the unread rest, and "nan" and "inf" by
    // isfinite.
    errno = 0;
    value = std::strtod(token.c_str(), &end);
    return end && *end == '\0' && errno == 0 && std::isfinite(value);
}

std::string formatDemoDouble(double value) {
    char text[40];
    // Seventeen significant digits bring the same double back when read again. The longest result,
    // such as -1.2345678901234567e-308, has 24 characters and fits the buffer.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string formatDemoRecord(const DemoRecord& r) {
    switch (r.kind) {
    case 'k':
    case 'j':
        return std::string(1, r.kind) + " " + std::to_string(r.key) + " " + (r.a != 0 ? "1" : "0");
    case 'p':
        return "p " + formatDemoDouble(r.sticks.leftX) + " " + formatDemoDouble(r.sticks.leftY) + " " +
               formatDemoDouble(r.sticks.rightX) + " " + formatDemoDouble(r.sticks.rightY);
    case 'c':
    case 'w':
        return std::string(1, r.kind) + " " + formatDemoDouble(r.a) + " " + formatDemoDouble(r.b);
    case 't':
    case 'q':
    case 'g':
    case 'b':
        return std::string(1, r.kind) + " " + formatDemoDouble(r.a);
    case 'm':
        return "m " + std::to_string(r.ms);
    case 'f':
        return "f";
    case 'o':
        return plainLineHolds(r.text) ? "o " + r.text : "x " + hex(r.text);
    }
    return "";
}

// The first line that is neither blank nor a comment decides. Only its beginning is compared, so a
// demo of another version is still recognised and parseDemo can name the version.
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

bool parseDemo(const std::string& text, const std::string& path, Demo& demo, std::string& error) {
    // Clears whatever the caller's demo held. After a failure it may hold the records read so far,
    // so use it only when the result is true.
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
        // Counted before any line is skipped, so comments and blank lines count and messages match
        // the line numbers of an editor.
        ++reader.lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Tested before blank lines are skipped, so even an empty line or a comment after 'end' is
        // refused.
        if (sawEnd)
            return reader.fail("text after 'end'");
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> parts = tokens(line);
        // A line of spaces is not empty but has no tokens, and parts[0] below needs one.
        if (parts.empty())
            continue;
        if (!sawHeader) {
            if (parts[0] != "vexallor-demo" || parts.size() != 2)
                return reader.fail("not a Vexallor demo (the first line must be 'vexallor-demo " +
                                   std::to_string(demoFormatVersion) + "')");
            int version = 0;
            if (!parseInt(parts[1], version))
                return reader.fail("malformed version '" + parts[1] + "'");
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
        // An 'end' with more words after it goes on to the record reader, which refuses it as an
        // unknown record.
        if (parts[0] == "end" && parts.size() == 1) {
            sawEnd = true;
            continue;
        }
        DemoRecord record;
        if (!reader.record(line, record))
            return false;
        demo.records.push_back(record);
    }
    // A text of nothing but comments and blank lines ends here too, since no header was seen.
    if (reader.lineNumber == 0 || !sawHeader) {
        error = path + ": empty demo file";
        return false;
    }
    // Without 'end' the recording may have been cut short, so it is refused even if each record in
    // it was good.
    if (!sawWindow || !sawEnd) {
        error = path + ":" + std::to_string(reader.lineNumber) + ": truncated demo (no 'end' line)";
        return false;
    }
    return true;
}
