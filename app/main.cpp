#include "app/command_line.h"
#include "app/game_loop.h"
#include "app/players_options.h"
#include "platform/console.h"
#include "platform/standard_streams.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    openClosedStandardStreams();
    WindowRequest request;
    if (!parseCommandLine(argc, argv, request, std::cout)) {
        pauseConsole();
        std::exit(1);
    }
    ProgramOptions options = playersOptions(processEnvironment());
    request.fullScreenMode = options.settings.display.fullScreen;
    return runGame(request, options);
}
