#include "app/menu.h"

#include <iterator>
#include "platform/platform.h"
#include "platform/settings_table.h"

#include <utility>

namespace {

const char* const topLines[] = {"Resume", "Options", "Accessibility", "Controls", "Best times", "Start again", "Quit"};
// The pages the top page's lines lead to, by line.
constexpr MenuPage pageOfTopLine[] = {MenuPage::top,      MenuPage::options,   MenuPage::accessibility,
                                      MenuPage::controls, MenuPage::bestTimes, MenuPage::top, MenuPage::top};
constexpr int startAgainLine = 5, quitLine = 6;
const char* const watchLine = "Watch the best run";
const char* const resetLine = "Reset to the defaults";
const char* const backLine = "Back";


std::string optionValue(const SettingRow& row, const Settings& settings) {
    if (row.type == SettingType::flag)
        return settingValue(row, settings) != 0 ? "on" : "off";
    if (row.type == SettingType::choice)
        return std::string("< ") + row.words[row.chosen(settings)] + " >";
    return "< " + settingText(row, settings) + " >";
}

// A change shows at once but for the few the game reads only as it starts, and the clock a game
// under way keeps: their lines say so.
std::string optionLine(const SettingRow& row, const Settings& settings, bool gameUnderWay) {
    std::string line = std::string(row.title) + ":  " + optionValue(row, settings);
    if (row.atNextStart)
        return line + "  (at the next start)";
    if (row.atNextGame && gameUnderWay)
        return line + "  (from the next game)";
    return line;
}

std::string timeOrNone(const std::optional<Milliseconds>& time) {
    return time ? formatRunTime(*time) : "none yet";
}

// The column's binding, [bracketed] when it is the chosen one.
std::string cell(const std::string& text, bool chosen) {
    std::string shown = text.empty() ? "-" : text;
    return chosen ? "[" + shown + "]" : " " + shown + " ";
}

} // namespace

void Menu::open(const BestTimes& times) {
    best = times;
    shown = MenuPage::top;
    waitingForBinding = false;
    notice.clear();
    focusFirst();
}

std::vector<MenuLine> Menu::lines() const {
    std::vector<MenuLine> shownLines;
    switch (shown) {
    case MenuPage::top:
        for (const char* line : topLines)
            shownLines.push_back({line});
        break;
    case MenuPage::options:
    case MenuPage::accessibility:
        for (const SettingRow* row : pageRows())
            shownLines.push_back({optionLine(*row, settings, underWay)});
        shownLines.push_back({resetLine});
        shownLines.push_back({backLine});
        break;
    case MenuPage::controls:
        for (int i = 0; i < actionCount; ++i)
            shownLines.push_back({controlLine(Action(i))});
        shownLines.push_back({resetLine});
        shownLines.push_back({backLine});
        break;
    case MenuPage::bestTimes:
        for (std::size_t room = 0; room < best.rooms.size(); ++room)
            shownLines.push_back({"Room " + std::to_string(room + 1) + ":  " + timeOrNone(best.rooms[room]), false});
        shownLines.push_back({"Whole game:  " + timeOrNone(best.total), false});
        shownLines.push_back({watchLine});
        shownLines.push_back({backLine});
        break;
    }
    return shownLines;
}

std::vector<const SettingRow*> Menu::pageRows() const {
    std::vector<const SettingRow*> rows;
    if (shown != MenuPage::options && shown != MenuPage::accessibility)
        return rows;
    for (const SettingRow& row : settingRows())
        if (row.accessibility == (shown == MenuPage::accessibility))
            rows.push_back(&row);
    return rows;
}

std::string Menu::controlLine(Action action) const {
    const ActionBinding& binding = settings.bindings.of(action);
    bool focused = shown == MenuPage::controls && focus == int(action);
    std::string text = std::string(actionTitle(action)) + ":";
    for (int i = 0; i < keysPerAction; ++i)
        text += " " + cell(keyName(binding.keys[std::size_t(i)]), focused && column == i);
    return text + "  pad " + cell(buttonName(binding.button), focused && column == keysPerAction);
}

MenuPicture Menu::picture() const {
    static const char* const titles[] = {"Menu", "Options", "Accessibility", "Controls", "Best times"};
    MenuPicture shownPicture;
    shownPicture.title = titles[int(shown)];
    shownPicture.lines = lines();
    shownPicture.focus = focus;
    shownPicture.notice = notice;
    if (waitingForBinding)
        shownPicture.notice = column < keysPerAction
                                  ? "Press the new key (Backspace: none; a click or a pad button: keep it)"
                                  : "Press the new pad button (Backspace: none; a click or a key: keep it)";
    return shownPicture;
}

void Menu::focusFirst() {
    focus = 0;
    std::vector<MenuLine> shownLines = lines();
    while (focus < int(shownLines.size()) - 1 && !shownLines[std::size_t(focus)].choosable)
        ++focus;
}

// Up and down skip the lines that only tell, and wrap round the page.
void Menu::moveFocus(int by) {
    std::vector<MenuLine> shownLines = lines();
    int count = int(shownLines.size());
    for (int tries = 0; tries < count; ++tries) {
        focus = (focus + by + count) % count;
        if (shownLines[std::size_t(focus)].choosable)
            return;
    }
}

