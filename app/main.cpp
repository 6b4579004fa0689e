#include "app/command_line.h"
#include "app/game_loop.h"
#include "app/settings_file.h"
#include "app/user_files.h"
#include "platform/console.h"

#include <cstdlib>
#include <iostream>

namespace {

// The player's settings and where their best times go; what is wrong with the settings file is
// said on standard error, and the game plays on.
ProgramOptions playersOptions() {
    ProgramOptions options;
    options.applyVsync = true;
    EnvironmentLookup environment = processEnvironment();
    if (std::optional<std::string> path = settingsFilePath(environment)) {
        LoadedSettings loaded = loadSettingsFile(*path);
        for (const std::string& message : loaded.messages)
            std::cerr << message << "\n";
        options.settings = loaded.settings;
    }
    options.bestTimesPath = bestTimesFilePath(environment).value_or("");
    return options;
}

} // namespace

int main(int argc, char** argv) {
    WindowRequest request;
    if (!parseCommandLine(argc, argv, request, std::cout)) {
        pauseConsole();
        std::exit(1);
    }
    return runGame(request, playersOptions());
}
