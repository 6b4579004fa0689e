#pragma once
// Where the settings stand on the menu's options page, as the table of settings orders them.
#include <string>

// The line of the setting `key` on the options page (a failure of the test when it is not there).
int rowOf(const std::string& key);
// How many settings the options page shows.
int optionRows();
