#pragma once

#include <QApplication>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <iostream>

#include "desktop/ProgramTranslation.h"

// Widget tests run offscreen with the settings in a temporary folder of their own, so a
// user's remembered port is never touched and two test programs never share a file. They speak
// German, as the program does by default, unless they name another language.
#define QUILLON_WIDGET_TEST_MAIN_IN(TestClass, language)                                             \
    int main(int argc, char* argv[]) {                                                               \
        QTemporaryDir config;                                                                        \
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());                                          \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
        const TProgramTranslation translation(QStringLiteral(language), std::cerr);                  \
        QApplication application(argc, argv);                                                        \
        translation.Install();                                                                       \
        TestClass test;                                                                              \
        return QTest::qExec(&test, argc, argv);                                                      \
    }
#define QUILLON_WIDGET_TEST_MAIN(TestClass) QUILLON_WIDGET_TEST_MAIN_IN(TestClass, "de")

inline QSettings QuillonSettings() { return QSettings(QStringLiteral("Meridane"), QStringLiteral("Quillon")); }

// Hands each of the next `count` modal windows that show up (other than `beside`) to
// `answer`, which must close it. Gives up after timeoutMs; Count() tells how many came.
class TModalAnswer : public QObject {
public:
    using TAnswer = std::function<void(QWidget*)>;

    explicit TModalAnswer(TAnswer answer, int count = 1, QWidget* beside = nullptr, int timeoutMs = 10000)
        : Answer(std::move(answer)), Beside(beside), Left(count) {
        PollTimer.setInterval(10);
        connect(&PollTimer, &QTimer::timeout, this, &TModalAnswer::Poll);
        PollTimer.start();
        QTimer::singleShot(timeoutMs, this, [this] { PollTimer.stop(); });
    }

    bool Seen() const { return Answered > 0; }
    int Count() const { return Answered; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == Beside || modal == Last || !modal->isVisible()) return;
        Last = modal;
        ++Answered;
        if (--Left <= 0) PollTimer.stop();
        Answer(modal);
    }

    TAnswer Answer;
    QPointer<QWidget> Beside;
    QPointer<QWidget> Last;
    QTimer PollTimer;
    int Left;
    int Answered = 0;
};

// The named widgets that Tab visits from `first` on, `count` of them (inner parts such as a
// spin box's line edit count as their owner).
inline QString TabSequence(QWidget* window, QWidget* first, int count) {
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window)) return QStringLiteral("window not active");
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QWidget* focused = QApplication::focusWidget();
        while (focused && (focused->objectName().isEmpty() || focused->objectName().startsWith("qt_")))
            focused = focused->parentWidget();
        names << (focused ? focused->objectName() : QStringLiteral("(none)"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return names.join(' ');
}
