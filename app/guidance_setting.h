#pragma once
// Keeps the guidance setting in the player's settings file when G turns it on or off.
#include <string>

// Sets `view.guidance` in the settings file at `path` to `on`, keeping every other key, and writes
// the file whole (its comments are not kept). A missing file becomes one holding this key; a file
// that cannot be read or does not parse is left as it is. Empty on success, else what failed.
std::string keepGuidanceSetting(const std::string& path, bool on);
