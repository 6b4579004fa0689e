#pragma once
// Where the on-screen text goes. The lines are laid out for a 1280 x 768 window and placed in
// proportion to the window the game draws into: at 1280 x 768 every line keeps its pixel.
#include <glm/glm.hpp>

constexpr int hudLayoutWidth = 1280;
constexpr int hudLayoutHeight = 768;

// Where each line's pen starts on its baseline, in the 1280 x 768 layout: the status line at the
// top right, the two hint lines at the bottom right.
inline const glm::vec2 statusLineAt(750.0f, 725.0f);
inline const glm::vec2 hintLinesAt[2] = {glm::vec2(750.0f, 125.0f), glm::vec2(750.0f, 100.0f)};
// The captions: the newest line's baseline over the bottom edge, and the lines' spacing, at text
// scale 1.
constexpr float captionsBottomY = 30.0f;
constexpr float captionLineSpacing = 30.0f;
// Under the hint lines: a room's split as its door opens, what the ending offers.
inline const glm::vec2 noteLineAt(750.0f, 75.0f);
// A line across the middle of the window (the pause), clear of every other line.
inline const glm::vec2 bannerAt(415.0f, 400.0f);

// Guidance: the crosshair at the centre, its lines centred under it one under the other, and a
// star's bonus ending just left of the status line.
inline const glm::vec2 crosshairAt(640.0f, 384.0f);
inline const glm::vec2 bonusLineEndAt(735.0f, 725.0f);
constexpr float guidanceLineSpacing = 30.0f;
glm::vec2 guidanceLineAt(int linesAbove);

// The mode lines stand in a column at the left, one under the other in the order they are shown.
// The first is the help line, which runs on past the status line's left end, so the column starts
// one line under the status line: they cross nowhere in the layout, and since text grows no more
// than the window's height does, nowhere in any window.
constexpr float modeLineSpacing = 30.0f;
glm::vec2 modeLineAt(int linesAbove);

// A point of the 1280 x 768 layout (pixels from the bottom-left corner) in a width x height window.
glm::vec2 hudPosition(glm::vec2 layoutAt, int width, int height);

// The text scale: 0.5 at 1280 x 768, growing and shrinking with the window by the smaller of its
// two ratios to that size, so that whatever fits there fits in any window and is not stretched.
float hudTextScale(int width, int height);
