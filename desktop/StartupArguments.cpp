/*
 * Handles the command line and the time before the application object exists. ChosenLanguage picks
 * the language first, since the translation that AnswerArguments prints with is built from it.
 * ExitQuietlyWithoutDisplay then puts StartupMessage in place of Qt's message handler, and
 * DisplayReached takes it out again. The two must enclose the construction of the application,
 * because any fatal Qt message in between is answered with the line about the display.
 */
#include "desktop/StartupArguments.h"

#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "desktop/ProgramLanguage.h"
#include "desktop/ProgramTranslation.h"

namespace {

// Must equal the context in the QT_TRANSLATE_NOOP lines below: those only mark the texts for
// extraction, and the lookup happens later under this name.
constexpr const char* Context = "StartupArguments";

constexpr const char* Help =
    QT_TRANSLATE_NOOP("StartupArguments",
                      "Usage: quillon [--help] [--version] [--lang de|en]\n"
                      "Moves waypoints, routes and tracks between the PC and a Garmin GPS receiver on a serial\n"
                      "port and keeps them in ASCII overlay files (*.ovl) or GPX files. The program needs a\n"
                      "graphical display; without one, quillon-cli does the work.\n"
                      "  --help      this help\n"
                      "  --version   the version\n"
                      "  --lang L    the language, de or en; without --lang English where the system speaks\n"
                      "              English, German otherwise\n");

constexpr const char* UnknownLanguage =
    QT_TRANSLATE_NOOP("StartupArguments", "quillon: --lang knows no language \"%1\"; it takes one of: %2\n");

constexpr const char* NoDisplay = QT_TRANSLATE_NOOP(
    "StartupArguments",
    "quillon: No graphical display can be reached (DISPLAY or WAYLAND_DISPLAY). Without a display, quillon-cli "
    "does the work.\n");

// Set before Qt may need it: the handler below can carry nothing of its own.
std::string NoDisplayLine;

// The value of --lang, given as "--lang de" or "--lang=de"; empty when it lacks one, none
// without --lang.
std::optional<std::string_view> LanguageArgument(int argc, const char* const argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The first --lang decides. As the last argument it yields an empty value, not nullopt, so
        // it is still checked as a language name. The views point into argv and copy nothing.
        if (argument == "--lang") return i + 1 < argc ? std::string_view(argv[i + 1]) : std::string_view();
        if (argument.starts_with("--lang=")) return argument.substr(std::string_view("--lang=").size());
    }
    return std::nullopt;
}

QString LanguageList() {
    QStringList names;
    for (std::string_view name : ProgramLanguages)
        names << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return names.join(QStringLiteral(", "));
}

// Qt warns about the display before it gives up; those lines would only repeat ours.
void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        // Qt aborts once a handler returns from a fatal message, so the process ends here. _Exit
        // skips destructors and exit handlers, which might rely on an application that is only
        // half built.
        std::fputs(NoDisplayLine.c_str(), stderr);
        std::_Exit(1);
    }
    // The prefix also covers subcategories such as "qt.qpa.plugin"; the category may be null and
    // is tested first.
    if (context.category && std::string_view(context.category).starts_with("qt.qpa")) return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

QString ChosenLanguage(int argc, const char* const argv[]) {
    const std::optional<std::string_view> asked = LanguageArgument(argc, argv);
    return asked ? KnownLanguage(*asked).value_or(SystemLanguage()) : SystemLanguage();
}

std::optional<int> AnswerArguments(int argc, const char* const argv[], const TProgramTranslation& translation,
                                   std::ostream& out, std::ostream& err) {
    // The language is checked before the loop, so an unknown one gives status 2 even when --help
    // is also there.
    if (const std::optional<std::string_view> asked = LanguageArgument(argc, argv); asked && !KnownLanguage(*asked)) {
        err << translation.Text(Context, UnknownLanguage)
                   .arg(QString::fromLocal8Bit(asked->data(), static_cast<qsizetype>(asked->size())), LanguageList())
                   .toLocal8Bit()
                   .constData();
        return 2;
    }
    // Whichever of --help and --version comes first is answered; other arguments are passed over.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            out << translation.Text(Context, Help).toLocal8Bit().constData();
            // The stream's state after writing decides: 1 when the output has failed by then.
            return out ? 0 : 1;
        }
        if (argument == "--version") {
            out << "quillon " << QUILLON_VERSION << '\n';
            return out ? 0 : 1;
        }
    }
    return std::nullopt;
}

void ExitQuietlyWithoutDisplay(const TProgramTranslation& translation) {
    // The line is translated and stored before the handler goes in, since the handler may need it
    // from that moment on.
    NoDisplayLine = translation.Text(Context, NoDisplay).toLocal8Bit().toStdString();
    qInstallMessageHandler(StartupMessage);
}

// A null handler brings back Qt's default one.
void DisplayReached() { qInstallMessageHandler(nullptr); }
