#pragma once
// The opening picture prints the default keys of the controls it lists. Where the player has
// rebound one of them, the list is drawn again with the bound keys; else nothing is drawn over
// it and the picture stays as printed.
#include "platform/bindings.h"
#include "render/controls_panel.h"

#include <string>
#include <vector>

// The picture's list with the keys bound now; empty while every key it prints is still bound.
std::vector<ControlsPanelLine> reboundControlLines(const Bindings& bindings);

// The line at the picture's foot on how the menu opens, with its keys and button as bound now
// ("Tab or F10: the menu (Start on a gamepad)" by default); empty when nothing opens it.
std::string menuHint(const Bindings& bindings);
