#include "app/opening_controls.h"

#include <algorithm>

namespace {

// The picture's lines in its order: the actions a line names (none for the fixed keys, which it
// prints as they are), and its words.
struct PrintedLine {
    std::vector<Action> actions;
    const char* fixedKeys;
    const char* words;
};

const PrintedLine printedLines[] = {
    {{}, "Mouse", "look around"},
    {{Action::forward, Action::left, Action::back, Action::right}, nullptr, "walk"},
    {{Action::jump}, nullptr, "jump"},
    {{Action::pick}, nullptr, "wake a riddle cube, pick a door"},
    {{Action::open}, nullptr, "open the door you picked"},
    {{Action::monkey}, nullptr, "speak to the monkey"},
    {{Action::laptop}, nullptr, "switch the laptop on"},
    {{Action::lines}, nullptr, "show the collision shapes (hold)"},
    {{}, "F1  /  F2", "help line  /  frame rate"},
    {{}, "F3  F4  F5", "wireframe, sampling, mipmapping"},
    {{}, "F9", "blend everything"},
    {{Action::quit}, nullptr, "give up and quit"},
};

std::string keysOrNone(const ActionBinding& binding) {
    std::string keys = keysText(binding);
    return keys.empty() ? "-" : keys;
}

// One action's keys as keysText names them; the four ways of walking by their first keys, spaced
// as printed ("W  A  S  D").
std::string boundKeys(const PrintedLine& line, const Bindings& bindings) {
    if (line.actions.size() == 1)
        return keysOrNone(bindings.of(line.actions.front()));
    std::string keys;
    for (Action action : line.actions) {
        const auto& bound = bindings.of(action).keys;
        auto first = std::find_if(bound.begin(), bound.end(), [](int key) { return key != noKey; });
        keys += (keys.empty() ? "" : "  ") + (first != bound.end() ? keyName(*first) : std::string("-"));
    }
    return keys;
}

bool keysAsPrinted(const PrintedLine& line, const Bindings& bindings) {
    const Bindings defaults = defaultBindings();
    return std::all_of(line.actions.begin(), line.actions.end(),
                       [&](Action action) { return bindings.of(action).keys == defaults.of(action).keys; });
}

} // namespace

std::vector<ControlsPanelLine> reboundControlLines(const Bindings& bindings) {
    bool asPrinted = std::all_of(std::begin(printedLines), std::end(printedLines),
                                 [&](const PrintedLine& line) { return keysAsPrinted(line, bindings); });
    std::vector<ControlsPanelLine> lines;
    if (asPrinted)
        return lines;
    for (const PrintedLine& line : printedLines)
        lines.push_back({line.fixedKeys ? line.fixedKeys : boundKeys(line, bindings), line.words});
    return lines;
}

std::string menuHint(const Bindings& bindings) {
    const ActionBinding& menu = bindings.of(Action::menu);
    std::string keys = keysText(menu), button = buttonName(menu.button);
    std::string onPad = button + " on a gamepad";
    if (keys.empty())
        return button.empty() ? "" : onPad + ": the menu";
    return keys + ": the menu" + (button.empty() ? "" : " (" + onPad + ")");
}
