#pragma once
// Which keys and gamepad button each action of the player answers to. The defaults are the keys
// the game always had; the settings file and the controls page change them.
#include <array>
#include <string>

enum class Action { forward, back, left, right, jump, pick, open, monkey, laptop, lines, menu, quit, screenshot };
constexpr int actionCount = 13;

constexpr int noKey = -1;
constexpr int keysPerAction = 2;

struct ActionBinding {
    std::array<int, keysPerAction> keys{noKey, noKey}; // GLFW_KEY_*, noKey for none
    int button = noKey;                                 // GLFW_GAMEPAD_BUTTON_*, noKey for none
};

struct Bindings {
    std::array<ActionBinding, actionCount> actions;
    const ActionBinding& of(Action action) const { return actions[std::size_t(action)]; }
    ActionBinding& of(Action action) { return actions[std::size_t(action)]; }
};

Bindings defaultBindings();

// The action's key in the settings file ("forward") and its words on the controls page.
const char* actionKeyName(Action action);
const char* actionTitle(Action action);

// A key's name as the file and the page write it ("W", "Space", "Up", "F10"); empty for none.
std::string keyName(int key);
// The key of a name keyName gives, whatever its case; noKey when unknown.
int keyNamed(const std::string& name);
std::string buttonName(int button);
int buttonNamed(const std::string& name);

// The key, or the button, is one the player may bind (the F keys stay fixed: F1 to F5, F9).
bool bindableKey(int key);
bool bindableButton(int button);

// The action other than `except` that `key` (or `button`) is bound to, if any.
bool keyBoundElsewhere(const Bindings& bindings, int key, Action except, Action& holder);
bool buttonBoundElsewhere(const Bindings& bindings, int button, Action except, Action& holder);

// "E", or "E or Q" with a second key: how the HUD names the action's keys.
std::string keysText(const ActionBinding& binding);
