#pragma once
#include <ostream>

// Reads width, height and the full-screen flag into screenWidth, screenHeight and fullScreen.
// Echoes the program path when two or more arguments are given. On an argument that does not
// parse, writes its message and returns false; the caller pauses and exits with status 1.
bool parseCommandLine(int argc, const char* const* argv, bool& fullScreen, std::ostream& out);
