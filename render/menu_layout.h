#pragma once
// Where the menu's lines go: in the 1280 x 768 layout the HUD uses, placed and scaled with the
// window as the HUD is, but larger, so no letter is under 12 pixels high at 800 x 600. The
// player's text size grows a page from its top-left corner, as far as the page still fits.
#include <glm/glm.hpp>
#include <string>
#include <vector>

// The lines of a menu page, as the renderer draws them.
struct MenuOverlay {
    std::string title;
    std::vector<std::string> lines;
    int focus = -1;      // marked by a pointer before it as well as by colour
    std::string notice;  // under the lines
    float textScale = 1.0f; // the player's text size, which the page grows by where it fits
    bool plates = false;    // a dark plate behind each line, as behind the HUD's
    float dimming = 0.7f;   // how much of the picture under the page is darkened
};

constexpr float menuLineSpacing = 40.0f;
constexpr int menuLinesShown = 15; // the longest page, the controls, fits

// Pen positions in the layout: the title, line `index`, the notice, on a page grown by `growth`.
glm::vec2 menuTitleAt();
glm::vec2 menuLineAt(int index, float growth = 1.0f);
glm::vec2 menuNoticeAt(int lineCount, float growth = 1.0f);

// The menu's text scale in a width x height window at growth 1: the HUD's, times this factor.
float menuTextScale(int width, int height);

// The reach of a page's ink at glyph scale 1 with the pen at the origin: the right end of its
// widest line and the font's highest and lowest reach.
struct MenuInk {
    float widest = 0.0f;
    float highest = 0.0f;
    float lowest = 0.0f; // below the baseline: negative
};

// How much a page of `lineCount` lines with `ink` grows in a width x height window: the player's
// text scale, or less where the widest line, the title or the notice's row would leave the window.
float menuGrowth(float textScale, const MenuInk& ink, int lineCount, int width, int height);

// The line of a page of `lineCount` lines grown by `growth` under a pointer at (x, y) in a window
// of windowWidth x windowHeight (from its top left, as the window system counts), or -1.
int menuLineUnder(double x, double y, int windowWidth, int windowHeight, int lineCount, float growth = 1.0f);

// The text as drawn: the focused line after a pointer, so the focus shows without colour.
std::string menuLineText(const MenuOverlay& menu, int index);
