#pragma once
// Every setting the file knows, written down once: the file's reader, the options page, the
// example file and the README's table all read this table.
#include "platform/settings.h"

#include <cstddef>
#include <string>
#include <vector>

enum class SettingType { flag, number, choice };

struct SettingRow {
    const char* key;   // "mouse.sensitivity": the section, a dot, the name
    const char* title; // on the options page
    SettingType type;
    bool& (*flag)(Settings&);    // for a flag
    float& (*number)(Settings&); // for a number
    double low, high;            // a number's range
    bool lowIncluded;            // false: more than `low`
    double step;                 // how far left and right move a number on the options page
    const char* help;            // one line: what it does
    // For a choice: its words, each standing for the value at its place, and the place now.
    const char* const* words = nullptr;
    std::size_t wordCount = 0;
    std::size_t (*chosen)(const Settings&) = nullptr;
    void (*choose)(Settings&, std::size_t word) = nullptr;
    bool accessibility = false; // on the menu's accessibility page rather than its options
    bool atNextStart = false;   // takes effect when the game next starts, not at once
    bool atNextGame = false;    // changed during play, takes effect from the next game
};

// The table's rows, first to last.
struct SettingRows {
    const SettingRow* first;
    const SettingRow* last;
    const SettingRow* begin() const { return first; }
    const SettingRow* end() const { return last; }
    std::size_t size() const { return std::size_t(last - first); }
    const SettingRow& operator[](std::size_t i) const { return first[i]; }
};
SettingRows settingRows();

// The section and the name of a row's key.
std::string sectionOf(const SettingRow& row);
std::string nameOf(const SettingRow& row);

// The row's value in `settings`, read as a double (a flag is 0 or 1).
double settingValue(const SettingRow& row, const Settings& settings);
// The value as the file writes it ("1.0", "45", "true", "\"desktop\"").
std::string settingText(const SettingRow& row, const Settings& settings);
// The range as the messages and the README write it ("20 to 120", "more than 0, at most 10",
// "\"exclusive\" or \"desktop\"").
std::string rangeText(const SettingRow& row);
bool inRange(const SettingRow& row, double value);
// A number moved `steps` steps (either way), kept in its range; a flag turned over.
void stepSetting(const SettingRow& row, Settings& settings, int steps);
// Every row at its default; the bindings stay.
void resetOptions(Settings& settings);
// One row at its default.
void resetSetting(const SettingRow& row, Settings& settings);
