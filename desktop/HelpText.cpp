/*
 * Holds the whole help text as a table of English paragraphs and puts it together in the program's
 * language on request. QT_TRANSLATE_NOOP leaves a literal as it is and only marks it for Qt's
 * lupdate tool; the translation itself happens in MainWindowHelpText, entry by entry. Adjacent
 * literals form one entry, so a comma left out between two entries joins them without a compile
 * error, and the joined text no longer matches its translation. The English wording is the key of
 * the lookup: a reworded paragraph appears in English until its translation is renewed.
 */
#include "desktop/HelpText.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// One entry a paragraph, so that a translator sees whole paragraphs; the addresses stay as they are.
constexpr const char* Lines[] = {
    QT_TRANSLATE_NOOP("HelpText", "1. Introduction"),
    "",
    QT_TRANSLATE_NOOP(
        "HelpText",
        "Quillon is a tool that moves waypoints, routes and tracks between your PC and a GARMIN GPS receiver."),
    "",
    QT_TRANSLATE_NOOP("HelpText",
                      "Please read this text in full before you use the program for the first time. In a few steps it "
                      "explains how the receiver and the PC are connected and what happens during a transfer."),
    "",
    QT_TRANSLATE_NOOP("HelpText",
                      "Which receivers are suitable is shown on the web pages of the maker of the units, GARMIN. "
                      "Updates of Quillon and answers to frequently asked questions are on our web site:"),
    "    https://www.example.com/quillon/",
    QT_TRANSLATE_NOOP("HelpText", "The button \"Update/Route planning\" opens this page in your browser."),
    "",
    "",
    QT_TRANSLATE_NOOP("HelpText", "2. Operation"),
    "",
    QT_TRANSLATE_NOOP("HelpText",
                      "Under \"Port\" choose the serial port your receiver is connected to: COM1 to COM8 or one of the "
                      "ports Quillon has found, such as a USB-serial adapter. While \"None\" is chosen or the port "
                      "cannot be opened, the two transfer buttons stay disabled."),
    "",
    QT_TRANSLATE_NOOP("HelpText",
                      "Connect the receiver to the PC with a suitable data cable. In the receiver's menu set the "
                      "interface to \"GARMIN\" and the map datum to \"WGS84\"; Quillon does not convert map data."),
    "",
    QT_TRANSLATE_NOOP("HelpText", "Upload:"),
    QT_TRANSLATE_NOOP("HelpText",
                      "After a click on \"Upload data to GPS\" choose an overlay file (saved in ASCII format) or a GPX "
                      "file. All elements of this file that the receiver can take are then transferred."),
    QT_TRANSLATE_NOOP("HelpText", "From an overlay file:"),
    QT_TRANSLATE_NOOP("HelpText",
                      "- Triangles, circles and rectangles become waypoints named WP0000, WP0001 and so on."),
    QT_TRANSLATE_NOOP(
        "HelpText",
        "- Polylines become routes; their route points are named RP0000, RP0001 and so on. When \"Send polylines as "
        "tracks\" is ticked, they become tracks that the receiver follows on the map; Quillon remembers the choice."),
    QT_TRANSLATE_NOOP("HelpText", "- Areas and all other elements are passed over."),
    QT_TRANSLATE_NOOP("HelpText", "From a GPX file:"),
    QT_TRANSLATE_NOOP(
        "HelpText",
        "- Waypoints and routes keep their names as far as the receiver can hold them. Names that are too long are "
        "shortened so that no two names become the same; Quillon says at the end which names have changed."),
    QT_TRANSLATE_NOOP("HelpText", "- Tracks stay tracks, routes stay routes."),
    QT_TRANSLATE_NOOP("HelpText", "Receivers without tracks get none; Quillon then says so."),
    QT_TRANSLATE_NOOP(
        "HelpText",
        "Put all elements that are to go to the receiver into one single overlay file. A second upload gives out the "
        "same names again: it overwrites the waypoints of the first and can make its routes useless."),
    "",
    QT_TRANSLATE_NOOP("HelpText", "Download:"),
    QT_TRANSLATE_NOOP(
        "HelpText",
        "After a click on \"Download data from GPS\" you only give the name of an overlay or GPX file. All waypoints, "
        "routes and tracks of the receiver are saved in this one file. In an overlay, routes and tracks appear as "
        "polylines, waypoints as red dots. If nothing arrives, an existing file stays unchanged."),
    "",
    QT_TRANSLATE_NOOP("HelpText",
                      "\"Cancel\" ends the whole transfer. What was received until then is in the file; at the end "
                      "Quillon says what was saved or sent."),
    "",
    QT_TRANSLATE_NOOP("HelpText",
                      "When \"Verify transfers\" is ticked, Quillon reads the receiver again: a download twice, and "
                      "kept is what two reads agree on; after an upload the waypoints and routes are read back, and "
                      "whatever differs is sent once more. This takes about twice as long and finds damage on a poor "
                      "line that nothing else notices. Quillon remembers the choice."),
    "",
    QT_TRANSLATE_NOOP("HelpText", "After a transfer, upload or download, Quillon closes by itself."),
    "",
    QT_TRANSLATE_NOOP("HelpText",
                      "You get even more out of your data with our map program Kartex: it shows your position on the "
                      "map in real time, and Quillon exchanges its overlays directly with the receiver."),
    "",
    "",
    QT_TRANSLATE_NOOP("HelpText", "3. Help"),
    "",
    QT_TRANSLATE_NOOP(
        "HelpText",
        "System requirements: Linux or Windows with Qt 6; in addition a free serial port or a USB-serial adapter."),
    "",
    QT_TRANSLATE_NOOP("HelpText",
                      "If no connection comes about, first check the cable, the receiver's settings (interface GARMIN, "
                      "map datum WGS84) and the chosen port."),
    "",
    QT_TRANSLATE_NOOP("HelpText",
                      "On Linux a USB-serial adapter usually appears as /dev/ttyUSB0. Enter it in the settings file "
                      "~/.config/Meridane/Quillon.conf in the section [Ports], for example as COM3=/dev/ttyUSB0, and "
                      "then choose COM3. Without an entry, COM1 stands for /dev/ttyS0, COM2 for /dev/ttyS1 and so on."),
    "",
    QT_TRANSLATE_NOOP(
        "HelpText",
        "A higher line rate is faster: enter, for example, Baud=115200 in the section [COM] of the settings file. "
        "Quillon switches the receiver over for the transfer and back to 9600 baud afterwards."),
    "",
    QT_TRANSLATE_NOOP("HelpText",
                      "Only the elements named under \"Upload:\" can be transferred. Overlay files must be saved in "
                      "ASCII format; besides them Quillon reads only GPX files."),
    "",
    QT_TRANSLATE_NOOP("HelpText",
                      "Please always use the current version of Quillon: only it knows the newest receivers too. You "
                      "get it on our web site https://www.example.com/quillon/. There you also find help with "
                      "problems; we answer questions at support@example.com."),
    "",
    "",
    QT_TRANSLATE_NOOP("HelpText", "4. Licence terms"),
    "",
    QT_TRANSLATE_NOOP(
        "HelpText",
        "4.1 Use: You may use Quillon free of charge on any number of computers for private and business purposes."),
    "",
    QT_TRANSLATE_NOOP("HelpText",
                      "4.2 Passing on: You may pass Quillon on to others unchanged and complete, with this text. You "
                      "may not ask a fee for it, apart from the refund of your costs for media and shipping."),
    "",
    QT_TRANSLATE_NOOP(
        "HelpText",
        "4.3 Changes: The program may not be changed, taken apart or taken over in parts into other programs."),
    "",
    QT_TRANSLATE_NOOP("HelpText",
                      "4.4 Warranty: Quillon is provided as it is. No liability is accepted for the correctness of the "
                      "transferred data or for damage to data or units arising from its use, as far as the law allows. "
                      "Back up important data of your receiver before you transfer data to it."),
    "",
    QT_TRANSLATE_NOOP("HelpText",
                      "4.5 Final provisions: By using Quillon you accept these terms. Should one of them be invalid, "
                      "the others remain unaffected."),
    "",
    "Meridane, https://www.example.com/",
};

}  // namespace

