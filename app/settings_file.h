#pragma once
// Reading the player's settings file (TOML), and writing it whole from the menu.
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

// The whole file for `settings`: every row of the settings table and every binding, each with a
// comment, after `heading`.
std::string settingsFileText(const Settings& settings, const std::string& heading);
// What the menu writes: the file for `settings`, marked as the game's own.
std::string savedSettingsText(const Settings& settings);

// Writes `settings` over the file at `path`, whole or not at all, making its directory. A file
// a person wrote (one without the game's mark) is kept aside first as `path.bak`. Empty on
// success, else one line saying what failed.
std::string saveSettingsFile(const std::string& path, const Settings& settings);