MenuOutcome Menu::act(const MenuControls& controls) {
    if (waitingForBinding) {
        capture(controls);
        return MenuOutcome::stay;
    }
    std::vector<MenuLine> shownLines = lines();
    if (controls.hovered >= 0 && controls.hovered < int(shownLines.size()) &&
        shownLines[std::size_t(controls.hovered)].choosable)
        focus = controls.hovered;
    if (controls.up)
        moveFocus(-1);
    if (controls.down)
        moveFocus(1);
    if (controls.left)
        stepValue(-1);
    if (controls.right)
        stepValue(1);
    if (controls.wheel != 0)
        stepValue(controls.wheel);
    if (controls.back) {
        if (shown == MenuPage::top)
            return MenuOutcome::resume;
        leavePage();
        return MenuOutcome::stay;
    }
    bool clickedLine = controls.click && controls.hovered >= 0 && focus == controls.hovered;
    if (controls.act || clickedLine)
        return choose();
    return MenuOutcome::stay;
}

MenuOutcome Menu::choose() {
    int last = int(lines().size()) - 1;
    switch (shown) {
    case MenuPage::top:
        if (focus == 0)
            return MenuOutcome::resume;
        if (focus == startAgainLine)
            return MenuOutcome::startAgain;
        if (focus == quitLine)
            return MenuOutcome::quit;
        goTo(pageOfTopLine[focus]);
        return MenuOutcome::stay;
    case MenuPage::options:
    case MenuPage::accessibility:
        if (focus < rowCount()) {
            const SettingRow& row = *pageRows()[std::size_t(focus)];
            // A number steps up, and from its top back to its bottom.
            if (row.type == SettingType::number && settingValue(row, settings) >= row.high)
                stepSetting(row, settings, -int((row.high - row.low) / row.step) - 1);
            else
                stepSetting(row, settings, 1);
            changed();
        } else if (focus == rowCount()) {
            for (const SettingRow* row : pageRows())
                resetSetting(*row, settings);
            changed();
        } else {
            leavePage();
        }
        return MenuOutcome::stay;
    case MenuPage::controls:
        if (focus < actionCount) {
            waitingForBinding = true;
            notice.clear();
        } else if (focus == actionCount) {
            settings.bindings = defaultBindings();
            changed();
        } else {
            leavePage();
        }
        return MenuOutcome::stay;
    case MenuPage::bestTimes:
        if (focus == last)
            leavePage();
        else if (focus == last - 1)
            return MenuOutcome::watchBestRun;
        return MenuOutcome::stay;
    }
    return MenuOutcome::stay;
}

void Menu::goTo(MenuPage page) {
    shown = page;
    pageChanged = false;
    notice.clear();
    column = 0;
    focusFirst();
}

// Back to the top page, on the line of the page left; saved when it changed something.
void Menu::leavePage() {
    MenuPage left = shown;
    if (pageChanged)
        saveWanted = true;
    goTo(MenuPage::top);
    for (int line = 0; line < int(std::size(pageOfTopLine)); ++line)
        if (pageOfTopLine[line] == left && left != MenuPage::top)
            focus = line;
}

void Menu::closeForGood() {
    saveWanted = saveWanted || pageChanged;
    pageChanged = false;
}

void Menu::stepValue(int by) {
    if (shown == MenuPage::controls && focus < actionCount) {
        column = (column + by % controlColumns + controlColumns) % controlColumns;
        return;
    }
    if (focus >= rowCount())
        return;
    const SettingRow& row = *pageRows()[std::size_t(focus)];
    Settings before = settings;
    stepSetting(row, settings, by);
    if (settingValue(row, before) != settingValue(row, settings))
        changed();
}

void Menu::changed() {
    pageChanged = true;
    changedNow = true;
}

void Menu::capture(const MenuControls& controls) {
    Action action = Action(focus);
    bool wantsKey = column < keysPerAction;
    if (controls.keyPressed == GLFW_KEY_BACKSPACE) {
        waitingForBinding = false;
        if (wantsKey)
            settings.bindings.of(action).keys[std::size_t(column)] = noKey;
        else
            settings.bindings.of(action).button = noKey;
        changed();
        return;
    }
    if (wantsKey && controls.keyPressed != noKey && bindableKey(controls.keyPressed)) {
        waitingForBinding = false;
        bindKey(action, controls.keyPressed);
    } else if (!wantsKey && controls.buttonPressed != noKey && bindableButton(controls.buttonPressed)) {
        waitingForBinding = false;
        bindButton(action, controls.buttonPressed);
    } else if (controls.click || controls.keyPressed != noKey || controls.buttonPressed != noKey) {
        waitingForBinding = false; // the other device, or a click: the binding stays
    }
}

void Menu::bindKey(Action action, int key) {
    Action holder = action;
    if (keyBoundElsewhere(settings.bindings, key, action, holder)) {
        notice = keyName(key) + " is bound to " + actionTitle(holder) + ": not taken";
        return;
    }
    ActionBinding& binding = settings.bindings.of(action);
    int other = 1 - column;
    if (binding.keys[std::size_t(other)] == key)
        binding.keys[std::size_t(other)] = noKey; // the same key twice is once
    binding.keys[std::size_t(column)] = key;
    changed();
}

void Menu::bindButton(Action action, int button) {
    Action holder = action;
    if (buttonBoundElsewhere(settings.bindings, button, action, holder)) {
        notice = "pad " + buttonName(button) + " is bound to " + actionTitle(holder) + ": not taken";
        return;
    }
    settings.bindings.of(action).button = button;
    changed();
}
