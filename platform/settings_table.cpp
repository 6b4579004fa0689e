#include "platform/settings_table.h"

#include <cmath>
#include <iterator>
#include <sstream>

namespace {

const char* const fullScreenWords[] = {"exclusive", "desktop"};
const char* const countdownWords[] = {"standard", "relaxed", "off"};

// One line a setting.
const SettingRow rows[] = {
    {"mouse.sensitivity", "Mouse sensitivity", SettingType::number, nullptr,
     [](Settings& s) -> float& { return s.mouse.sensitivity; }, 0.0, 10.0, false, 0.1,
     "a factor on how far the view turns per pixel of mouse movement, and for the gamepad's right stick"},
    {"mouse.invert_y", "Invert the vertical look", SettingType::flag,
     [](Settings& s) -> bool& { return s.mouse.invertY; }, nullptr, 0, 1, true, 1,
     "`true`: pushing the mouse (or the right stick) away looks down"},
    {"mouse.raw", "Raw mouse motion", SettingType::flag, [](Settings& s) -> bool& { return s.mouse.raw; }, nullptr,
     0, 1, true, 1,
     "`true`: mouse look reads the mouse's own motion, without the pointer's acceleration, where the system "
     "offers it (a line on standard error says when it does not)"},
    {"view.field_of_view", "Field of view", SettingType::number, nullptr,
     [](Settings& s) -> float& { return s.view.fieldOfViewDegrees; }, 20.0, 120.0, true, 5,
     "the vertical field of view, in degrees"},
    {"view.keep_proportions", "Keep the window's proportions", SettingType::flag,
     [](Settings& s) -> bool& { return s.view.keepProportions; }, nullptr, 0, 1, true, 1,
     "`false`: the 4:3 projection the game always had; `true`: the window's own proportions, so round things "
     "stay round at 1280 x 768 or 1920 x 1080"},
    {"view.limit_pitch", "Stop the view at straight up and down", SettingType::flag,
     [](Settings& s) -> bool& { return s.view.limitPitch; }, nullptr, 0, 1, true, 1,
     "`true`: the view stops at straight up and straight down"},
    {"view.guidance", "Guidance", SettingType::flag, [](Settings& s) -> bool& { return s.view.guidance; }, nullptr,
     0, 1, true, 1,
     "`true`: a crosshair, the key that would act now and what it acts on, `step closer` out of reach, and "
     "what just happened; G on the opening picture turns it on and off",
     nullptr, 0, nullptr, nullptr, true},
    {"audio.volume", "Volume", SettingType::number, nullptr, [](Settings& s) -> float& { return s.audio.volume; },
     0.0, 1.0, true, 0.1, "the loudness of every sound; 0 is silent"},
    {"display.vsync", "Vertical sync", SettingType::flag, [](Settings& s) -> bool& { return s.display.vsync; },
     nullptr, 0, 1, true, 1,
     "`true`: one frame per screen refresh (swap interval 1); `false`: as many frames as the game can draw"},
    {"display.fullscreen", "Full screen", SettingType::choice, nullptr, nullptr, 0, 1, true, 1,
     "how full screen is made: `\"exclusive\"` switches the monitor to the size asked for and back; "
     "`\"desktop\"` keeps the monitor's own mode and draws at its size, whatever the command line asks, so "
     "nothing flickers on alt-tab (takes effect at the next start)",
     fullScreenWords, 2, [](const Settings& s) { return std::size_t(s.display.fullScreen); },
     [](Settings& s, std::size_t word) { s.display.fullScreen = FullScreenMode(word); }, false, true},
    {"captions.enabled", "Captions", SettingType::flag, [](Settings& s) -> bool& { return s.captions.enabled; },
     nullptr, 0, 1, true, 1, "`true`: a caption at the bottom of the window for every sound (see Accessibility)",
     nullptr, 0, nullptr, nullptr, true},
    {"captions.size", "Caption size", SettingType::number, nullptr,
     [](Settings& s) -> float& { return s.captions.size; }, 0.75, 2.0, true, 0.25,
     "the captions' text size, on top of `hud.text_scale`",
     nullptr, 0, nullptr, nullptr, true},
    {"hud.backing", "Plates behind text", SettingType::flag, [](Settings& s) -> bool& { return s.hud.backing; },
     nullptr, 0, 1, true, 1, "`true`: a dark plate behind every line of text (HUD, mode lines, pause line, captions, menus)",
     nullptr, 0, nullptr, nullptr, true},
    {"hud.text_scale", "Text size", SettingType::number, nullptr,
     [](Settings& s) -> float& { return s.hud.textScale; }, 0.75, 2.0, true, 0.25,
     "the size of the HUD's, guidance's, the captions' and the menus' text; a line that would leave the window moves in, or "
     "stops growing where it would",
     nullptr, 0, nullptr, nullptr, true},
    {"hud.splits", "Splits", SettingType::flag, [](Settings& s) -> bool& { return s.hud.splits; }, nullptr, 0, 1,
     true, 1,
     "`true`: as each door opens, the room's time and its difference to that room's best for a few seconds, "
     "and the rooms' times under the won ending's line"},
    {"game.countdown", "Countdown", SettingType::choice, nullptr, nullptr, 0, 2, true, 1,
     "`\"relaxed\"`: every room's time and every star's bonus doubled (room 1: 120 s); `\"off\"`: no room is "
     "ever lost and the status line counts the room's time up (`time in Room1 42s`); best times are kept "
     "apart for each",
     countdownWords, 3, [](const Settings& s) { return std::size_t(s.game.countdown); },
     [](Settings& s, std::size_t word) { s.game.countdown = CountdownKind(word); }, true, false, true},
};

std::string plain(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

SettingRows settingRows() {
    return SettingRows{std::begin(rows), std::end(rows)};
}

std::string sectionOf(const SettingRow& row) {
    std::string key = row.key;
    return key.substr(0, key.find('.'));
}

std::string nameOf(const SettingRow& row) {
    std::string key = row.key;
    return key.substr(key.find('.') + 1);
}

double settingValue(const SettingRow& row, const Settings& settings) {
    if (row.type == SettingType::choice)
        return double(row.chosen(settings));
    Settings& held = const_cast<Settings&>(settings); // the accessors only point into it
    return row.type == SettingType::flag ? (row.flag(held) ? 1.0 : 0.0) : double(row.number(held));
}

std::string settingText(const SettingRow& row, const Settings& settings) {
    double value = settingValue(row, settings);
    if (row.type == SettingType::flag)
        return value != 0 ? "true" : "false";
    if (row.type == SettingType::choice)
        return "\"" + std::string(row.words[std::size_t(value)]) + "\"";
    // A whole step writes whole numbers ("45"), a tenth one decimal ("1.0").
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(row.step >= 1 ? 0 : 2);
    out << value;
    std::string text = out.str();
    if (row.step < 1) {
        while (text.size() > 3 && text.back() == '0' && text[text.size() - 2] != '.')
            text.pop_back();
    }
    return text;
}

std::string rangeText(const SettingRow& row) {
    if (row.type == SettingType::choice) {
        std::string words;
        for (std::size_t i = 0; i < row.wordCount; ++i)
            words += std::string(i == 0 ? "" : i + 1 == row.wordCount ? " or " : ", ") + "\"" + row.words[i] + "\"";
        return words;
    }
    if (row.lowIncluded)
        return plain(row.low) + " to " + plain(row.high);
    return "more than " + plain(row.low) + ", at most " + plain(row.high);
}

bool inRange(const SettingRow& row, double value) {
    // NaN fails every comparison, so it is out of range as well.
    bool aboveLow = row.lowIncluded ? value >= row.low : value > row.low;
    return std::isfinite(value) && aboveLow && value <= row.high;
}

void stepSetting(const SettingRow& row, Settings& settings, int steps) {
    if (row.type == SettingType::choice) {
        long count = long(row.wordCount);
        long word = ((long(row.chosen(settings)) + steps) % count + count) % count; // round and round
        row.choose(settings, std::size_t(word));
        return;
    }
    if (row.type == SettingType::flag) {
        if (steps % 2 != 0)
            row.flag(settings) = !row.flag(settings);
        return;
    }
    float& number = row.number(settings);
    // On the grid of steps, so a hand-written 0.65 moves to 0.7 or 0.6.
    double onGrid = std::round(double(number) / row.step);
    double moved = (onGrid + steps) * row.step;
    double lowest = row.lowIncluded ? row.low : row.low + row.step;
    moved = std::fmax(lowest, std::fmin(row.high, moved));
    number = float(std::round(moved / row.step) * row.step);
}

void resetSetting(const SettingRow& row, Settings& settings) {
    Settings defaults;
    if (row.type == SettingType::choice)
        row.choose(settings, row.chosen(defaults));
    else if (row.type == SettingType::flag)
        row.flag(settings) = row.flag(defaults);
    else
        row.number(settings) = row.number(defaults);
}

void resetOptions(Settings& settings) {
    Bindings kept = settings.bindings;
    settings = Settings{};
    settings.bindings = kept;
}
