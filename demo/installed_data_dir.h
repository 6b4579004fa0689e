#pragma once
// An installed demo tool plays with the installed game's data: <prefix>/share/vexallor beside
// <prefix>/bin, wherever the prefix is.
#include <filesystem>

// The directory `dataFromBin` away from the directory that holds `program`, when the game's
// shaders are there; empty otherwise (a program run from its build directory).
std::filesystem::path installedDataDir(const std::filesystem::path& program,
                                       const std::filesystem::path& dataFromBin);

// The running program's own file, symbolic links resolved; empty where it cannot be read.
std::filesystem::path runningProgram();
