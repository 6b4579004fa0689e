#pragma once
#include <ostream>

#include "platform/settings.h"

// The window the player asks for.
struct WindowRequest {
    int width = 1280;
    int height = 768;
    bool fullScreen = true;
    FullScreenMode fullScreenMode = FullScreenMode::exclusive; // from the settings, not the command line
};

// Reads width, height and the full-screen flag into the request, the defaults first.
// Echoes the program path when two or more arguments are given. On an argument that does not
// parse, writes its message and returns false; the caller pauses and exits with status 1.
bool parseCommandLine(int argc, const char* const* argv, WindowRequest& request, std::ostream& out);
