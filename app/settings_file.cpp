#include "app/settings_file.h"
#include "platform/replaced_file.h"
#include "platform/printable_text.h"
#include "app/user_files.h"
#include "platform/settings_table.h"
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

// The sections of the bindings: an action's keys, and its gamepad button.
const char* const keysSection = "keys";
const char* const gamepadSection = "gamepad";

bool isSection(const toml::key& name) {
    if (name.str() == keysSection || name.str() == gamepadSection)
        return true;
    return std::any_of(settingRows().begin(), settingRows().end(),
                       [&](const SettingRow& row) { return name.str() == sectionOf(row); });
}

const SettingRow* findKey(const toml::key& section, const toml::key& name) {
    for (const SettingRow& row : settingRows())
        if (section.str() == sectionOf(row) && name.str() == nameOf(row))
            return &row;
    return nullptr;
}

bool findAction(const toml::key& name, Action& action) {
    for (int i = 0; i < actionCount; ++i)
        if (name.str() == actionKeyName(Action(i))) {
            action = Action(i);
            return true;
        }
    return false;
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

// A message in the order of the file.
struct Finding {
    toml::source_index line;
    std::string message;
};

class SettingsReader {
  public:
    // Keeps references to both arguments, so they must outlive the reader.
    SettingsReader(const std::string& path, Settings& settings) : path(path), settings(settings) {}

    void readTable(const toml::table& table) {
        for (auto&& [name, node] : table) {
            if (!isSection(name)) {
                report(name, node, "unknown key '" + printableText(name.str()) + "', ignored");
            } else if (!node.is_table()) {
                report(name, node, printableText(name.str()) + ": expected a table of settings, not " + article(node) +
                                       "; its settings keep their defaults");
            } else {
                for (auto&& [keyName, value] : *node.as_table())
                    readKey(name, keyName, value);
            }
        }
    }

    std::vector<std::string> messages() {
        // A toml++ table iterates in key order, not file order, hence the sort. Stability keeps
        // findings on one line, as from an inline table, in the order they were made.
        std::stable_sort(findings.begin(), findings.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        std::vector<std::string> lines;
        for (const Finding& finding : findings)
            lines.push_back(finding.message);
        return lines;
    }

  private:
    void readChoice(const SettingRow& row, const std::string& fullName, const toml::key& name,
                    const toml::node& value) {
        const toml::value<std::string>* given = value.as_string();
        if (given)
            for (std::size_t i = 0; i < row.wordCount; ++i)
                if (given->get() == row.words[i]) {
                    row.choose(settings, i);
                    return;
                }
        std::string got = given ? "\"" + printableText(given->get()) + "\"" : article(value);
        report(name, value, fullName + ": expected " + rangeText(row) + ", not " + got + "; keeps " +
                                row.words[row.chosen(settings)]);
    }

    void readKey(const toml::key& section, const toml::key& name, const toml::node& value) {
        std::string fullName = printableText(section.str()) + "." + printableText(name.str());
        if (section.str() == keysSection || section.str() == gamepadSection) {
            readBinding(section, name, value, fullName);
            return;
        }
        const SettingRow* known = findKey(section, name);
        if (!known) {
            report(name, value, "unknown key '" + fullName + "', ignored");
            return;
        }
        if (known->type == SettingType::choice) {
            readChoice(*known, fullName, name, value);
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

    // `[keys] forward = ["W", "Up"]` (or one name alone), `[gamepad] jump = "A"`; "" for none.
    void readBinding(const toml::key& section, const toml::key& name, const toml::node& value,
                     const std::string& fullName) {
        Action action;
        if (!findAction(name, action)) {
            report(name, value, "unknown key '" + fullName + "', ignored");
            return;
        }
        ActionBinding& binding = settings.bindings.of(action);
        bool keys = section.str() == keysSection;
        std::string kept = keys ? "keeps " + quotedKeys(binding) : "keeps \"" + buttonName(binding.button) + "\"";
        std::vector<std::string> names;
        if (const toml::value<std::string>* one = value.as_string()) {
            names.push_back(one->get());
        } else if (const toml::array* many = keys ? value.as_array() : nullptr) {
            for (const toml::node& element : *many) {
                const toml::value<std::string>* text = element.as_string();
                if (!text) {
                    report(name, value, fullName + ": expected names of keys, not " + article(element) + "; " + kept);
                    return;
                }
                names.push_back(text->get());
            }
        } else {
            report(name, value, fullName + ": expected " + (keys ? "a key's name or a list of up to two" : "a button's name") +
                                    ", not " + article(value) + "; " + kept);
            return;
        }
        if (names.size() > std::size_t(keysPerAction)) {
            report(name, value, fullName + ": at most " + std::to_string(keysPerAction) + " keys; " + kept);
            return;
        }
        ActionBinding read = binding;
        if (keys)
            read.keys = {noKey, noKey};
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i].empty())
                continue;
            int code = keys ? keyNamed(names[i]) : buttonNamed(names[i]);
            bool usable = keys ? bindableKey(code) : bindableButton(code);
            if (!usable) {
                report(name, value, fullName + ": '" + names[i] + "' is no " + (keys ? "key" : "button") +
                                        " that can be bound; " + kept);
                return;
            }
            if (keys)
                read.keys[i] = code;
            else
                read.button = code;
        }
        if (!keys && names.size() == 1 && names[0].empty())
            read.button = noKey;
        binding = read;
    }

    static std::string quotedKeys(const ActionBinding& binding) {
        std::string text = "[";
        for (int key : binding.keys)
            if (key != noKey)
                text += std::string(text.size() > 1 ? ", " : "") + "\"" + keyName(key) + "\"";
        return text + "]";
    }

    // Picks the article by the type's first letter: integer gives "an integer", string gives "a
    // string".
    static std::string article(const toml::node& node) {
        std::string type = typeName(node);
        bool vowel = std::string("aeiou").find(type.front()) != std::string::npos;
        return (vowel ? "an " : "a ") + type;
    }

    void report(const toml::key& name, const toml::node& node, const std::string& what) {
        toml::source_index line = name.source().begin.line;
        // Zero means toml++ has no position for the key, so the value's is tried.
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
                                  printableText(error.description()) + allDefaults);
        return loaded;
    }
    SettingsReader reader(path, loaded.settings);
    reader.readTable(table);
    loaded.messages = reader.messages();
    return loaded;
}

