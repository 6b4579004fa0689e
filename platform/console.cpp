/*
 * Holds the program at an interactive terminal until input arrives, and returns at once for other
 * input.
 */
#include "platform/console.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace {
bool inputIsTerminal() {
    return isatty(STDIN_FILENO) == 1;
}
} // namespace

void pauseConsole() {
    std::cout << std::flush;
    if (!inputIsTerminal())
        return;
    std::cout << "Press Enter to continue . . ." << std::flush;
    // A stream left in a failed or end-of-file state would make get() return without waiting.
    std::cin.clear();
    std::cin.get();
}

void waitForKeyAtConsole() {
    if (!inputIsTerminal())
        return;
    std::cin.clear();
    std::cin.get();
}
