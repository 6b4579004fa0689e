#pragma once
// Reading the player's settings file (TOML). The game never writes it.
#include "platform/settings.h"

#include <cstddef>
#include <string>
#include <vector>

// A settings file larger than this is not read.
constexpr std::size_t maxSettingsFileBytes = 64 * 1024;

struct LoadedSettings {
    Settings settings;
    std::vector<std::string> messages; // one line each, for standard error, in file order
};

// Reads the settings file at `path`. A missing file gives the defaults and no message. A key that
// is unknown, of the wrong type or out of range gives a line naming the file, line and key, and
// that key keeps its default; a file that does not parse gives one line with the parser's message
// and position, and every key keeps its default.
LoadedSettings loadSettingsFile(const std::string& path);
