#pragma once
// The demo tool's command line:
//
//   vexallor-demo record FILE [width height [fullscreen]]
//   vexallor-demo play FILE [--size W H] [--shots DIR] [--every N] [--trace N] [--assets DIR] [--audio
//   OUT.wav] vexallor-demo timedemo FILE [width height] [--assets DIR]
//   vexallor-demo verify FILE [--best-times TOML] [--assets DIR]
#include <cstddef>
#include <ostream>
#include <string>

struct DemoOptions {
    std::string command;                              // "record", "play", "timedemo" or "verify"
    std::string file, shotsDir, assetsDir, audioFile; // absolute; empty when not given
    std::string bestTimesFile;                        // verify: the times to hold the run against
    std::size_t every = 0, trace = 0;                 // 0: none
    int width = 0, height = 0;                        // 0: the recording's size, or the default
    int fullScreen = 0;
};

// Fills `options` from the command line. Returns -1 to go on, else the status to end with: 0
// after --help, 2 after a bad option or value (named, with what is wrong, on `err`).
int parseDemoOptions(int argc, const char* const* argv, DemoOptions& options, std::ostream& out,
                     std::ostream& err);
