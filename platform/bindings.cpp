#include "platform/bindings.h"
#include "platform/platform.h"

#include <cctype>
#include <iterator>

namespace {

struct ActionRow {
    const char* keyName;
    const char* title;
    ActionBinding defaults;
};

const ActionRow actionRows[actionCount] = {
    {"forward", "Walk forward", {{GLFW_KEY_W, noKey}, noKey}},
    {"back", "Walk back", {{GLFW_KEY_S, noKey}, noKey}},
    {"left", "Walk left", {{GLFW_KEY_A, noKey}, noKey}},
    {"right", "Walk right", {{GLFW_KEY_D, noKey}, noKey}},
    {"jump", "Jump", {{GLFW_KEY_SPACE, noKey}, GLFW_GAMEPAD_BUTTON_A}},
    {"pick", "Pick", {{GLFW_KEY_E, noKey}, GLFW_GAMEPAD_BUTTON_X}},
    {"open", "Open the picked door", {{GLFW_KEY_R, noKey}, GLFW_GAMEPAD_BUTTON_B}},
    {"monkey", "Answer the monkey (K)", {{GLFW_KEY_K, noKey}, noKey}},
    {"laptop", "Switch on the laptop (P)", {{GLFW_KEY_P, noKey}, noKey}},
    {"lines", "Collision shapes (B)", {{GLFW_KEY_B, noKey}, noKey}},
    {"menu", "Menu", {{GLFW_KEY_TAB, GLFW_KEY_F10}, GLFW_GAMEPAD_BUTTON_START}},
    {"quit", "Quit at once", {{GLFW_KEY_ESCAPE, noKey}, noKey}},
    {"screenshot", "Screenshot", {{GLFW_KEY_F12, noKey}, noKey}},
};

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct NamedCode {
    int code;
    const char* name;
};

constexpr NamedCode namedKeys[] = {
        {GLFW_KEY_SPACE, "Space"},         {GLFW_KEY_ENTER, "Enter"},         {GLFW_KEY_ESCAPE, "Escape"},
        {GLFW_KEY_TAB, "Tab"},             {GLFW_KEY_BACKSPACE, "Backspace"}, {GLFW_KEY_LEFT_SHIFT, "Shift"},
        {GLFW_KEY_RIGHT_SHIFT, "RightShift"}, {GLFW_KEY_LEFT_CONTROL, "Ctrl"}, {GLFW_KEY_RIGHT_CONTROL, "RightCtrl"},
        {GLFW_KEY_LEFT_ALT, "Alt"},        {GLFW_KEY_RIGHT_ALT, "RightAlt"},  {GLFW_KEY_UP, "Up"},
        {GLFW_KEY_DOWN, "Down"},           {GLFW_KEY_LEFT, "Left"},           {GLFW_KEY_RIGHT, "Right"},
        {GLFW_KEY_INSERT, "Insert"},       {GLFW_KEY_DELETE, "Delete"},       {GLFW_KEY_HOME, "Home"},
        {GLFW_KEY_END, "End"},             {GLFW_KEY_PAGE_UP, "PageUp"},      {GLFW_KEY_PAGE_DOWN, "PageDown"},
        {GLFW_KEY_CAPS_LOCK, "CapsLock"},  {GLFW_KEY_KP_ENTER, "KeypadEnter"}, {GLFW_KEY_COMMA, ","},
        {GLFW_KEY_PERIOD, "."},            {GLFW_KEY_SLASH, "/"},             {GLFW_KEY_SEMICOLON, ";"},
        {GLFW_KEY_APOSTROPHE, "'"},        {GLFW_KEY_MINUS, "-"},             {GLFW_KEY_EQUAL, "="},
        {GLFW_KEY_LEFT_BRACKET, "["},      {GLFW_KEY_RIGHT_BRACKET, "]"},     {GLFW_KEY_BACKSLASH, "\\"},
        {GLFW_KEY_GRAVE_ACCENT, "`"},
};

constexpr NamedCode namedButtons[] = {
        {GLFW_GAMEPAD_BUTTON_A, "A"},           {GLFW_GAMEPAD_BUTTON_B, "B"},
        {GLFW_GAMEPAD_BUTTON_X, "X"},           {GLFW_GAMEPAD_BUTTON_Y, "Y"},
        {GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, "LB"}, {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, "RB"},
        {GLFW_GAMEPAD_BUTTON_BACK, "Back"},     {GLFW_GAMEPAD_BUTTON_START, "Start"},
        {GLFW_GAMEPAD_BUTTON_LEFT_THUMB, "LS"}, {GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, "RS"},
        {GLFW_GAMEPAD_BUTTON_DPAD_UP, "DpadUp"}, {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, "DpadRight"},
        {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, "DpadDown"}, {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, "DpadLeft"},
};

const char* nameOfCode(const NamedCode* first, const NamedCode* last, int code) {
    for (const NamedCode* named = first; named != last; ++named)
        if (named->code == code)
            return named->name;
    return nullptr;
}

bool isFixedFunctionKey(int key) {
    return (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F5) || key == GLFW_KEY_F9;
}

} // namespace

