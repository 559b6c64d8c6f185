/*
 * Asks the system about standard error; a failed query for the width gives 0.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include "cli/platform/Terminal.h"

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

int StandardErrorColumns() {
    winsize size{};
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}
