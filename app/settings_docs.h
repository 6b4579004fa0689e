#pragma once
// The settings table written out for people: the example file the game ships and the README's
// tables. A test holds both to these, so a new setting is written down once, in the table.
#include <string>

// dist/settings.toml.example: every key at its default, with its range.
std::string settingsExampleText();
// The README's table of settings (Key, Default, Values, What), one row a setting.
std::string settingsReadmeTable();
// The README's table of controls (Action, `[keys]`, `[gamepad]` defaults).
std::string controlsReadmeTable();
