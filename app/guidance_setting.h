#pragma once
// Keeps the guidance setting in the player's settings file when G turns it on or off.
#include "platform/settings.h"

#include <string>

// Writes `settings`, with `view.guidance` set to `on`, over the file at `path` as the menu does:
// whole, every key of the table, a hand-written file kept aside once as `path.bak`. Empty on
// success, else what failed.
std::string keepGuidanceSetting(const std::string& path, Settings settings, bool on);
