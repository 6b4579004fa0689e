#include "app/settings_file.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <optional>
#include <sstream>
#include <toml++/toml.h>

namespace {

using FlagOf = bool& (*)(Settings&);
using NumberOf = float& (*)(Settings&);

// Every key the file may hold: either a flag or a number with its range.
struct KnownKey {
    const char* section;
    const char* name;
    FlagOf flag;
    NumberOf number;
    double low = 0.0;
    double high = 0.0;
    bool lowIncluded = true;
};

const KnownKey knownKeys[] = {
    {"mouse", "sensitivity", nullptr, [](Settings& s) -> float& { return s.mouse.sensitivity; }, 0.0, 10.0, false},
    {"mouse", "invert_y", [](Settings& s) -> bool& { return s.mouse.invertY; }, nullptr},
    {"view", "field_of_view", nullptr, [](Settings& s) -> float& { return s.view.fieldOfViewDegrees; }, 20.0, 120.0},
    {"view", "keep_proportions", [](Settings& s) -> bool& { return s.view.keepProportions; }, nullptr},
    {"view", "limit_pitch", [](Settings& s) -> bool& { return s.view.limitPitch; }, nullptr},
    {"audio", "volume", nullptr, [](Settings& s) -> float& { return s.audio.volume; }, 0.0, 1.0},
    {"display", "vsync", [](Settings& s) -> bool& { return s.display.vsync; }, nullptr},
    {"hud", "splits", [](Settings& s) -> bool& { return s.hud.splits; }, nullptr},
};

bool isSection(const toml::key& name) {
    return std::any_of(std::begin(knownKeys), std::end(knownKeys),
                       [&](const KnownKey& known) { return name.str() == known.section; });
}

const KnownKey* findKey(const toml::key& section, const toml::key& name) {
    for (const KnownKey& known : knownKeys)
        if (section.str() == known.section && name.str() == known.name)
            return &known;
    return nullptr;
}

std::string text(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The shortest text that reads back as the same double, so a value just past an end does not
// print as the end itself.
std::string exactText(double value) {
    std::string shortest;
    for (int digits = 6; digits <= 17; ++digits) {
        std::ostringstream out;
        out << std::setprecision(digits) << value;
        shortest = out.str();
        if (!std::isfinite(value) || std::strtod(shortest.c_str(), nullptr) == value)
            break;
    }
    return shortest;
}

std::string typeName(const toml::node& node) {
    std::ostringstream out;
    out << node.type();
    return out.str();
}

std::string rangeText(const KnownKey& key) {
    if (key.lowIncluded)
        return text(key.low) + " to " + text(key.high);
    return "more than " + text(key.low) + ", at most " + text(key.high);
}

bool inRange(const KnownKey& key, double value) {
    // NaN fails every comparison, so it is out of range as well.
    bool aboveLow = key.lowIncluded ? value >= key.low : value > key.low;
    return std::isfinite(value) && aboveLow && value <= key.high;
}

// A message in the order of the file.
struct Finding {
    toml::source_index line;
    std::string message;
};

class SettingsReader {
  public:
    SettingsReader(const std::string& path, Settings& settings) : path(path), settings(settings) {}

    void readTable(const toml::table& table) {
        for (auto&& [name, node] : table) {
            if (!isSection(name)) {
                report(name, node, "unknown key '" + std::string(name.str()) + "', ignored");
            } else if (!node.is_table()) {
                report(name, node, std::string(name.str()) + ": expected a table of settings, not " + article(node) +
                                       "; its settings keep their defaults");
            } else {
                for (auto&& [keyName, value] : *node.as_table())
                    readKey(name, keyName, value);
            }
        }
    }

    std::vector<std::string> messages() {
        std::stable_sort(findings.begin(), findings.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        std::vector<std::string> lines;
        for (const Finding& finding : findings)
            lines.push_back(finding.message);
        return lines;
    }

  private:
    void readKey(const toml::key& section, const toml::key& name, const toml::node& value) {
        std::string fullName = std::string(section.str()) + "." + std::string(name.str());
        const KnownKey* known = findKey(section, name);
        if (!known) {
            report(name, value, "unknown key '" + fullName + "', ignored");
            return;
        }
        if (known->flag) {
            bool& flag = known->flag(settings);
            if (const toml::value<bool>* given = value.as_boolean())
                flag = given->get();
            else
                report(name, value, fullName + ": expected true or false, not " + article(value) + "; keeps " +
                                        (flag ? "true" : "false"));
            return;
        }
        float& number = known->number(settings);
        std::optional<double> given;
        std::string written; // the value as the file has it, for the message
        if (const toml::value<std::int64_t>* whole = value.as_integer()) {
            given = double(whole->get()); // past 2^53 not exact, but only a range check needs it
            written = std::to_string(whole->get());
        } else if (const toml::value<double>* real = value.as_floating_point()) {
            given = real->get();
            written = exactText(real->get());
        }
        // The game holds a float: a value that only a double tells apart from an end is out.
        if (!given)
            report(name, value, fullName + ": expected a number, not " + article(value) + "; keeps " + text(number));
        else if (!inRange(*known, *given) || !inRange(*known, double(float(*given))))
            report(name, value, fullName + ": " + written + " is out of range (" + rangeText(*known) +
                                    "); keeps " + text(number));
        else
            number = float(*given);
    }

    static std::string article(const toml::node& node) {
        std::string type = typeName(node);
        bool vowel = std::string("aeiou").find(type.front()) != std::string::npos;
        return (vowel ? "an " : "a ") + type;
    }

    void report(const toml::key& name, const toml::node& node, const std::string& what) {
        toml::source_index line = name.source().begin.line;
        if (line == 0)
            line = node.source().begin.line;
        findings.push_back({line, path + ":" + std::to_string(line) + ": " + what});
    }

    const std::string& path;
    Settings& settings;
    std::vector<Finding> findings;
};

} // namespace

LoadedSettings loadSettingsFile(const std::string& path) {
    LoadedSettings loaded;
    WholeFile file = readWholeFile(path, maxSettingsFileBytes);
    const std::string allDefaults = "; every setting keeps its default";
    switch (file.outcome) {
    case ReadOutcome::missing:
        return loaded;
    case ReadOutcome::tooLarge:
        loaded.messages.push_back(path + ": larger than " + std::to_string(maxSettingsFileBytes / 1024) + " KiB" +
                                  allDefaults);
        return loaded;
    case ReadOutcome::notAFile:
    case ReadOutcome::failed:
        loaded.messages.push_back(path + ": cannot be read (" + file.error + ")" + allDefaults);
        return loaded;
    case ReadOutcome::read:
        break;
    }
    toml::table table;
    try {
        table = toml::parse(file.text, path);
    } catch (const toml::parse_error& error) {
        const toml::source_position& at = error.source().begin;
        loaded.messages.push_back(path + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
                                  std::string(error.description()) + allDefaults);
        return loaded;
    }
    SettingsReader reader(path, loaded.settings);
    reader.readTable(table);
    loaded.messages = reader.messages();
    return loaded;
}
