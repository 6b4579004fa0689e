#pragma once
// What the player's own files ask of the game: the settings, vertical sync, where best times go.
#include "app/game_loop.h"
#include "app/user_files.h"

// The settings file's settings, the swap interval they ask for, and the best-times file, found
// through `environment`; what is wrong with the settings file is said on standard error, and the
// game plays on.
ProgramOptions playersOptions(const EnvironmentLookup& environment);
