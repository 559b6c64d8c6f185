#pragma once

#include <optional>
#include <ostream>

// What the desktop program answers before it opens a window: --help and --version, and a missing
// display, each in one place and in German.

// The exit status when the arguments ask for help or the version (printed to `out`); none when
// the window is to open. Other arguments are Qt's own (-platform, -style) and left to it.
std::optional<int> AnswerArguments(int argc, const char* const argv[], std::ostream& out);

// From here until the application stands, a display that cannot be reached ends the program
// with one line and status 1 instead of Qt's abort.
void ExitQuietlyWithoutDisplay();
// The application stands: Qt's messages go their usual way again.
void DisplayReached();
