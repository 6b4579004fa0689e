#pragma once
// The game's own icon for its window, read from the data directory (icons/, as installed for
// the desktop's menus) so that a task bar or alt-tab list shows it.
#include <string>
#include <vector>

// One size of the icon: rows from the top, red, green, blue and alpha a pixel, as GLFW takes it.
struct IconImage {
    int side = 0;
    std::vector<unsigned char> pixels;
};

struct WindowIcon {
    std::vector<IconImage> sizes; // those that could be read, smallest first
    std::string error;            // the first size that could not, and why
};

// The sizes the icons come in, 32 to 256 pixels a side.
const std::vector<int>& windowIconSides();

// Where one size lies under `iconsDirectory`.
std::string windowIconPath(const std::string& iconsDirectory, int side);

// Reads one square PNG of `side` pixels; an empty image, with the reason in `error`, when the
// file is missing, not a picture or of another size.
IconImage loadIconImage(const std::string& path, int side, std::string& error);

// Every size there is under `iconsDirectory` (relative to the working directory, "icons").
WindowIcon loadWindowIcon(const std::string& iconsDirectory = "icons");