namespace {

// The first line of every file the game writes: a file without it was written by a person.
const char* const writtenByGame = "# Vexallor's settings, as the game's menu wrote them.";

std::string quoted(const std::string& name) {
    std::string text = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + "\"";
}

std::string keyList(const ActionBinding& binding) {
    std::string text;
    for (int key : binding.keys)
        if (key != noKey)
            text += (text.empty() ? "" : ", ") + quoted(keyName(key));
    return "[" + text + "]";
}

// The value, padded so the comments stand in a column.
std::string commented(const std::string& assignment, const std::string& comment) {
    constexpr std::size_t column = 26;
    std::string line = assignment;
    line.resize(std::max(column, assignment.size() + 1), ' ');
    return line + "# " + comment + "\n";
}

} // namespace

std::string settingsFileText(const Settings& settings, const std::string& heading) {
    std::string text = heading;
    std::string section;
    for (const SettingRow& row : settingRows()) {
        if (sectionOf(row) != section) {
            section = sectionOf(row);
            text += "\n[" + section + "]\n";
        }
        std::string comment = row.type == SettingType::flag ? "true or false" : rangeText(row);
        text += commented(nameOf(row) + " = " + settingText(row, settings), comment);
    }
    text += "\n# Up to two keys an action, by name (\"W\", \"Space\", \"Up\", \"F10\"); [] for none.\n[keys]\n";
    for (int i = 0; i < actionCount; ++i)
        text += commented(std::string(actionKeyName(Action(i))) + " = " + keyList(settings.bindings.of(Action(i))),
                          actionTitle(Action(i)));
    text += "\n# One gamepad button an action (A, B, X, Y, LB, RB, Back, Start, ...); \"\" for none.\n[gamepad]\n";
    for (int i = 0; i < actionCount; ++i)
        text += commented(std::string(actionKeyName(Action(i))) + " = " +
                              quoted(buttonName(settings.bindings.of(Action(i)).button)),
                          actionTitle(Action(i)));
    return text;
}

std::string savedSettingsText(const Settings& settings) {
    return settingsFileText(settings, std::string(writtenByGame) +
                                          "\n# Written whole each time a setting is changed in the game: comments "
                                          "added here are not kept.\n");
}

std::string saveSettingsFile(const std::string& path, const Settings& settings) {
    if (std::string problem = createDirectoriesFor(path); !problem.empty())
        return path + ": cannot be written (" + problem + "); the changes hold until the game ends";
    WholeFile old = readWholeFile(path, maxSettingsFileBytes);
    bool byHand = old.outcome == ReadOutcome::read && old.text.rfind(writtenByGame, 0) != 0;
    if (byHand) {
        if (std::string problem; !writeFileWhole(path + ".bak", old.text, problem))
            return problem + "; the changes hold until the game ends";
    }
    if (std::string problem; !writeFileWhole(path, savedSettingsText(settings), problem))
        return problem + "; the changes hold until the game ends";
    return "";
}
