#pragma once
// Where the menu's lines go: in the 1280 x 768 layout the HUD uses, placed and scaled with the
// window as the HUD is, but larger, so no letter is under 12 pixels high at 800 x 600.
#include <glm/glm.hpp>
#include <string>
#include <vector>

// The lines of a menu page, as the renderer draws them.
struct MenuOverlay {
    std::string title;
    std::vector<std::string> lines;
    int focus = -1;      // marked by a pointer before it as well as by colour
    std::string notice;  // under the lines
};

constexpr float menuLineSpacing = 40.0f;
constexpr int menuLinesShown = 15; // the longest page, the controls, fits

// Pen positions in the layout: the title, line `index`, the notice.
glm::vec2 menuTitleAt();
glm::vec2 menuLineAt(int index);
glm::vec2 menuNoticeAt(int lineCount);

// The menu's text scale in a width x height window: the HUD's, times this factor.
float menuTextScale(int width, int height);

// The line of a page of `lineCount` lines under a pointer at (x, y) in a window of
// windowWidth x windowHeight (from its top left, as the window system counts), or -1.
int menuLineUnder(double x, double y, int windowWidth, int windowHeight, int lineCount);

// The text as drawn: the focused line after a pointer, so the focus shows without colour.
std::string menuLineText(const MenuOverlay& menu, int index);
