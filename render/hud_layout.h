#pragma once
// Where the on-screen text goes. The lines are laid out for a 1280 x 768 window and placed in
// proportion to the window the game draws into: at 1280 x 768 every line keeps its pixel.
#include <glm/glm.hpp>

constexpr int hudLayoutWidth = 1280;
constexpr int hudLayoutHeight = 768;

// A point of the 1280 x 768 layout (pixels from the bottom-left corner) in a width x height window.
glm::vec2 hudPosition(float layoutX, float layoutY, int width, int height);

// The text scale: 0.5 at 1280 x 768, growing and shrinking with the window by the smaller of its
// two ratios to that size, so that whatever fits there fits in any window and is not stretched.
float hudTextScale(int width, int height);
