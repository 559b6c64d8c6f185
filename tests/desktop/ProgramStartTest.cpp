/*
 * Runs the built executable as a child process under a chosen environment and checks its exit code
 * and both output streams. Each test takes an environment stripped of display settings, passes it
 * to the launcher and compares the returned record, so the desktop session running the tests does
 * not decide the outcome.
 */
#include <QProcess>
#include <QProcessEnvironment>

#include "tests/desktop/WidgetTestSupport.h"

// The desktop program itself, started as a user starts it: it answers --help and --version
// without a window, and without a display it says so in one line instead of aborting.
class ProgramStartTest : public QObject {
    Q_OBJECT

    struct TStart {
        int ExitCode = -1;
        QString Out;
        QString Err;
    };

    static TStart Start(const QStringList& arguments, const QProcessEnvironment& environment) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUILLON_PROGRAM), arguments);
        if (!program.waitForFinished(30000)) program.kill();
        // An abort counts as CrashExit and becomes -1, so it cannot be mistaken for the exit codes
        // 0 or 1 that the tests expect.
        return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
                QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(program.readAllStandardError())};
    }

    static QProcessEnvironment WithoutDisplay() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM has to go too: an inherited value such as "offscreen" would let Qt start
        // with no display at all.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        return environment;
    }

private slots:
    void displayThatCannotBeReachedEndsWithOneGermanLine() {
        QProcessEnvironment unreachable = WithoutDisplay();
        // Covers a display that is named but refuses the connection, as opposed to none being set;
        // this relies on no X server running as :97.
        unreachable.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
        for (const QProcessEnvironment& environment : {WithoutDisplay(), unreachable}) {
            const TStart start = Start({}, environment);
            QCOMPARE(start.ExitCode, 1);
            QVERIFY2(start.Err.startsWith(QStringLiteral("quillon: Keine grafische Anzeige erreichbar")),
                     qPrintable(start.Err));
            // Exactly one newline means the message is terminated and no further line from Qt
            // follows it.
            QCOMPARE(start.Err.count(QLatin1Char('\n')), 1);
        }
    }

    void helpAndVersionNeedNoDisplay() {
        const TStart help = Start({QStringLiteral("--help")}, WithoutDisplay());
        QCOMPARE(help.ExitCode, 0);
        QVERIFY2(help.Out.startsWith(QStringLiteral("Aufruf: quillon [--help] [--version]\n")), qPrintable(help.Out));
        const TStart version = Start({QStringLiteral("--version")}, WithoutDisplay());
        QCOMPARE(version.ExitCode, 0);
        QVERIFY2(version.Out.startsWith(QStringLiteral("quillon ")) && version.Out.endsWith(QLatin1Char('\n')),
                 qPrintable(version.Out));
        // The joined text is empty only if both runs left stderr empty.
        QCOMPARE(help.Err + version.Err, QString());
    }
};

QUILLON_WIDGET_TEST_MAIN(ProgramStartTest)
#include "ProgramStartTest.moc"
