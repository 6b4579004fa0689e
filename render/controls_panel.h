#pragma once
// The opening picture's list of controls, drawn afresh in the game's own text where the player
// has rebound a key it names: the printed list is covered by a plate first.
#include <string>
#include <vector>

class ShaderProgram;
class TextRenderer;

struct ControlsPanelLine {
    std::string keys;   // "W  A  S  D", "E or Q"
    std::string action; // "walk"
};

// Where the picture's panel stands in the 1280 x 768 layout (from the bottom left), as printed.
struct ControlsPanelPlace {
    float left = 700, bottom = 48, right = 1240, top = 618;
};

// The panel covered and its lines drawn over it, placed and scaled with the window as the
// picture is stretched over it; a line too wide for the panel makes every line smaller.
void drawControlsPanel(TextRenderer& text, ShaderProgram& textProgram, const std::vector<ControlsPanelLine>& lines,
                       int width, int height);
