#pragma once
// Command lines of the demo tool and the benchmarks, read with CLI11: --help for each, and a bad
// option or value named with what is wrong.
#include <CLI/CLI.hpp>
#include <ostream>

constexpr int badOptionStatus = 2;

// Parses argv into what `app` was told to fill. Returns -1 to go on; otherwise the status to end
// with: 0 after --help (written to `out`), badOptionStatus after a bad option or value (its
// message to `err`).
int parseCommandOptions(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                        std::ostream& err);

// A width or height of a window: whole pixels the window check accepts (app/window_size.h).
CLI::Validator windowSide(const std::string& side);
// The same for an option of two values, a width and a height (--size W H).
CLI::Validator windowSize();
// Positional width and height, the one given only with the other. Returns the width's option.
CLI::Option* addWindowSize(CLI::App& app, int& width, int& height);
