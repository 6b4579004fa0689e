#pragma once
// Every setting the file knows, written down once: the file's reader, the options page, the
// example file and the README's table all read this table.
#include "platform/settings.h"

#include <string>
#include <vector>

enum class SettingType { flag, number };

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
};

const std::vector<SettingRow>& settingRows();

// The section and the name of a row's key.
std::string sectionOf(const SettingRow& row);
std::string nameOf(const SettingRow& row);

// The row's value in `settings`, read as a double (a flag is 0 or 1).
double settingValue(const SettingRow& row, const Settings& settings);
// The value as the file writes it ("1.0", "45", "true").
std::string settingText(const SettingRow& row, const Settings& settings);
// The range as the messages and the README write it ("20 to 120", "more than 0, at most 10").
std::string rangeText(const SettingRow& row);
bool inRange(const SettingRow& row, double value);
// A number moved `steps` steps (either way), kept in its range; a flag turned over.
void stepSetting(const SettingRow& row, Settings& settings, int steps);
// Every row at its default; the bindings stay.
void resetOptions(Settings& settings);