Bindings defaultBindings() {
    Bindings bindings;
    for (int i = 0; i < actionCount; ++i)
        bindings.actions[std::size_t(i)] = actionRows[i].defaults;
    return bindings;
}

const char* actionKeyName(Action action) {
    return actionRows[int(action)].keyName;
}

const char* actionTitle(Action action) {
    return actionRows[int(action)].title;
}

std::string keyName(int key) {
    if (key == noKey)
        return "";
    if ((key >= GLFW_KEY_A && key <= GLFW_KEY_Z) || (key >= GLFW_KEY_0 && key <= GLFW_KEY_9))
        return std::string(1, char(key)); // GLFW codes letters and digits by ASCII
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F25)
        return "F" + std::to_string(key - GLFW_KEY_F1 + 1);
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9)
        return "Keypad" + std::to_string(key - GLFW_KEY_KP_0);
    const char* named = nameOfCode(std::begin(namedKeys), std::end(namedKeys), key);
    return named ? named : "Key" + std::to_string(key);
}

int keyNamed(const std::string& name) {
    if (name.empty())
        return noKey;
    std::string wanted = lower(name);
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key)
        if (lower(keyName(key)) == wanted && (wanted.rfind("key", 0) != 0))
            return key;
    if (wanted == "esc")
        return GLFW_KEY_ESCAPE;
    return noKey;
}

std::string buttonName(int button) {
    const char* named = nameOfCode(std::begin(namedButtons), std::end(namedButtons), button);
    return named ? named : "";
}

int buttonNamed(const std::string& name) {
    std::string wanted = lower(name);
    for (const NamedCode& named : namedButtons)
        if (lower(named.name) == wanted)
            return named.code;
    return noKey;
}

bool bindableKey(int key) {
    return key >= GLFW_KEY_SPACE && key <= GLFW_KEY_LAST && !isFixedFunctionKey(key) && !keyName(key).empty() &&
           keyName(key).rfind("Key", 0) != 0;
}

bool bindableButton(int button) {
    return nameOfCode(std::begin(namedButtons), std::end(namedButtons), button) != nullptr;
}

bool keyBoundElsewhere(const Bindings& bindings, int key, Action except, Action& holder) {
    for (int i = 0; i < actionCount; ++i) {
        if (Action(i) == except)
            continue;
        for (int bound : bindings.actions[std::size_t(i)].keys)
            if (bound == key) {
                holder = Action(i);
                return true;
            }
    }
    return false;
}

bool buttonBoundElsewhere(const Bindings& bindings, int button, Action except, Action& holder) {
    for (int i = 0; i < actionCount; ++i)
        if (Action(i) != except && bindings.actions[std::size_t(i)].button == button) {
            holder = Action(i);
            return true;
        }
    return false;
}

std::string keysText(const ActionBinding& binding) {
    std::string text;
    for (int key : binding.keys) {
        if (key == noKey)
            continue;
        text += (text.empty() ? "" : " or ") + keyName(key);
    }
    return text;
}
