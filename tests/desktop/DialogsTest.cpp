/*
 * Drives the transfer status dialog, the route number dialog and the question and error boxes of
 * TDesktopOperation, and compares texts, geometry, tab order and results. A modal dialog is
 * handled by a TModalAnswer, whose callback receives the dialog's widget and presses keys or
 * buttons in it. Where the call under test blocks, as Execute does, the TModalAnswer must exist
 * before the call. Questions asked through TDesktopOperation answer through a callback instead, so
 * those tests wait with QTRY_VERIFY until an optional has been filled. Functions ending in _data
 * supply the rows that the test of the same name fetches by column name.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <optional>

#include "desktop/DesktopOperation.h"
#include "desktop/RouteNumberDialog.h"
#include "desktop/RouteSpinEdit.h"
#include "desktop/TransferStatusDialog.h"
#include "host/Windows1252.h"
#include "tests/desktop/WidgetTestSupport.h"

// addColumn and QFETCH carry values in a QVariant, which needs the type declared as a metatype.
// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace, and before the first addColumn<TTransferPart>.
Q_DECLARE_METATYPE(TTransferPart)

namespace {

// What a message box showed, copied out while it was open so that a test can compare it after the
// box has closed. Buttons is appended to, so each box needs a fresh TBoxSeen; reusing one would
// mix the labels of two boxes.
struct TBoxSeen {
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
};

// Reads a message box, then presses the button with the given text.
TModalAnswer::TAnswer ReadBoxAndPress(TBoxSeen& seen, const QString& press) {
    // `seen` is captured by reference and must outlive the TModalAnswer that holds this callback.
    // `press` is copied, because a caller may pass a literal, whose temporary QString is gone by
    // the time a box opens.
    return [&seen, press](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        // A failing QVERIFY returns from this lambda, not from the test around it. The failure is
        // recorded, but the box is then left without a click.
        QVERIFY(box);
        seen.Caption = box->windowTitle();
        seen.Text = box->text();
        seen.Icon = box->icon();
        // The loop goes on after the click, so Buttons ends up with the labels of the whole box.
        // The comparison is exact and includes the mnemonic: "&Abbrechen" matches, "Abbrechen"
        // would press nothing.
        for (QAbstractButton* button : box->buttons()) {
            seen.Buttons << button->text();
            if (button->text() == press) button->click();
        }
    };
}

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void statusDialogLayoutAndGermanTextsAtShow() {
        TTransferStatusDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("GPS Transfer Status"));
        QCOMPARE(dialog.size(), QSize(300, 137));
        QCOMPARE(dialog.MessageView->geometry(), QRect(8, 8, 287, 49));
        QCOMPARE(dialog.ProgressBar->geometry(), QRect(64, 72, 228, 16));
        QCOMPARE(dialog.CancelButton->geometry(), QRect(214, 104, 75, 25));
        QCOMPARE(dialog.ProgressLabel->pos(), QPoint(8, 72));
        QCOMPARE(dialog.PositionLabel->pos(), QPoint(16, 112));

        // A progress set before show() must not survive it: SetProgress(3) puts "3" in the label,
        // and after show() the label is expected to be empty. The window title changes at the same
        // moment, from the English one checked above to the German one.
        dialog.SetProgress(3);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Initialisiere GPS"));
        QCOMPARE(dialog.ProgressLabel->text(), QStringLiteral("Prozess"));
        QCOMPARE(dialog.CancelButton->text(), QStringLiteral("&Abbrechen"));
        QCOMPARE(dialog.PositionLabel->text(), QString());
        // The position of the label is fixed, so its width has to follow the German word; a width
        // below the size hint would cut the word off.
        QVERIFY(dialog.ProgressLabel->width() >= dialog.ProgressLabel->sizeHint().width());
        // Four stops are asked for although the dialog has three, so the last name repeats the
        // first and shows that the tab order closes into a ring.
        QCOMPARE(TabSequence(&dialog, dialog.CancelButton, 4),
                 QStringLiteral("CancelButton ProgressBar MessageView CancelButton"));
    }

    void statusDialogProgress() {
        TTransferStatusDialog dialog;
        dialog.SetProgress(7);
        QCOMPARE(dialog.PositionLabel->text(), QStringLiteral("7"));
        QCOMPARE(dialog.GetPosition(), 7);

        // The maximum is raised first so that 250 lies within the range. Reset then has three
        // things to undo: the maximum goes back to 100, the position to 0, and the message text is
        // emptied.
        dialog.SetMax(300);
        dialog.SetProgress(250);
        dialog.SetMessage(QStringLiteral("eTrex Vista"));
        dialog.Reset();
        QCOMPARE(dialog.GetMax(), 100);
        QCOMPARE(dialog.GetPosition(), 0);
        QCOMPARE(dialog.MessageView->toPlainText(), QString());

        // A system progress bar clamps; QProgressBar alone would forget its position.
        dialog.SetProgress(80);
        // Lowering the maximum below the current position pulls the position along: 80 with a
        // maximum of 50 becomes 50.
        dialog.SetMax(50);
        QCOMPARE(dialog.GetPosition(), 50);
        // Bar and label part ways beyond the maximum. For 120 the bar stays at 50, while the label
        // shows the number as it was given.
        dialog.SetProgress(120);
        QCOMPARE(dialog.GetPosition(), 50);
        QCOMPARE(dialog.PositionLabel->text(), QStringLiteral("120"));
    }

    // The engine's calls as a run makes them; the label says the part and how far, in items.
    void statusDialogNamesThePartAndHowFar_data() {
        QTest::addColumn<TTransferPart>("part");
        QTest::addColumn<int>("range");  // 0: none set
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        // The English description handed to DownloadPart does not appear in the label. The German
        // word comes from the record kind, as the track and route rows confirm with Tracks and
        // Routen.
        const TTransferPart waypoints = DownloadPart("Downloading waypoints", TRecordKind::Waypoint);
        QTest::newRow("download before the count") << waypoints << 0 << 0 << "Wegpunkte";
        QTest::newRow("download") << waypoints << 400 << 260 << "Wegpunkte: 260 von 400";
        QTest::newRow("tracks") << DownloadPart("", TRecordKind::Track) << 9 << 9 << "Tracks: 9 von 9";
        QTest::newRow("routes") << DownloadPart("", TRecordKind::Route) << 12 << 1 << "Routen: 1 von 12";
        // Five waypoints: the records packet, five records, the end.
        const TTransferPart sent = UploadPart("", TRecordKind::Waypoint, 5);
        // The range counts packets, the label counts waypoints. With five waypoints the range is
        // 6: position 3 reads "3 von 5", and position 6, which includes the end packet, is held at
        // "5 von 5".
        QTest::newRow("upload begun") << sent << 6 << 0 << "Wegpunkte: 0 von 5";
        QTest::newRow("upload, third acknowledged") << sent << 6 << 3 << "Wegpunkte: 3 von 5";
        QTest::newRow("upload ended") << sent << 6 << 6 << "Wegpunkte: 5 von 5";
        // A route of 3 points with links: header, point, link, point, link, point, the end.
        const TTransferPart route = UploadPart("", TRecordKind::Route, 3, "GIPFEL \xDC");
        // Position 4 covers header, point, link and point, so two of the three points are out and
        // the label says "2 von 3". At position 7 the header, the two links and the end are left
        // out of the count, which gives 3. The byte 0xDC in the name is Windows-1252 for Ü and
        // must be decoded for the label.
        QTest::newRow("route half sent") << route << 7 << 4 << "Route GIPFEL Ü: 2 von 3";
        QTest::newRow("route sent") << route << 7 << 7 << "Route GIPFEL Ü: 3 von 3";
        // A change of line rate has no items to count, so the label shows the rate alone, without
        // a "von".
        QTest::newRow("line rate") << LineRatePart("", 115200) << 0 << 0 << "Baudrate 115200";
    }

    void statusDialogNamesThePartAndHowFar() {
        QFETCH(TTransferPart, part);
        QFETCH(int, range);
        QFETCH(int, position);
        QFETCH(QString, shown);
        TDesktopOperation operation;
        operation.TransferStarting(part);
        operation.BeginProgress();
        // A range of 0 means that SetProgressRange is not called, which is the state of a download
        // before the receiver has announced its count. Calling it with 0 would test something
        // else.
        if (range > 0) operation.SetProgressRange(range);
        operation.SetProgressPosition(position);
        QCOMPARE(operation.Status.PositionLabel->text(), shown);
        // show() empties the label of a bare dialog, as statusDialogLayoutAndGermanTextsAtShow
        // expects. Once a part has been named, the same show() has to leave its text standing.
        operation.Status.show();  // shown from the start, not only from the next step
        QCOMPARE(operation.Status.PositionLabel->text(), shown);
        // The label's width depends on the text, and it shares its row with the Cancel button. The
        // longest rows, such as the route with its name, must still end to the left of the button.
        QVERIFY(operation.Status.PositionLabel->geometry().right() < operation.Status.CancelButton->x());
    }

    void statusDialogEndings_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("result");
        QTest::newRow("Esc") << "esc" << false;
        QTest::newRow("Cancel button") << "cancel" << false;
        QTest::newRow("close box") << "close" << false;
        QTest::newRow("the run ends it") << "ok" << true;
    }

    void statusDialogEndings() {
        QFETCH(QString, ending);
        QFETCH(bool, result);
        TTransferStatusDialog status;
        // Installed before Execute, which does not return until the dialog has ended. Each branch
        // ends the dialog in one way; a branch that left it open would keep Execute from
        // returning.
        TModalAnswer answer([&](QWidget* modal) {
            QCOMPARE(modal, &status);
            QVERIFY(status.isVisible());
            if (ending == "esc")
                QTest::keyClick(modal, Qt::Key_Escape);
            else if (ending == "cancel")
                status.CancelButton->click();
            else if (ending == "close")
                modal->close();
            else
                status.done(QDialog::Accepted);
        });
        // Execute gives true just for the accepted ending. Escape, the Cancel button and the close
        // box all have to come out as false, since the caller learns from this value whether the
        // user broke off.
        QCOMPARE(status.Execute(), result);
        QVERIFY(answer.Seen());
        QVERIFY(!status.isVisible());
    }

    void statusMessageIsWindows1252UpToAZeroByte() {
        TDesktopOperation operation;
        // The explicit length of 20 carries the string past its zero byte; built from the literal
        // alone it would end there and the cut would go untested. Expected is the text before the
        // zero, with 0x80, 0xE4, 0x96 and 0x9F read as €, ä, – and Ÿ, and with CR LF turned into
        // one line break.
        operation.SetText(std::string("GPS \x80 \xe4\x96\x9f\r\nV2\0garbage", 20));
        QCOMPARE(operation.Status.MessageView->toPlainText(), QStringLiteral("GPS € ä–Ÿ\nV2"));
    }

    void windows1252AndMessageText() {
        // 0x81 has no character in Windows-1252 and comes through as the control character U+0081
        // instead of being dropped or replaced, so the text keeps one character per byte.
        QCOMPARE(FromWindows1252("\x80\x81\x8a\x9c\xa0\xdf\xff"), QStringLiteral("€\u0081Šœ\u00a0ßÿ"));
        // MessageText takes bytes of either encoding. 0xC3 0xBC is valid UTF-8 and becomes ü; a
        // text that is not valid UTF-8, like the two below, is read as Windows-1252. A lone 0xC3
        // at the end is an unfinished UTF-8 sequence and therefore becomes Ã.
        QCOMPARE(MessageText("Cannot create file /tmp/\xc3\xbc.OVL"), QStringLiteral("Cannot create file /tmp/ü.OVL"));
        // The literal is split because "e" is a hexadecimal digit: written in one piece, the
        // escape would run on as \xdfe.
        QCOMPARE(MessageText("Stra\xdf"
                             "e"),
                 QStringLiteral("Straße"));
        QCOMPARE(MessageText("ends in \xc3"), QStringLiteral("ends in Ã"));
    }

    void routeNumberDialogLayoutAndTexts() {
        TRouteNumberDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Garmin Routennummer"));
        QCOMPARE(dialog.NumberLabel->text(), QStringLiteral("Übertragen als Route Nummer:"));
        QCOMPARE(dialog.OKButton->text(), QStringLiteral("&OK"));
        QCOMPARE(dialog.CancelButton->text(), QStringLiteral("&Abbrechen"));
        QCOMPARE(dialog.NumberFrame->geometry(), QRect(8, 8, 241, 49));
        QCOMPARE(dialog.RouteSpinEdit->geometry(), QRect(176, 24, 57, 22));
        QCOMPARE(dialog.OKButton->geometry(), QRect(112, 64, 65, 25));
        QCOMPARE(dialog.CancelButton->geometry(), QRect(184, 64, 65, 25));
        QVERIFY(dialog.OKButton->isDefault());
        // The tight rectangle measures the drawn glyphs, not the label widget. What matters is
        // that the end of the German text stays left of the spin edit at x 176, whatever font the
        // machine supplies.
        const QRect ink = dialog.NumberLabel->fontMetrics().tightBoundingRect(dialog.NumberLabel->text());
        QVERIFY(dialog.NumberLabel->x() + ink.right() < dialog.RouteSpinEdit->x());
        dialog.show();
        QCOMPARE(TabSequence(&dialog, dialog.RouteSpinEdit, 4),
                 QStringLiteral("RouteSpinEdit OKButton CancelButton RouteSpinEdit"));
    }

    void routeNumberTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("number");
        QTest::newRow("-5 with OK") << "-5"
                                    << "ok" << true << -5;
        QTest::newRow("-5 with Enter") << "-5"
                                       << "enter" << true << -5;
        // Input that is not a number yet, a lone minus or nothing at all, is accepted as 0 and
        // does not keep the dialog open or bring back the old number.
        QTest::newRow("lone minus") << "-"
                                    << "ok" << true << 0;
        QTest::newRow("lone minus with Enter") << "-"
                                               << "enter" << true << 0;
        QTest::newRow("empty") << ""
                               << "ok" << true << 0;
        // The dialog sets no limit of its own on the number: 300 does not fit a byte and
        // 2147483647 is the largest 32-bit int, and both must come back unchanged.
        QTest::newRow("beyond a byte") << "300"
                                       << "ok" << true << 300;
        QTest::newRow("largest") << "2147483647"
                                 << "ok" << true << 2147483647;
        // The test starts with route number 4. After Cancel or Esc, RouteNumber still has to be 4,
        // although 12 was already in the field.
        QTest::newRow("Cancel keeps the number") << "12"
                                                 << "cancel" << false << 4;
        QTest::newRow("Esc keeps the number") << "12"
                                              << "esc" << false << 4;
    }

    void routeNumberTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(bool, accepted);
        QFETCH(int, number);
        TRouteNumberDialog dialog;
        dialog.RouteNumber = 4;
        TModalAnswer answer([&](QWidget*) {
            QCOMPARE(dialog.RouteSpinEdit->value(), 4);
            // The keys go to the line edit inside the spin edit, so the typed text passes through
            // the same checking as a user's. The old 4 is selected and deleted first, otherwise
            // "-5" would be added to it; for the empty row the field then simply stays empty.
            QLineEdit* edit = dialog.RouteSpinEdit->findChild<QLineEdit*>();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, typed);
            if (how == "ok")
                QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
            else if (how == "enter")
                QTest::keyClick(edit, Qt::Key_Return);
            else if (how == "cancel")
                dialog.CancelButton->click();
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QCOMPARE(dialog.Execute(), accepted);
        QCOMPARE(dialog.RouteNumber, number);
    }

    // Steps with the arrow keys must work below zero and down to the smallest int. The start value
    // of -2147483647 leaves room for one step, and the result is written as -2147483647 - 1
    // because 2147483648 does not fit an int literal. The step from 999 to 1000 shows that three
    // digits are no limit.
    void routeNumberStepsPastZeroBothWays() {
        TRouteSpinEdit spin;
        QTest::keyClick(&spin, Qt::Key_Down);
        QCOMPARE(spin.value(), -1);
        spin.setValue(-2147483647);
        QTest::keyClick(&spin, Qt::Key_Down);
        QCOMPARE(spin.value(), -2147483647 - 1);
        spin.setValue(999);
        QTest::keyClick(&spin, Qt::Key_Up);
        QCOMPARE(spin.value(), 1000);
    }

    void askRouteNumberStartsAtTheGivenNumber() {
        TDesktopOperation operation;
        // Two layers of optional tell three states apart: the outer one is empty until the
        // callback has run, an empty inner one means the question was cancelled, and a filled
        // inner one holds the number.
        std::optional<std::optional<std::int32_t>> answered;
        TModalAnswer answer([](QWidget* modal) {
            auto* dialog = qobject_cast<TRouteNumberDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->RouteSpinEdit->value(), 0);
            dialog->RouteSpinEdit->setValue(-5);
            dialog->OKButton->click();
        });
        operation.AskRouteNumber([&](std::optional<std::int32_t> number) { answered = number; });
        QTRY_VERIFY(answered.has_value());
        QCOMPARE(*answered, std::optional<std::int32_t>(-5));
    }

    void initTimeoutBox_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("keepTrying");
        QTest::newRow("OK") << "OK" << true;
        QTest::newRow("Abbrechen") << "&Abbrechen" << false;
    }

    // Asked once per run: later asks of the same run answer "keep trying" without a box.
    void initTimeoutBox() {
        QFETCH(QString, press);
        QFETCH(bool, keepTrying);
        TDesktopOperation operation;
        operation.BeginRun();
        // The second pass shows that BeginRun makes the question available again. `seen` and
        // `answer` are created anew in each pass, so the labels and the count start from nothing.
        for (int run = 0; run < 2; ++run) {
            TBoxSeen seen;
            TModalAnswer answer(ReadBoxAndPress(seen, press));
            std::optional<bool> answered;
            operation.AskKeepTrying([&](bool keep) { answered = keep; });
            QTRY_VERIFY(answered.has_value());
            QCOMPARE(*answered, keepTrying);
            QCOMPARE(seen.Caption, QStringLiteral("Quillon"));
            QCOMPARE(seen.Icon, QMessageBox::Warning);
            QCOMPARE(seen.Text, QStringLiteral("Garmin Initialisierung Timeout\nBitte stellen Sie Ihr GPS auf "
                                               "GARMIN Protokoll und klicken OK"));
            // The order of the buttons in a box depends on the platform's style, so the labels are
            // sorted before comparing; "&" sorts before "O".
            seen.Buttons.sort();
            QCOMPARE(seen.Buttons, QStringList({"&Abbrechen", "OK"}));

            // The second ask is checked without waiting, so its answer must arrive before
            // AskKeepTrying returns. It is true even in the row where the first answer was
            // Abbrechen, and the count of 1 shows that no second box came.
            answered.reset();
            operation.AskKeepTrying([&](bool keep) { answered = keep; });
            QCOMPARE(answered, std::optional<bool>(true));
            QCOMPARE(answer.Count(), 1);
            operation.BeginRun();
        }
    }

    void reportErrorIsTheApplicationsErrorBox() {
        TDesktopOperation operation;
        TBoxSeen seen;
        TModalAnswer answer(ReadBoxAndPress(seen, "OK"));
        // The bytes 0x84 and 0x93 are the Windows-1252 quotation marks „ and “. An error text from
        // the engine therefore goes through the same decoding as MessageText before it reaches the
        // box.
        operation.ReportError("Unsupported waypoint format \x84x\x93");
        QTRY_VERIFY(answer.Seen());
        QCOMPARE(seen.Caption, QStringLiteral("Quillon"));
        QCOMPARE(seen.Icon, QMessageBox::Critical);
        QCOMPARE(seen.Text, QStringLiteral("Unsupported waypoint format „x“"));
    }

    // A question returns at once: the status dialog's loop, and with it the line, goes on
    // while the user thinks; cancelling the question answers "none".
    void questionsAnswerLaterWithoutALoopOfTheirOwn() {
        TDesktopOperation operation;
        std::optional<std::optional<std::int32_t>> answered;
        operation.AskRouteNumber([&](std::optional<std::int32_t> number) { answered = number; });
        // The outer optional is still empty right after the call, which shows that AskRouteNumber
        // did not wait for the user. That is also why the TModalAnswer may be installed after the
        // question here.
        QVERIFY(!answered.has_value());
        TModalAnswer answer([](QWidget* modal) {
            auto* dialog = qobject_cast<TRouteNumberDialog*>(modal);
            QVERIFY(dialog);
            dialog->CancelButton->click();
        });
        QTRY_VERIFY(answered.has_value());
        // The callback has run, so the outer optional is filled, and the inner one is empty:
        // cancelled, which is not the same as route number 0.
        QCOMPARE(*answered, std::optional<std::int32_t>());
    }
};

QUILLON_WIDGET_TEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
