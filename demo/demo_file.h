#pragma once
// Recorded games: every answer the platform layer gave the game, in a small line-based text
// format, so a game can be played again exactly.
//
//   vexallor-demo 1          header with the format version
//   window W H F             the command line's width, height and full-screen flag
//   k KEY STATE              keyState(KEY) answered STATE (0 released, 1 pressed)
//   c X Y                    the cursor position
//   w W H                    the window size
//   t SECONDS                the window system's clock
//   m MILLISECONDS           the millisecond tick
//   q 0|1                    whether the window should close
//   p LX LY RX RY            a gamepad was there, its sticks so (each -1 to 1); a recording
//                            without 'p' lines is one played without a gamepad
//   j BUTTON STATE           gamepadButton(BUTTON) answered STATE, asked only after a 'p'
//   f                        a frame was shown (buffer swap)
//   o TEXT                   a line the game printed on standard output
//   x HEX                    the same, for a text an 'o' line cannot hold (one ending in a
//                            carriage return): its bytes in hexadecimal
//   end                      the recording finished cleanly
//
// Numbers are written so that reading them back gives the same doubles. A reader checks every
// value against what the game could have been told (the bounds below) before any game starts.
#include "platform/gamepad.h"

#include <cstdint>
#include <string>
#include <vector>

struct DemoRecord {
    // 'k', 'c', 'w', 't', 'm', 'q', 'g' (focus), 'b' (mouse button), 'p' (gamepad sticks),
    // 'j' (gamepad button), 'f', 'o'
    char kind = 0;
    int key = 0;         // for 'k', and the button for 'j'
    double a = 0, b = 0; // values: state / x, y / width, height / seconds / ms / close
    GamepadSticks sticks; // for 'p' 
    std::uint64_t ms = 0;
    std::string text; // for 'o'
    int line = 0;     // where it stands in the file
};

struct Demo {
    std::string path;
    int width = 1280, height = 768;
    bool fullScreen = false;
    std::vector<DemoRecord> records;
};

constexpr int demoFormatVersion = 1;

// An hour of play at 60 frames a second takes about 50 MB.
constexpr std::size_t maxDemoFileBytes = std::size_t(64) << 20;
// The cursor is re-centred every step, so it never strays far from the window.
constexpr double maxDemoCursorPixels = 1e6;
// The window system's clock never runs backwards, and between two readings it moves at most
// what one frame may run: a longer stall is cut to this when it is recorded.
constexpr double maxDemoClockSeconds = 1e9;
constexpr double maxDemoClockStep = 0.25;

// Reads and checks a whole demo file. On a problem returns false with a message naming the
// file and line in `error`.
bool readDemo(const std::string& path, Demo& demo, std::string& error);
bool parseDemo(const std::string& text, const std::string& name, Demo& demo, std::string& error);

// Whether a file's text is a recording (its first line that is not blank or a comment starts
// with 'vexallor-demo') rather than a script.
bool looksLikeDemo(const std::string& text);

// Text of one record line, without the line end.
std::string formatDemoRecord(const DemoRecord& record);
std::string formatDemoDouble(double value);
// A whole token as a finite number; false for anything else.
bool parseDemoNumber(const std::string& token, double& value);
