/*
 * Runs the built program as a child process and checks its exit code, standard output and standard
 * error. Each test builds an environment with WithoutDisplay, hands it to Start together with the
 * arguments, and compares the returned TStart with exact texts or their beginnings. The tests
 * share only the two usage constants, so they can run in any order. The exit codes they pin are 0
 * for an answered request, 1 when no display can be reached and 2 for a bad --lang.
 */
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "tests/desktop/WidgetTestSupport.h"

// The desktop program itself, started as a user starts it: it answers --help and --version
// without a window, and without a display it says so in one line instead of aborting. It speaks
// German unless the system's language or --lang is English.
class ProgramStartTest : public QObject {
    Q_OBJECT

    struct TStart {
        int ExitCode = -1;
        QString Out;
        QString Err;
    };

    // Blocks until the program ends, then returns all it wrote. The environment replaces the
    // inherited one entirely, so a caller must pass a full set of variables.
    static TStart Start(const QStringList& arguments, const QProcessEnvironment& environment) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUILLON_PROGRAM), arguments);
        if (!program.waitForFinished(30000)) program.kill();
        // A crash or abort becomes -1, a value no test expects, so it cannot pass for an ordinary
        // error exit.
        return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
                QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(program.readAllStandardError())};
    }

    // Without a display, and in the language `lang` names (LANG, or LC_ALL=... given whole).
    static QProcessEnvironment WithoutDisplay(const QString& lang = QStringLiteral("C.UTF-8")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // These would leak in from the session that runs the tests. An inherited
        // QT_QPA_PLATFORM=offscreen would let the program start without a display, and LC_ALL or
        // LC_MESSAGES would override the LANG set below.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE",
                                 "QUILLON_TRANSLATIONS"})
            environment.remove(QString::fromLatin1(name));
        // "LC_ALL=en_GB.UTF-8" has its equals sign at index 6, so LC_ALL is set to en_GB.UTF-8 and
        // LANG stays as inherited. "C.UTF-8" has none and goes into LANG.
        const qsizetype equals = lang.indexOf(QLatin1Char('='));
        if (equals < 0)
            environment.insert(QStringLiteral("LANG"), lang);
        else
            environment.insert(lang.left(equals), lang.mid(equals + 1));
        return environment;
    }

    // The two lines differ only in their first word, which is enough to tell which language the
    // program chose.
    static const inline QString GermanUsage = QStringLiteral("Aufruf: quillon [--help] [--version] [--lang de|en]\n");
    static const inline QString EnglishUsage = QStringLiteral("Usage: quillon [--help] [--version] [--lang de|en]\n");

