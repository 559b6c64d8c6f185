#pragma once

#include <QString>
#include <optional>
#include <ostream>

class TProgramTranslation;

// What the desktop program answers before it opens a window: --help, --version and --lang, and a
// missing display, each in one place and in the program's language.

// The language --lang asks for; the system's when it asks for none or for one the program does
// not speak (AnswerArguments reports that).
QString ChosenLanguage(int argc, const char* const argv[]);

// The exit status when the arguments ask for help or the version (printed to `out`) or name an
// unknown language (a usage error on `err`); none when the window is to open. Other arguments
// are Qt's own (-platform, -style) and left to it.
std::optional<int> AnswerArguments(int argc, const char* const argv[], const TProgramTranslation& translation,
                                   std::ostream& out, std::ostream& err);

// From here until the application stands, a display that cannot be reached ends the program
// with one line and status 1 instead of Qt's abort.
void ExitQuietlyWithoutDisplay(const TProgramTranslation& translation);
// The application stands: Qt's messages go their usual way again.
void DisplayReached();