// The text is built anew at each call and not cached, so it follows the translators installed at
// that moment; a call before they are installed gives English. The paragraphs quote captions such
// as "Verify transfers" and settings such as Baud in the section [COM] as plain words. Nothing
// here ties them to the window or the settings file, so a change there has to be repeated in the
// table and its translations. The same goes for the section numbers, which are typed in by hand,
// and for the web address, which stands both on a line of its own and inside a translatable
// paragraph.
QString MainWindowHelpText() {
    // One list item for each table entry, in table order. The empty entries are kept because they
    // make the layout: one between paragraphs, two before the headings of sections 2 to 4.
    QStringList lines;
    // The context "HelpText" has to be the same here as in the marks of the table, or the lookup
    // finds nothing. lupdate cannot read the texts from this call, as it sees a variable and not a
    // literal; that is why the table needs the marks. Entries without a mark, such as the line
    // with the address, pass through the same call and come back unchanged when no translator
    // knows them. translate reads its source as UTF-8, which matters once an entry holds more than
    // ASCII.
    for (const char* line : Lines) lines << QCoreApplication::translate("HelpText", line);
    // The line breaks come only from here, between entries and not after the last: "1.
    // Introduction", an empty entry and the next paragraph become a heading, a blank line and the
    // paragraph. No entry holds a break of its own, so a long paragraph is a single line, and
    // wrapping it is left to whatever shows the text.
    return lines.join(QLatin1Char('\n'));
}
