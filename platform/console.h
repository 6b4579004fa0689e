#pragma once
// Waiting for the player at the console after a fatal error or a failed model import.
// Only an interactive terminal is waited on: a pipe, a file or a closed input never blocks.

// The "PAUSE" of the command interpreter: a prompt, then a wait for Enter.
void pauseConsole();

// The wait after a failed model import: one character from standard input, at a terminal.
void waitForKeyAtConsole();
