#pragma once
// The menu as plain data: its pages, their lines and what moving and acting on them does to the
// settings. Fed what one frame asked of it (MenuControls), so it is tested without a window.
#include "game/best_times.h"
#include "platform/settings.h"
#include "platform/settings_table.h"

#include <string>
#include <utility>
#include <vector>

enum class MenuPage { top, options, accessibility, controls, bestTimes };

// What the player asked of the menu in one frame: presses, not keys held.
struct MenuControls {
    bool up = false, down = false, left = false, right = false;
    bool act = false;  // Enter, A, a click on the line
    bool back = false; // Escape, Backspace, B
    int wheel = 0;     // steps the focused value, up positive
    int hovered = -1;  // the line under a pointer that moved this frame, or -1
    bool click = false;
    // For binding: the first key or gamepad button that went down this frame.
    int keyPressed = noKey;
    int buttonPressed = noKey;
};

enum class MenuOutcome { stay, resume, quit, startAgain, watchBestRun };

struct MenuLine {
    std::string text;
    bool choosable = true;
};

struct MenuPicture {
    std::string title;
    std::vector<MenuLine> lines;
    int focus = 0; // the line that has the focus
    std::string notice; // a conflict, a save that failed, what to press
};

// Columns of the controls page: the action's two keys, then its gamepad button.
constexpr int controlColumns = keysPerAction + 1;

class Menu {
  public:
    explicit Menu(Settings& settings) : settings(settings) {}

    // On its top page, the first line focused; `best` is what the best-times page shows.
    void open(const BestTimes& best);
    MenuOutcome act(const MenuControls& controls);
    MenuPicture picture() const;

    MenuPage page() const { return shown; }
    bool capturing() const { return waitingForBinding; }
    // Whether the settings changed since last asked (to apply them at once).
    bool takeChange() { return std::exchange(changedNow, false); }
    // Whether a page that changed something was left since last asked (to save them).
    bool takeSave() { return std::exchange(saveWanted, false); }
    void setNotice(const std::string& text) { notice = text; }
    // Whether a game is being played: a clock chosen then is the next game's.
    void setGameUnderWay(bool playing) { underWay = playing; }
    // The window closes or the game quits on whatever page is shown: what the page changed is
    // saved as leaving it would save it.
    void closeForGood();

  private:
    std::vector<MenuLine> lines() const;
    void moveFocus(int by);
    void focusFirst();
    MenuOutcome choose();
    void goTo(MenuPage page);
    void leavePage();
    void stepValue(int by);
    void capture(const MenuControls& controls);
    void bindKey(Action action, int key);
    void bindButton(Action action, int button);
    void changed();
    std::string controlLine(Action action) const;
    // The settings the page shows (the options or the accessibility rows); none on the others.
    std::vector<const SettingRow*> pageRows() const;
    int rowCount() const { return int(pageRows().size()); }

    Settings& settings;
    BestTimes best;
    MenuPage shown = MenuPage::top;
    int focus = 0;
    int column = 0; // on the controls page
    bool waitingForBinding = false;
    bool pageChanged = false;
    bool changedNow = false;
    bool saveWanted = false;
    std::string notice;
    bool underWay = false;
};
