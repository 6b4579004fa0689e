#include "app/players_options.h"
#include "app/settings_file.h"

#include <iostream>

ProgramOptions playersOptions(const EnvironmentLookup& environment) {
    ProgramOptions options;
    options.applyVsync = true;
    if (std::optional<std::string> path = settingsFilePath(environment)) {
        options.settingsPath = *path;
        LoadedSettings loaded = loadSettingsFile(*path);
        for (const std::string& message : loaded.messages)
            std::cerr << message << "\n";
        options.settings = loaded.settings;
        options.settingsPath = *path;
    }
    options.bestTimesPath = bestTimesFilePath(environment).value_or("");
    options.picturesDir = picturesDirectory(environment).value_or("");
    if (options.bestTimesPath.empty())
        options.bestTimesNowhere = "Best times not saved: neither XDG_DATA_HOME nor HOME names an absolute "
                                   "directory to keep them in";
    return options;
}