private slots:
    void displayThatCannotBeReachedEndsWithOneGermanLine() {
        QProcessEnvironment unreachable = WithoutDisplay();
        unreachable.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
        // Covers both no display named at all and a DISPLAY that names a server nobody runs; the
        // second relies on number 97 being free on the test machine.
        for (const QProcessEnvironment& environment : {WithoutDisplay(), unreachable}) {
            const TStart start = Start({}, environment);
            QCOMPARE(start.ExitCode, 1);
            QVERIFY2(start.Err.startsWith(QStringLiteral("quillon: Keine grafische Anzeige erreichbar")),
                     qPrintable(start.Err));
            // One newline means that no further message, such as one from Qt itself, reaches the
            // user.
            QCOMPARE(start.Err.count(QLatin1Char('\n')), 1);
        }
    }

    void helpAndVersionNeedNoDisplay() {
        const TStart help = Start({QStringLiteral("--help")}, WithoutDisplay());
        QCOMPARE(help.ExitCode, 0);
        QVERIFY2(help.Out.startsWith(GermanUsage), qPrintable(help.Out));
        const TStart version = Start({QStringLiteral("--version")}, WithoutDisplay());
        QCOMPARE(version.ExitCode, 0);
        QVERIFY2(version.Out.startsWith(QStringLiteral("quillon ")) && version.Out.endsWith(QLatin1Char('\n')),
                 qPrintable(version.Out));
        // The joined text is empty only if both runs left standard error empty.
        QCOMPARE(help.Err + version.Err, QString());
    }

    void languageFollowsTheSystemOrLang_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("usage");
        const QStringList help{QStringLiteral("--help")};
        // A system language that is neither German nor English, here C and below French, ends in
        // German.
        QTest::newRow("no language set") << help << QStringLiteral("C") << GermanUsage;
        QTest::newRow("German system") << help << QStringLiteral("de_DE.UTF-8") << GermanUsage;
        QTest::newRow("English system") << help << QStringLiteral("en_US.UTF-8") << EnglishUsage;
        QTest::newRow("LC_ALL beats LANG") << help << QStringLiteral("LC_ALL=en_GB.UTF-8") << EnglishUsage;
        QTest::newRow("French system") << help << QStringLiteral("fr_FR.UTF-8") << GermanUsage;
        // The system language is the opposite of the one asked for in this row and the next, so
        // only --lang can explain the result. The rows also cover both spellings, with a space and
        // with an equals sign.
        QTest::newRow("--lang en") << QStringList{"--lang", "en", "--help"} << QStringLiteral("de_DE.UTF-8")
                                   << EnglishUsage;
        QTest::newRow("--lang=de") << QStringList{"--lang=de", "--help"} << QStringLiteral("en_US.UTF-8")
                                   << GermanUsage;
    }

    void languageFollowsTheSystemOrLang() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, lang);
        QFETCH(QString, usage);
        const TStart start = Start(arguments, WithoutDisplay(lang));
        QCOMPARE(start.ExitCode, 0);
        QVERIFY2(start.Out.startsWith(usage), qPrintable(start.Out));
        QCOMPARE(start.Err, QString());
    }

    void unknownLanguageIsAUsageError() {
        // A --lang without a value must fail just like an unknown one. Only the start and end of
        // the message are compared, which leaves room for the part between them to differ.
        for (const QStringList& arguments : {QStringList{"--lang", "fr"}, QStringList{"--lang"}}) {
            const TStart start = Start(arguments, WithoutDisplay(QStringLiteral("en_US.UTF-8")));
            QCOMPARE(start.ExitCode, 2);
            QVERIFY2(start.Err.startsWith(QStringLiteral("quillon: --lang knows no language")), qPrintable(start.Err));
            QVERIFY2(start.Err.endsWith(QStringLiteral("it takes one of: de, en\n")), qPrintable(start.Err));
        }
        const TStart german = Start({QStringLiteral("--lang=fr")}, WithoutDisplay());
        QCOMPARE(german.ExitCode, 2);
        QCOMPARE(german.Err, QStringLiteral("quillon: --lang kennt keine Sprache „fr“; es nimmt eine von: de, en\n"));
    }

    // The program still starts, in English, and says why.
    void missingOrDamagedCatalogueFallsBackToEnglish() {
        // The folder starts empty and is deleted with this object, so the missing case must run
        // before the damaged file is written into it.
        QTemporaryDir folder;
        QProcessEnvironment environment = WithoutDisplay();
        environment.insert(QStringLiteral("QUILLON_TRANSLATIONS"), folder.path());
        const QString catalogue = folder.filePath(QStringLiteral("quillon_de.qm"));

        // C.UTF-8 would normally give German, so English usage here shows the fallback at work.
        // The warning goes to standard error and leaves exit code 0 and the help text intact.
        TStart missing = Start({QStringLiteral("--help")}, environment);
        QCOMPARE(missing.ExitCode, 0);
        QVERIFY2(missing.Out.startsWith(EnglishUsage), qPrintable(missing.Out));
        QCOMPARE(missing.Err,
                 QStringLiteral("quillon: the translation %1 is missing; the program speaks English\n").arg(catalogue));

        QFile damaged(catalogue);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(64, 'x'));
        // Closing flushes the 64 bytes to disk before the program reads them.
        damaged.close();
        // Without --help the program goes on to look for a display, so exit code 1 comes from that
        // failure, and its message must follow the catalogue warning in English too.
        const TStart start = Start({}, environment);
        QCOMPARE(start.ExitCode, 1);
        QCOMPARE(start.Err, QStringLiteral("quillon: the translation %1 is damaged; the program speaks English\n"
                                           "quillon: No graphical display can be reached (DISPLAY or WAYLAND_DISPLAY). "
                                           "Without a display, quillon-cli does the work.\n")
                                .arg(catalogue));
    }
};

// Q_OBJECT stands in a .cpp file here, so the generated .moc has to be included after the class;
// Qt Test finds the private slots through it.
QUILLON_WIDGET_TEST_MAIN(ProgramStartTest)
#include "ProgramStartTest.moc"
