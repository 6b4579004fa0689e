#include "app/settings_docs.h"
#include "app/settings_file.h"
#include "platform/settings_table.h"

std::string settingsExampleText() {
    return settingsFileText(Settings{},
                            "# Vexallor's settings. Copy this file to ~/.config/vexallor/settings.toml (or\n"
                            "# $XDG_CONFIG_HOME/vexallor/settings.toml) and change what you like; a key left out keeps\n"
                            "# its default. The values below are the defaults. The game's menu (Tab or F10) changes\n"
                            "# them too and writes the file whole.\n");
}

std::string settingsReadmeTable() {
    std::string table = "| Key | Default | Values | What |\n|---|---|---|---|\n";
    Settings defaults;
    for (const SettingRow& row : settingRows()) {
        std::string values = row.type == SettingType::flag ? "`true`, `false`" : rangeText(row);
        if (row.type == SettingType::choice) {
            values.clear();
            for (std::size_t i = 0; i < row.wordCount; ++i)
                values += std::string(i == 0 ? "" : ", ") + "`\"" + row.words[i] + "\"`";
        }
        table += "| `" + std::string(row.key) + "` | `" + settingText(row, defaults) + "` | " + values + " | " +
                 row.help + " |\n";
    }
    return table;
}

std::string controlsReadmeTable() {
    std::string table = "| Action | `[keys]` | Default keys | Default `[gamepad]` button |\n|---|---|---|---|\n";
    Bindings defaults = defaultBindings();
    for (int i = 0; i < actionCount; ++i) {
        const ActionBinding& binding = defaults.of(Action(i));
        std::string keys;
        for (int key : binding.keys)
            if (key != noKey)
                keys += (keys.empty() ? "" : ", ") + std::string("`") + keyName(key) + "`";
        std::string button = binding.button == noKey ? "none" : "`" + buttonName(binding.button) + "`";
        table += "| " + std::string(actionTitle(Action(i))) + " | `" + actionKeyName(Action(i)) + "` | " + keys +
                 " | " + button + " |\n";
    }
    return table;
}
