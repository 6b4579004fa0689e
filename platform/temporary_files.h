#pragma once
// Temporary files that must not outlive the program: removed when it exits (std::exit included)
// and when SIGINT, SIGTERM, SIGHUP or SIGPIPE ends it, after which the signal ends it as before.
// SIGKILL cannot be caught: a file being written when it comes stays beside its target, hidden.
#include <string>

// Removes `path` on every way out until it is forgotten. False when too many are kept already
// (the file then only goes with its owner's destructor).
bool removeAtExit(const std::string& path);
// The file took its target's place or was removed by its owner.
void forgetAtExit(const std::string& path);
