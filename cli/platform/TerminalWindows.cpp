/*
 * Asks the C runtime and the console about standard error.
 */
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "cli/platform/Terminal.h"

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

int StandardErrorColumns() {
    CONSOLE_SCREEN_BUFFER_INFO console{};
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &console)) return 0;
    // Both edges are inclusive: 0 to 79 makes 80 columns.
    return console.srWindow.Right - console.srWindow.Left + 1;
}
