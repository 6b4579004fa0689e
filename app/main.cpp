#include "app/command_line.h"
#include "platform/console.h"
#include "app/game_loop.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    WindowRequest request;
    if (!parseCommandLine(argc, argv, request, std::cout)) {
        pauseConsole();
        std::exit(1);
    }
    return runGame(request);
}
