#pragma once
// The menu drawn over whatever the window holds: the picture dimmed, then its lines.
#include "render/menu_layout.h"

#include <string>

class ShaderProgram;
class TextRenderer;

void drawMenuOverlay(TextRenderer& text, ShaderProgram& textProgram, const MenuOverlay& menu, int width,
                     int height);
// How much the page grows with the player's text scale (menuGrowth), its ink measured.
float menuGrowthOf(const TextRenderer& text, const MenuOverlay& menu, int width, int height);

// One line low in the window, at the menu's size times the player's text scale, kept inside the
// window, over what the window holds; on a plate where the player asked for plates.
void drawMenuCaption(TextRenderer& text, ShaderProgram& textProgram, const std::string& caption, int width,
                     int height, float textScale, bool plates);
