/*
 * Holds the German help text as a fixed list of paragraphs and hands it out as one string. The
 * main window asks for it once, while creating its controls, and puts it into a read-only plain
 * text box. Nothing in the text is filled in at run time: what it says about captions, port names,
 * settings and the names given to points is written out by hand, so a change to that behaviour
 * needs a matching change here. The function takes no input and touches no window.
 */
#include "desktop/HelpText.h"

#include <QStringList>

// The text quotes the window's captions as the user reads them, without the ampersand that marks
// the shortcut key: "Daten &auf GPS überspielen" in the main window is "Daten auf GPS überspielen"
// here, and "A&nschluss" is "Anschluss". The download button, the web site button and the check
// box for tracks are quoted in the same way. No constant is shared between the two places, so
// renaming a control there means changing it here too, or the help sends the user to a button that
// does not exist. The web address is also spelled out here, while the button takes its own from
// WebSiteAddress().
QString MainWindowHelpText() {
    // One entry is one paragraph, and an empty entry is a blank line. Long entries carry no line
    // breaks of their own: the text box wraps them to its width, which grows with the window.
    // Literals standing side by side within one entry are joined by the compiler with nothing
    // between them, so a piece that is continued must end with its own space, or two words run
    // together. The list is static, built on the first call and reused afterwards. QStringLiteral
    // makes UTF-16 text, so umlauts can be typed directly, unlike in the Windows-1252
    // CancelledText of the main window.
    static const QStringList lines = {
        QStringLiteral("1. Einleitung"),
        QStringLiteral(""),
        QStringLiteral("Quillon ist ein Werkzeug, mit dem Sie Wegpunkte, Routen und Tracks zwischen Ihrem PC und einem "
                       "GARMIN GPS-Empfänger austauschen."),
        QStringLiteral(""),
        QStringLiteral(
            "Bitte lesen Sie diesen Text vollständig durch, bevor Sie das Programm zum ersten Mal benutzen. Er erklärt "
            "in wenigen Schritten, wie Empfänger und PC verbunden werden und was bei der Übertragung geschieht."),
        QStringLiteral(""),
        QStringLiteral("Welche Empfänger sich eignen, erfahren Sie auf den Internetseiten des Geräteherstellers "
                       "GARMIN. Aktualisierungen von Quillon und Antworten auf häufig gestellte Fragen finden Sie auf "
                       "unserer Internetseite:"),
        QStringLiteral("    https://www.example.com/quillon/"),
        QStringLiteral("Die Schaltfläche \"Update/Routenplanung\" öffnet diese Seite in Ihrem Browser."),
        QStringLiteral(""),
        QStringLiteral(""),
        QStringLiteral("2. Bedienung"),
        QStringLiteral(""),
        QStringLiteral("Wählen Sie unter \"Anschluss\" die serielle Schnittstelle, an der Ihr Empfänger "
                       "angeschlossen ist: COM1 bis COM8 oder eine der Schnittstellen, die Quillon gefunden hat, etwa "
                       "einen USB-Seriell-Adapter. Solange \"Keiner\" gewählt ist oder die Schnittstelle nicht "
                       "geöffnet werden kann, bleiben die beiden Übertragungsknöpfe gesperrt."),
        QStringLiteral(""),
        QStringLiteral("Verbinden Sie den Empfänger mit einem passenden Datenkabel mit dem PC. Stellen Sie im Menü des "
                       "Empfängers die Schnittstelle auf \"GARMIN\" und das Kartendatum auf \"WGS84\"; Quillon rechnet "
                       "keine Kartendaten um."),
        QStringLiteral(""),
        QStringLiteral("Upload:"),
        QStringLiteral("Nach einem Klick auf \"Daten auf GPS überspielen\" wählen Sie eine Overlay-Datei (im "
                       "ASCII-Format gespeichert) oder eine GPX-Datei aus. Alle Elemente dieser Datei, die der "
                       "Empfänger aufnehmen kann, werden anschließend übertragen."),
        QStringLiteral("Aus einer Overlay-Datei:"),
        QStringLiteral(
            "- Dreiecke, Kreise und Rechtecke werden zu Wegpunkten mit den Namen WP0000, WP0001 und so weiter."),
        QStringLiteral("- Linienzüge werden zu Routen; ihre Routenpunkte heißen RP0000, RP0001 und so weiter. Ist "
                       "\"Linienzüge als Tracks senden\" angekreuzt, werden sie zu Tracks, denen der Empfänger auf "
                       "der Karte folgt; Quillon merkt sich die Wahl."),
        QStringLiteral("- Flächen und alle anderen Elemente werden übergangen."),
        QStringLiteral("Aus einer GPX-Datei:"),
        QStringLiteral("- Wegpunkte und Routen behalten ihre Namen, soweit der Empfänger sie fassen kann. Zu lange "
                       "Namen werden gekürzt, und zwar so, dass keine zwei Namen gleich werden; welche Namen sich "
                       "geändert haben, sagt Quillon am Ende."),
        QStringLiteral("- Tracks bleiben Tracks, Routen bleiben Routen."),
        QStringLiteral("Empfänger ohne Tracks erhalten keine; Quillon sagt es dann."),
        QStringLiteral("Legen Sie alle Elemente, die auf den Empfänger sollen, in einer einzigen Overlay-Datei an. Ein "
                       "zweiter Upload vergibt wieder dieselben Namen: er überschreibt die Wegpunkte des ersten und "
                       "kann dessen Routen unbrauchbar machen."),
        QStringLiteral(""),
        QStringLiteral("Download:"),
        QStringLiteral(
            "Nach einem Klick auf \"Daten von GPS herunterladen\" geben Sie nur den Namen einer Overlay- oder "
            "GPX-Datei an. Alle Wegpunkte, Routen und Tracks des Empfängers werden in dieser einen Datei gespeichert. "
            "In einem Overlay erscheinen Routen und Tracks als Linienzüge, Wegpunkte als rote Punkte. Kommt "
            "nichts an, bleibt eine vorhandene Datei unverändert."),
        QStringLiteral(""),
        QStringLiteral("\"Abbrechen\" beendet die ganze Übertragung. Was bis dahin empfangen wurde, steht in der "
                       "Datei; am Ende sagt Quillon, was gespeichert oder gesendet wurde."),
        QStringLiteral(""),
        QStringLiteral("Nach einer Übertragung, ob Upload oder Download, beendet sich Quillon von selbst."),
        QStringLiteral(""),
        QStringLiteral(
            "Noch mehr Freude an Ihren Daten haben Sie mit unserem Kartenprogramm Kartex: es zeigt Ihre Position in "
            "Echtzeit auf der Karte, und seine Overlays tauschen Sie mit Quillon direkt mit dem Empfänger aus."),
        QStringLiteral(""),
        QStringLiteral(""),
        QStringLiteral("3. Hilfe"),
        QStringLiteral(""),
        QStringLiteral("Systemvoraussetzungen: Linux oder Windows mit Qt 6; dazu eine freie serielle Schnittstelle "
                       "oder ein USB-Seriell-Adapter."),
        QStringLiteral(""),
        QStringLiteral("Wenn keine Verbindung zustande kommt, prüfen Sie zuerst das Kabel und die Einstellungen des "
                       "Empfängers (Schnittstelle GARMIN, Kartendatum WGS84) und die gewählte Schnittstelle."),
        QStringLiteral(""),
        QStringLiteral("Ein USB-Seriell-Adapter erscheint unter Linux meist als /dev/ttyUSB0. Tragen Sie ihn in der "
                       "Einstellungsdatei ~/.config/Meridane/Quillon.conf im Abschnitt [Ports] ein, zum Beispiel als "
                       "COM3=/dev/ttyUSB0, und wählen Sie dann COM3. Ohne Eintrag steht COM1 für /dev/ttyS0, COM2 für "
                       "/dev/ttyS1 und so weiter."),
        QStringLiteral(""),
        QStringLiteral("Schneller geht es mit einer höheren Übertragungsrate: tragen Sie in der Einstellungsdatei im "
                       "Abschnitt [COM] zum Beispiel Baud=115200 ein. Quillon stellt den Empfänger für die Übertragung "
                       "um und danach wieder auf 9600 Baud."),
        QStringLiteral(""),
        QStringLiteral("Übertragen werden können nur die Elemente, die unter \"Upload:\" genannt sind. Overlay-Dateien "
                       "müssen im ASCII-Format gespeichert sein; außer ihnen liest Quillon nur GPX-Dateien."),
        QStringLiteral(""),
        QStringLiteral("Verwenden Sie bitte immer die aktuelle Version von Quillon: nur sie kennt auch die neuesten "
                       "Empfänger. Sie erhalten sie auf unserer Internetseite https://www.example.com/quillon/. Dort "
                       "finden Sie auch Hilfe bei Problemen; Fragen beantworten wir unter support@example.com."),
        QStringLiteral(""),
        QStringLiteral(""),
        QStringLiteral("4. Lizenzbestimmungen"),
        QStringLiteral(""),
        QStringLiteral("4.1 Nutzung: Sie dürfen Quillon ohne Gebühr auf beliebig vielen Rechnern für private und "
                       "geschäftliche Zwecke verwenden."),
        QStringLiteral(""),
        QStringLiteral("4.2 Weitergabe: Sie dürfen Quillon unverändert und vollständig, mit diesem Text, an andere "
                       "weitergeben. Ein Entgelt dafür dürfen Sie nicht verlangen, abgesehen vom Ersatz Ihrer Kosten "
                       "für Datenträger und Versand."),
        QStringLiteral(""),
        QStringLiteral("4.3 Veränderungen: Das Programm darf nicht verändert, zerlegt oder in Teilen in andere "
                       "Programme übernommen werden."),
        QStringLiteral(""),
        QStringLiteral("4.4 Gewährleistung: Quillon wird so überlassen, wie es ist. Für die Richtigkeit der "
                       "übertragenen Daten und für Schäden an Daten oder Geräten, die aus der Benutzung entstehen, "
                       "wird keine Haftung übernommen, soweit das Gesetz dies zulässt. Sichern Sie wichtige Daten "
                       "Ihres Empfängers, bevor Sie Daten auf ihn übertragen."),
        QStringLiteral(""),
        QStringLiteral("4.5 Schlussbestimmungen: Mit der Benutzung von Quillon erkennen Sie diese Bestimmungen an. "
                       "Sollte eine von ihnen unwirksam sein, bleiben die übrigen davon unberührt."),
        QStringLiteral(""),
        QStringLiteral("Meridane, https://www.example.com/"),
    };
    // The newline goes between entries and not after the last one, so the box shows no empty line
    // at the end. One empty entry leaves two newlines in a row, which is one blank line: "1.
    // Einleitung", an empty entry and the next paragraph. The two empty entries before "2.
    // Bedienung" leave three newlines, so two blank lines set the chapters apart; the chapters
    // after it follow the same pattern. Each call joins the list into a new string, so a caller
    // may change its copy without touching the list.
    return lines.join(QLatin1Char('\n'));
}
