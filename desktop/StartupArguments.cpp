/*
 * Settles what needs no window: the help and version arguments, and a fatal Qt message while the
 * application is being built. AnswerArguments gives an exit status, or nullopt to go on. The other
 * two functions install and remove the message handler and have to enclose the construction of
 * QApplication, because in between any fatal message is reported as a missing display.
 */
#include "desktop/StartupArguments.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view Help =
    "Aufruf: quillon [--help] [--version]\n"
    "Überträgt Wegpunkte, Routen und Tracks zwischen dem PC und einem Garmin-GPS-Empfänger an\n"
    "einer seriellen Schnittstelle und legt sie in ASCII-Overlay-Dateien (*.ovl) oder GPX-Dateien\n"
    "ab. Das Programm braucht eine grafische Anzeige; ohne sie arbeitet quillon-cli.\n"
    "  --help      diese Hilfe\n"
    "  --version   die Version\n";

// Qt warns about the display before it gives up; those lines would only repeat ours.
void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(
            "quillon: Keine grafische Anzeige erreichbar (DISPLAY oder WAYLAND_DISPLAY). Ohne Anzeige "
            "arbeitet quillon-cli.\n",
            stderr);
        // Ends the process at once, without destructors or atexit handlers; returning from here
        // would let Qt abort.
        std::_Exit(1);
    }
    if (context.category && std::string_view(context.category).starts_with("qt.qpa")) return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

std::optional<int> AnswerArguments(int argc, const char* const argv[], std::ostream& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            out << Help;
            // A stream that has failed by now gives status 1, so a script can tell that the text
            // was not written.
            return out ? 0 : 1;
        }
        if (argument == "--version") {
            out << "quillon " << QUILLON_VERSION << '\n';
            return out ? 0 : 1;
        }
    }
    return std::nullopt;
}

void ExitQuietlyWithoutDisplay() { qInstallMessageHandler(StartupMessage); }

// A null handler brings back Qt's default one.
void DisplayReached() { qInstallMessageHandler(nullptr); }
