#include "app/bound_key_hints.h"

#include <cctype>

namespace {

bool isWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

std::string boundOrNone(const ActionBinding& binding) {
    std::string keys = keysText(binding);
    return keys.empty() ? "(no key)" : keys;
}

} // namespace

std::string withBoundKeys(const std::string& line, const Bindings& bindings) {
    const Bindings defaults = defaultBindings();
    const struct {
        char letter;
        Action action;
    } named[] = {{'E', Action::pick}, {'R', Action::open}};
    std::string shown;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        bool alone = (i == 0 || !isWordCharacter(line[i - 1])) && (i + 1 == line.size() || !isWordCharacter(line[i + 1]));
        bool replaced = false;
        for (const auto& name : named)
            if (alone && c == name.letter && bindings.of(name.action).keys != defaults.of(name.action).keys) {
                shown += boundOrNone(bindings.of(name.action));
                replaced = true;
            }
        if (!replaced)
            shown += c;
    }
    return shown;
}
