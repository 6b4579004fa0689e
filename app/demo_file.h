#pragma once
// Recorded games: what the reader read of the player, frame by frame and step by step, with the
// game's console lines and a checksum of its state every second of game time, in a small
// line-based text format, so a game can be played again exactly.
//
//   vexallor-demo 2            header with the format version
//   window W H F               the command line's width, height and full-screen flag
//   play S FOV I K L [CLOCK]   optional, the settings the run was played with that steer it: the
//                              mouse sensitivity, the field of view, and 0 or 1 for inverted Y,
//                              the window's proportions and the limited pitch; then the countdown,
//                              'relaxed' or 'off' (none: the standard one)
//   f T MS W H [WORD...]       a frame: the window system's clock T in seconds, the countdowns'
//                              tick MS, the window's size, and what held: unfocused, close,
//                              enter, escape, space, click, lines (B)
//   s X Y [WORD...]            a step: the look offset in pixels, and what held: forward, back,
//                              left, right, jump, pick, open, laptop, monkey, F1 F2 F3 F4 F5 F9
//                              (pressed since the last step), stick=FORWARD,RIGHT (-1 to 1)
//   c STEP HASH                after that step the game's state had this checksum (hexadecimal)
//   o TEXT                     a line the game printed on standard output
//   x HEX                      the same, for a text an 'o' line cannot hold (one ending in a
//                              carriage return): its bytes in hexadecimal
//   r TOTAL R1 R2 R3 R4 R5 R6  the won run's times as the game measured them, in milliseconds:
//                              from Enter to the exit, and each room's (a kept best run has one)
//   end                        the recording finished cleanly
//
// A recording the game kept of its own run holds no console lines: its playback leaves them
// unchecked. Numbers are written so that reading them back gives the same doubles. A reader checks every
// value, each on its own, against what the game could have been told before any game starts.
#include "game/best_times.h"
#include "platform/frame_input.h"
#include "platform/player_command.h"
#include "platform/settings.h"

#include <optional>

#include <cstdint>
#include <string>
#include <vector>

struct DemoRecord {
    char kind = 0; // 'f' frame, 's' step, 'c' check, 'o' console line, 'r' run times
    FrameInput frame;
    PlayerCommand command;
    std::uint64_t checkStep = 0, checksum = 0;
    std::string text; // for 'o'
    RunTimes run;     // for 'r'
    int line = 0;     // where it stands in the file
};

struct Demo {
    std::string path;
    int width = 1280, height = 768;
    bool fullScreen = false;
    std::optional<Settings> playedWith; // from a 'play' line: the rest are the defaults
    std::vector<DemoRecord> records;
};

// The 'play' line for the settings a run is played with.
std::string formatPlaySettings(const Settings& settings);

constexpr int demoFormatVersion = 2;

// An hour of play at 60 frames a second takes about 30 MB.
constexpr std::size_t maxDemoFileBytes = std::size_t(64) << 20;
// The cursor is re-centred every step, so it never strays far from the window.
constexpr double maxDemoCursorPixels = 1e6;
// The window system's clock never runs backwards, and between two readings it moves at most
// what one frame may run: a longer stall is cut to this when it is recorded.
constexpr double maxDemoClockSeconds = 1e9;
constexpr double maxDemoClockStep = 0.25;
// A checksum every this many steps: a second of game time.
constexpr std::uint64_t demoCheckEverySteps = 60;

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
