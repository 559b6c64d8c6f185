<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DesktopOperation</name>
    <message>
        <source>Baud rate %1</source>
        <translation>Baudrate %1</translation>
    </message>
    <message>
        <source>Waypoints</source>
        <translation>Wegpunkte</translation>
    </message>
    <message>
        <source>Route %1</source>
        <translation>Route %1</translation>
    </message>
    <message>
        <source>Routes</source>
        <translation>Routen</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Tracks</translation>
    </message>
    <message>
        <source>TRACK</source>
        <translation>TRACK</translation>
    </message>
    <message>
        <source>Garmin initialisation timeout
Please set your GPS to the GARMIN protocol and click OK</source>
        <translation>Garmin Initialisierung Timeout
Bitte stellen Sie Ihr GPS auf GARMIN Protokoll und klicken OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>DownloadNotice</name>
    <message>
        <source>Waypoints</source>
        <translation>Wegpunkte</translation>
    </message>
    <message>
        <source>Routes</source>
        <translation>Routen</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Tracks</translation>
    </message>
    <message>
        <source>1 file of the unit could not be read; its content is missing from %1:</source>
        <translation>1 Datei des Geräts konnte nicht gelesen werden; ihr Inhalt fehlt in %1:</translation>
    </message>
    <message>
        <source>%1 files of the unit could not be read; their content is missing from %2:</source>
        <translation>%1 Dateien des Geräts konnten nicht gelesen werden; ihr Inhalt fehlt in %2:</translation>
    </message>
    <message>
        <source>1 record could not be read and is missing from %1:</source>
        <translation>1 Datensatz konnte nicht gelesen werden und fehlt in %1:</translation>
    </message>
    <message>
        <source>%1 records could not be read and are missing from %2:</source>
        <translation>%1 Datensätze konnten nicht gelesen werden und fehlen in %2:</translation>
    </message>
    <message>
        <source>%1, record %2: %3</source>
        <translation>%1, Datensatz %2: %3</translation>
    </message>
    <message>
        <source>%1: 1 announced record did not arrive.</source>
        <translation>1 angekündigter Datensatz der %1 kam nicht an.</translation>
    </message>
    <message>
        <source>%2: %1 announced records did not arrive.</source>
        <translation>%1 angekündigte Datensätze der %2 kamen nicht an.</translation>
    </message>
    <message>
        <source>Saved in %1: %2.</source>
        <translation>In %1 gespeichert: %2.</translation>
    </message>
    <message>
        <source> The file holds only what arrived until then.</source>
        <translation> Die Datei enthält nur, was bis dahin ankam.</translation>
    </message>
    <message>
        <source>1 waypoint</source>
        <translation>1 Wegpunkt</translation>
    </message>
    <message>
        <source>%1 waypoints</source>
        <translation>%1 Wegpunkte</translation>
    </message>
    <message>
        <source>1 route</source>
        <translation>1 Route</translation>
    </message>
    <message>
        <source>%1 routes</source>
        <translation>%1 Routen</translation>
    </message>
    <message>
        <source>1 track</source>
        <translation>1 Track</translation>
    </message>
    <message>
        <source>%1 tracks</source>
        <translation>%1 Tracks</translation>
    </message>
    <message>
        <source>%1, %2 and %3</source>
        <translation>%1, %2 und %3</translation>
    </message>
    <message>
        <source>No data was received from the GPS. </source>
        <translation>Vom GPS wurden keine Daten empfangen. </translation>
    </message>
    <message>
        <source>%1 stays unchanged.</source>
        <translation>%1 bleibt unverändert.</translation>
    </message>
    <message>
        <source>%1 was not created.</source>
        <translation>%1 wurde nicht angelegt.</translation>
    </message>
</context>
<context>
    <name>HelpText</name>
    <message>
        <source>1. Introduction</source>
        <translation>1. Einleitung</translation>
    </message>
    <message>
        <source>Quillon is a tool that moves waypoints, routes and tracks between your PC and a GARMIN GPS receiver.</source>
        <translation>Quillon ist ein Werkzeug, mit dem Sie Wegpunkte, Routen und Tracks zwischen Ihrem PC und einem GARMIN GPS-Empfänger austauschen.</translation>
    </message>
    <message>
        <source>Please read this text in full before you use the program for the first time. In a few steps it explains how the receiver and the PC are connected and what happens during a transfer.</source>
        <translation>Bitte lesen Sie diesen Text vollständig durch, bevor Sie das Programm zum ersten Mal benutzen. Er erklärt in wenigen Schritten, wie Empfänger und PC verbunden werden und was bei der Übertragung geschieht.</translation>
    </message>
    <message>
        <source>Which receivers are suitable is shown on the web pages of the maker of the units, GARMIN. Updates of Quillon and answers to frequently asked questions are on our web site:</source>
        <translation>Welche Empfänger sich eignen, erfahren Sie auf den Internetseiten des Geräteherstellers GARMIN. Aktualisierungen von Quillon und Antworten auf häufig gestellte Fragen finden Sie auf unserer Internetseite:</translation>
    </message>
    <message>
        <source>The button &quot;Update/Route planning&quot; opens this page in your browser.</source>
        <translation>Die Schaltfläche &quot;Update/Routenplanung&quot; öffnet diese Seite in Ihrem Browser.</translation>
    </message>
    <message>
        <source>2. Operation</source>
        <translation>2. Bedienung</translation>
    </message>
    <message>
        <source>Under &quot;Port&quot; choose the serial port your receiver is connected to: COM1 to COM8 or one of the ports Quillon has found, such as a USB-serial adapter. While &quot;None&quot; is chosen or the port cannot be opened, the two transfer buttons stay disabled.</source>
        <translation>Wählen Sie unter &quot;Anschluss&quot; die serielle Schnittstelle, an der Ihr Empfänger angeschlossen ist: COM1 bis COM8 oder eine der Schnittstellen, die Quillon gefunden hat, etwa einen USB-Seriell-Adapter. Solange &quot;Keiner&quot; gewählt ist oder die Schnittstelle nicht geöffnet werden kann, bleiben die beiden Übertragungsknöpfe gesperrt.</translation>
    </message>
    <message>
        <source>Connect the receiver to the PC with a suitable data cable. In the receiver&apos;s menu set the interface to &quot;GARMIN&quot; and the map datum to &quot;WGS84&quot;; Quillon does not convert map data.</source>
        <translation>Verbinden Sie den Empfänger mit einem passenden Datenkabel mit dem PC. Stellen Sie im Menü des Empfängers die Schnittstelle auf &quot;GARMIN&quot; und das Kartendatum auf &quot;WGS84&quot;; Quillon rechnet keine Kartendaten um.</translation>
    </message>
    <message>
        <source>Upload:</source>
        <translation>Upload:</translation>
    </message>
    <message>
        <source>After a click on &quot;Upload data to GPS&quot; choose an overlay file (saved in ASCII format) or a GPX file. All elements of this file that the receiver can take are then transferred.</source>
        <translation>Nach einem Klick auf &quot;Daten auf GPS überspielen&quot; wählen Sie eine Overlay-Datei (im ASCII-Format gespeichert) oder eine GPX-Datei aus. Alle Elemente dieser Datei, die der Empfänger aufnehmen kann, werden anschließend übertragen.</translation>
    </message>
    <message>
        <source>From an overlay file:</source>
        <translation>Aus einer Overlay-Datei:</translation>
    </message>
    <message>
        <source>- Triangles, circles and rectangles become waypoints named WP0000, WP0001 and so on.</source>
        <translation>- Dreiecke, Kreise und Rechtecke werden zu Wegpunkten mit den Namen WP0000, WP0001 und so weiter.</translation>
    </message>
    <message>
        <source>- Polylines become routes; their route points are named RP0000, RP0001 and so on. When &quot;Send polylines as tracks&quot; is ticked, they become tracks that the receiver follows on the map; Quillon remembers the choice.</source>
        <translation>- Linienzüge werden zu Routen; ihre Routenpunkte heißen RP0000, RP0001 und so weiter. Ist &quot;Linienzüge als Tracks senden&quot; angekreuzt, werden sie zu Tracks, denen der Empfänger auf der Karte folgt; Quillon merkt sich die Wahl.</translation>
    </message>
    <message>
        <source>- Areas and all other elements are passed over.</source>
        <translation>- Flächen und alle anderen Elemente werden übergangen.</translation>
    </message>
    <message>
        <source>From a GPX file:</source>
        <translation>Aus einer GPX-Datei:</translation>
    </message>
    <message>
        <source>- Waypoints and routes keep their names as far as the receiver can hold them. Names that are too long are shortened so that no two names become the same; Quillon says at the end which names have changed.</source>
        <translation>- Wegpunkte und Routen behalten ihre Namen, soweit der Empfänger sie fassen kann. Zu lange Namen werden gekürzt, und zwar so, dass keine zwei Namen gleich werden; welche Namen sich geändert haben, sagt Quillon am Ende.</translation>
    </message>
    <message>
        <source>- Tracks stay tracks, routes stay routes.</source>
        <translation>- Tracks bleiben Tracks, Routen bleiben Routen.</translation>
    </message>
    <message>
        <source>Receivers without tracks get none; Quillon then says so.</source>
        <translation>Empfänger ohne Tracks erhalten keine; Quillon sagt es dann.</translation>
    </message>
    <message>
        <source>Put all elements that are to go to the receiver into one single overlay file. A second upload gives out the same names again: it overwrites the waypoints of the first and can make its routes useless.</source>
        <translation>Legen Sie alle Elemente, die auf den Empfänger sollen, in einer einzigen Overlay-Datei an. Ein zweiter Upload vergibt wieder dieselben Namen: er überschreibt die Wegpunkte des ersten und kann dessen Routen unbrauchbar machen.</translation>
    </message>
    <message>
        <source>Download:</source>
        <translation>Download:</translation>
    </message>
    <message>
        <source>After a click on &quot;Download data from GPS&quot; you only give the name of an overlay or GPX file. All waypoints, routes and tracks of the receiver are saved in this one file. In an overlay, routes and tracks appear as polylines, waypoints as red dots. If nothing arrives, an existing file stays unchanged.</source>
        <translation>Nach einem Klick auf &quot;Daten von GPS herunterladen&quot; geben Sie nur den Namen einer Overlay- oder GPX-Datei an. Alle Wegpunkte, Routen und Tracks des Empfängers werden in dieser einen Datei gespeichert. In einem Overlay erscheinen Routen und Tracks als Linienzüge, Wegpunkte als rote Punkte. Kommt nichts an, bleibt eine vorhandene Datei unverändert.</translation>
    </message>
    <message>
        <source>&quot;Cancel&quot; ends the whole transfer. What was received until then is in the file; at the end Quillon says what was saved or sent.</source>
        <translation>&quot;Abbrechen&quot; beendet die ganze Übertragung. Was bis dahin empfangen wurde, steht in der Datei; am Ende sagt Quillon, was gespeichert oder gesendet wurde.</translation>
    </message>
    <message>
        <source>After a transfer, upload or download, Quillon closes by itself.</source>
        <translation>Nach einer Übertragung, ob Upload oder Download, beendet sich Quillon von selbst.</translation>
    </message>
    <message>
        <source>You get even more out of your data with our map program Kartex: it shows your position on the map in real time, and Quillon exchanges its overlays directly with the receiver.</source>
        <translation>Noch mehr Freude an Ihren Daten haben Sie mit unserem Kartenprogramm Kartex: es zeigt Ihre Position in Echtzeit auf der Karte, und seine Overlays tauschen Sie mit Quillon direkt mit dem Empfänger aus.</translation>
    </message>
    <message>
        <source>3. Help</source>
        <translation>3. Hilfe</translation>
    </message>
    <message>
        <source>System requirements: Linux or Windows with Qt 6; in addition a free serial port or a USB-serial adapter.</source>
        <translation>Systemvoraussetzungen: Linux oder Windows mit Qt 6; dazu eine freie serielle Schnittstelle oder ein USB-Seriell-Adapter.</translation>
    </message>
    <message>
        <source>If no connection comes about, first check the cable, the receiver&apos;s settings (interface GARMIN, map datum WGS84) and the chosen port.</source>
        <translation>Wenn keine Verbindung zustande kommt, prüfen Sie zuerst das Kabel und die Einstellungen des Empfängers (Schnittstelle GARMIN, Kartendatum WGS84) und die gewählte Schnittstelle.</translation>
    </message>
    <message>
        <source>On Linux a USB-serial adapter usually appears as /dev/ttyUSB0. Enter it in the settings file ~/.config/Meridane/Quillon.conf in the section [Ports], for example as COM3=/dev/ttyUSB0, and then choose COM3. Without an entry, COM1 stands for /dev/ttyS0, COM2 for /dev/ttyS1 and so on.</source>
        <translation>Ein USB-Seriell-Adapter erscheint unter Linux meist als /dev/ttyUSB0. Tragen Sie ihn in der Einstellungsdatei ~/.config/Meridane/Quillon.conf im Abschnitt [Ports] ein, zum Beispiel als COM3=/dev/ttyUSB0, und wählen Sie dann COM3. Ohne Eintrag steht COM1 für /dev/ttyS0, COM2 für /dev/ttyS1 und so weiter.</translation>
    </message>
    <message>
        <source>A higher line rate is faster: enter, for example, Baud=115200 in the section [COM] of the settings file. Quillon switches the receiver over for the transfer and back to 9600 baud afterwards.</source>
        <translation>Schneller geht es mit einer höheren Übertragungsrate: tragen Sie in der Einstellungsdatei im Abschnitt [COM] zum Beispiel Baud=115200 ein. Quillon stellt den Empfänger für die Übertragung um und danach wieder auf 9600 Baud.</translation>
    </message>
    <message>
        <source>Only the elements named under &quot;Upload:&quot; can be transferred. Overlay files must be saved in ASCII format; besides them Quillon reads only GPX files.</source>
        <translation>Übertragen werden können nur die Elemente, die unter &quot;Upload:&quot; genannt sind. Overlay-Dateien müssen im ASCII-Format gespeichert sein; außer ihnen liest Quillon nur GPX-Dateien.</translation>
    </message>
    <message>
        <source>Please always use the current version of Quillon: only it knows the newest receivers too. You get it on our web site https://www.example.com/quillon/. There you also find help with problems; we answer questions at support@example.com.</source>
        <translation>Verwenden Sie bitte immer die aktuelle Version von Quillon: nur sie kennt auch die neuesten Empfänger. Sie erhalten sie auf unserer Internetseite https://www.example.com/quillon/. Dort finden Sie auch Hilfe bei Problemen; Fragen beantworten wir unter support@example.com.</translation>
    </message>
    <message>
        <source>4. Licence terms</source>
        <translation>4. Lizenzbestimmungen</translation>
    </message>
    <message>
        <source>4.1 Use: You may use Quillon free of charge on any number of computers for private and business purposes.</source>
        <translation>4.1 Nutzung: Sie dürfen Quillon ohne Gebühr auf beliebig vielen Rechnern für private und geschäftliche Zwecke verwenden.</translation>
    </message>
    <message>
        <source>4.2 Passing on: You may pass Quillon on to others unchanged and complete, with this text. You may not ask a fee for it, apart from the refund of your costs for media and shipping.</source>
        <translation>4.2 Weitergabe: Sie dürfen Quillon unverändert und vollständig, mit diesem Text, an andere weitergeben. Ein Entgelt dafür dürfen Sie nicht verlangen, abgesehen vom Ersatz Ihrer Kosten für Datenträger und Versand.</translation>
    </message>
    <message>
        <source>4.3 Changes: The program may not be changed, taken apart or taken over in parts into other programs.</source>
        <translation>4.3 Veränderungen: Das Programm darf nicht verändert, zerlegt oder in Teilen in andere Programme übernommen werden.</translation>
    </message>
    <message>
        <source>4.4 Warranty: Quillon is provided as it is. No liability is accepted for the correctness of the transferred data or for damage to data or units arising from its use, as far as the law allows. Back up important data of your receiver before you transfer data to it.</source>
        <translation>4.4 Gewährleistung: Quillon wird so überlassen, wie es ist. Für die Richtigkeit der übertragenen Daten und für Schäden an Daten oder Geräten, die aus der Benutzung entstehen, wird keine Haftung übernommen, soweit das Gesetz dies zulässt. Sichern Sie wichtige Daten Ihres Empfängers, bevor Sie Daten auf ihn übertragen.</translation>
    </message>
    <message>
        <source>4.5 Final provisions: By using Quillon you accept these terms. Should one of them be invalid, the others remain unaffected.</source>
        <translation>4.5 Schlussbestimmungen: Mit der Benutzung von Quillon erkennen Sie diese Bestimmungen an. Sollte eine von ihnen unwirksam sein, bleiben die übrigen davon unberührt.</translation>
    </message>
    <message>
        <source>When &quot;Verify transfers&quot; is ticked, Quillon reads the receiver again: a download twice, and kept is what two reads agree on; after an upload the waypoints and routes are read back, and whatever differs is sent once more. This takes about twice as long and finds damage on a poor line that nothing else notices. Quillon remembers the choice.</source>
        <translation>Ist &quot;Übertragungen prüfen&quot; angekreuzt, liest Quillon den Empfänger ein zweites Mal: einen Download zweimal, und behalten wird, worin zwei Lesevorgänge übereinstimmen; nach einem Upload werden die Wegpunkte und Routen zurückgelesen, und was abweicht, wird noch einmal gesendet. Das dauert etwa doppelt so lange und findet Schäden einer schlechten Leitung, die sonst niemand bemerkt. Quillon merkt sich die Wahl.</translation>
    </message>
</context>
<context>
    <name>ListedLines</name>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
</context>
<context>
    <name>MissingCoordinates</name>
    <message>
        <source>Symbol %1 has no XKoord or YKoord</source>
        <translation>Symbol %1 hat kein XKoord oder YKoord</translation>
    </message>
    <message>
        <source>and</source>
        <translation>und</translation>
    </message>
    <message>
        <source>more</source>
        <translation>weitere</translation>
    </message>
    <message>
        <source>Symbol %1: point %2 of Punkte=%3 is missing</source>
        <translation>Symbol %1: Punkt %2 von Punkte=%3 fehlt</translation>
    </message>
    <message>
        <source>Symbol %1: points %2 of Punkte=%3 are missing</source>
        <translation>Symbol %1: Punkte %2 von Punkte=%3 fehlen</translation>
    </message>
    <message>
        <source>%1 lacks coordinates; -999 would be sent in their place:</source>
        <translation>In %1 fehlen Koordinaten; an ihrer Stelle würde -999 gesendet:</translation>
    </message>
    <message>
        <source>

Send anyway?</source>
        <translation>

Trotzdem senden?</translation>
    </message>
</context>
<context>
    <name>PortDevices</name>
    <message>
        <source>Bus %1, address %2</source>
        <translation>Bus %1, Adresse %2</translation>
    </message>
</context>
<context>
    <name>Quillon</name>
    <message>
        <source>Cannot open &apos;%1&apos;: %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot create &apos;%1&apos;: %2</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos;: %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2</source>
        <translation>In die Datei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot replace &apos;%1&apos;: %2</source>
        <translation>Die Datei „%1“ kann nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is too large (more than %2)</source>
        <translation>Die Datei „%1“ ist zu groß (mehr als %2)</translation>
    </message>
    <message>
        <source>Error in &apos;%1&apos;: %2</source>
        <translation>Fehler in der Datei „%1“: %2</translation>
    </message>
    <message>
        <source>Error in &apos;%1&apos;, line %3: %2</source>
        <translation>Fehler in der Datei „%1“, Zeile %3: %2</translation>
    </message>
    <message>
        <source>%1 holds no Garmin/GarminDevice.xml: mount the unit&apos;s drive first</source>
        <translation>%1 enthält keine Garmin/GarminDevice.xml: binden Sie das Laufwerk des Geräts zuerst ein</translation>
    </message>
    <message>
        <source>not a Garmin device description: the first element is &lt;%1&gt;</source>
        <translation>keine Garmin-Gerätebeschreibung: das erste Element ist &lt;%1&gt;</translation>
    </message>
    <message>
        <source>no folder of GPX files is declared</source>
        <translation>sie nennt keinen Ordner für GPX-Dateien</translation>
    </message>
    <message>
        <source>the path &quot;%1&quot; leads out of the unit&apos;s drive</source>
        <translation>der Pfad „%1“ führt aus dem Laufwerk des Geräts hinaus</translation>
    </message>
    <message>
        <source>%1 lies outside the unit&apos;s drive</source>
        <translation>%1 liegt außerhalb des Laufwerks des Geräts</translation>
    </message>
    <message>
        <source>The unit at %1 is gone: %2</source>
        <translation>Das Gerät unter %1 ist nicht mehr da: %2</translation>
    </message>
    <message>
        <source>the unit declares no folder of GPX files it reads</source>
        <translation>das Gerät nennt keinen Ordner, aus dem es GPX-Dateien liest</translation>
    </message>
    <message>
        <source>the folder %1 is not on the unit</source>
        <translation>der Ordner %1 fehlt auf dem Gerät</translation>
    </message>
    <message>
        <source>more than %1 points in one file</source>
        <translation>mehr als %1 Punkte in einer Datei</translation>
    </message>
    <message>
        <source>the unit&apos;s drive is full</source>
        <translation>das Laufwerk des Geräts ist voll</translation>
    </message>
    <message>
        <source>the unit&apos;s drive is read-only</source>
        <translation>das Laufwerk des Geräts ist schreibgeschützt</translation>
    </message>
    <message>
        <source>Writing %1</source>
        <translation>%1 wird geschrieben</translation>
    </message>
    <message>
        <source>Reading the waypoints of %1 GPX files</source>
        <translation>Wegpunkte aus %1 GPX-Dateien werden gelesen</translation>
    </message>
    <message>
        <source>Reading the routes of %1 GPX files</source>
        <translation>Routen aus %1 GPX-Dateien werden gelesen</translation>
    </message>
    <message>
        <source>Reading the tracks of %1 GPX files</source>
        <translation>Tracks aus %1 GPX-Dateien werden gelesen</translation>
    </message>
    <message>
        <source>file %1 of %2: %3</source>
        <translation>Datei %1 von %2: %3</translation>
    </message>
    <message>
        <source>Wrote %1; the unit shows it once it is unplugged</source>
        <translation>%1 ist geschrieben; das Gerät zeigt die Datei, sobald es abgezogen ist</translation>
    </message>
    <message>
        <source>The USB receiver does not answer Start Session; switch it off and on again, then try once more</source>
        <translation>Der USB-Empfänger antwortet nicht auf den Beginn der Sitzung; schalten Sie ihn aus und wieder ein und versuchen Sie es noch einmal</translation>
    </message>
    <message>
        <source>not GPX: the first element is &lt;%1&gt;, not &lt;gpx&gt;</source>
        <translation>keine GPX-Datei: das erste Element ist &lt;%1&gt;, nicht &lt;gpx&gt;</translation>
    </message>
    <message>
        <source>neither an overlay file (it has no [Overlay] section) nor GPX</source>
        <translation>weder eine Overlay-Datei (ihr fehlt der Abschnitt [Overlay]) noch GPX</translation>
    </message>
    <message>
        <source>more than %1 MB without the end of an element or text</source>
        <translation>mehr als %1 MB ohne Ende eines Elements oder Texts</translation>
    </message>
    <message>
        <source>a text of more than %1 characters</source>
        <translation>ein Text mit mehr als %1 Zeichen</translation>
    </message>
    <message>
        <source>&lt;%1&gt; without %2</source>
        <translation>&lt;%1&gt; ohne %2</translation>
    </message>
    <message>
        <source>%1=&quot;%2&quot; in &lt;%3&gt; is not a number</source>
        <translation>%1=&quot;%2&quot; in &lt;%3&gt; ist keine Zahl</translation>
    </message>
    <message>
        <source>%1=&quot;%2&quot; in &lt;%3&gt; is not between -%4 and %4</source>
        <translation>%1=&quot;%2&quot; in &lt;%3&gt; liegt nicht zwischen -%4 und %4</translation>
    </message>
    <message>
        <source>&lt;ele&gt;%1&lt;/ele&gt; is not a number</source>
        <translation>&lt;ele&gt;%1&lt;/ele&gt; ist keine Zahl</translation>
    </message>
    <message>
        <source>&lt;time&gt;%1&lt;/time&gt; is not an ISO 8601 time</source>
        <translation>&lt;time&gt;%1&lt;/time&gt; ist keine Zeit nach ISO 8601</translation>
    </message>
    <message>
        <source>a route of more than %1 points</source>
        <translation>eine Route mit mehr als %1 Punkten</translation>
    </message>
    <message>
        <source>a track of more than %1 points</source>
        <translation>ein Track mit mehr als %1 Punkten</translation>
    </message>
    <message>
        <source>more than %1 waypoints</source>
        <translation>mehr als %1 Wegpunkte</translation>
    </message>
    <message>
        <source>more than %1 routes</source>
        <translation>mehr als %1 Routen</translation>
    </message>
    <message>
        <source>more than %1 route points</source>
        <translation>mehr als %1 Routenpunkte</translation>
    </message>
    <message>
        <source>the position %1, %2 is outside GPX&apos;s latitudes -90..90 and longitudes -180..180</source>
        <translation>die Position %1, %2 liegt außerhalb der Breiten -90..90 und Längen -180..180 von GPX</translation>
    </message>
    <message>
        <source>No serial port chosen</source>
        <translation>Kein Anschluss gewählt</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>in use by another program</source>
        <translation>wird von einem anderen Programm benutzt</translation>
    </message>
    <message>
        <source>no permission; join the group dialout (sudo usermod -aG dialout $USER) and log in again</source>
        <translation>keine Berechtigung; treten Sie der Gruppe dialout bei (sudo usermod -aG dialout $USER) und melden Sie sich neu an</translation>
    </message>
    <message>
        <source>not present</source>
        <translation>nicht vorhanden</translation>
    </message>
    <message>
        <source>Cannot set %2 baud on %1: %3</source>
        <translation>%1 lässt sich nicht auf %2 Baud stellen: %3</translation>
    </message>
    <message>
        <source>Lost %1: %2</source>
        <translation>Die Verbindung zu %1 ist verloren: %2</translation>
    </message>
    <message>
        <source>%1 is not open</source>
        <translation>%1 ist nicht geöffnet</translation>
    </message>
    <message>
        <source>Cannot write to %1: %2</source>
        <translation>Auf %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot use USB: %1</source>
        <translation>USB ist nicht nutzbar: %1</translation>
    </message>
    <message>
        <source>no Garmin USB receiver is connected</source>
        <translation>kein Garmin-USB-Empfänger angeschlossen</translation>
    </message>
    <message>
        <source>there is no such Garmin USB receiver (%1 connected; usb: or usb:0 is the first)</source>
        <translation>diesen Garmin-USB-Empfänger gibt es nicht (%1 angeschlossen; usb: oder usb:0 ist der erste)</translation>
    </message>
    <message>
        <source>no permission; install Quillon&apos;s udev rule 70-quillon-garmin.rules into /etc/udev/rules.d (cmake --install puts it into lib/udev/rules.d), run sudo udevadm control --reload-rules, then plug the receiver in again</source>
        <translation>keine Berechtigung; legen Sie Quillons udev-Regel 70-quillon-garmin.rules nach /etc/udev/rules.d (cmake --install legt sie unter lib/udev/rules.d ab), rufen Sie sudo udevadm control --reload-rules auf und stecken Sie den Empfänger neu ein</translation>
    </message>
    <message>
        <source>the kernel&apos;s %1 driver holds it and offers it as the serial port %2, where Quillon works too; to use it on USB instead, unload the driver (sudo modprobe -r %1) and keep it away (echo &apos;blacklist %1&apos; | sudo tee /etc/modprobe.d/quillon-garmin.conf)</source>
        <translation>der Treiber %1 des Kernels hält ihn und bietet ihn als serielle Schnittstelle %2 an, an der Quillon ebenfalls arbeitet; um ihn über USB zu nutzen, entladen Sie den Treiber (sudo modprobe -r %1) und halten Sie ihn fern (echo &apos;blacklist %1&apos; | sudo tee /etc/modprobe.d/quillon-garmin.conf)</translation>
    </message>
    <message>
        <source>the kernel&apos;s %1 driver holds it; to use it on USB, unload the driver (sudo modprobe -r %1) and keep it away (echo &apos;blacklist %1&apos; | sudo tee /etc/modprobe.d/quillon-garmin.conf)</source>
        <translation>der Treiber %1 des Kernels hält ihn; um ihn über USB zu nutzen, entladen Sie den Treiber (sudo modprobe -r %1) und halten Sie ihn fern (echo &apos;blacklist %1&apos; | sudo tee /etc/modprobe.d/quillon-garmin.conf)</translation>
    </message>
    <message>
        <source>not a Garmin receiver: its interrupt and bulk endpoints are missing</source>
        <translation>kein Garmin-Empfänger: ihm fehlen die Interrupt- und Bulk-Endpunkte</translation>
    </message>
    <message>
        <source>the receiver was unplugged</source>
        <translation>der Empfänger wurde abgezogen</translation>
    </message>
    <message>
        <source>--baud is ignored on USB: a USB receiver has no line rate</source>
        <translation>--baud gilt nicht für USB: ein USB-Empfänger hat keine Übertragungsrate</translation>
    </message>
    <message>
        <source>The receiver left the same packet unanswered 8 times in a row</source>
        <translation>Der Empfänger hat dasselbe Paket 8-mal hintereinander nicht beantwortet</translation>
    </message>
</context>
<context>
    <name>RenamedNotice</name>
    <message>
        <source>These names did not fit into the GPS or would have been the same there; it got them like this:</source>
        <translation>Diese Namen passten nicht in das GPS oder wären dort gleich gewesen; es hat sie so erhalten:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; as %2</source>
        <translation>„%1“ als %2</translation>
    </message>
</context>
<context>
    <name>SlotGuard</name>
    <message>
        <source>Not enough memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>StartupArguments</name>
    <message>
        <source>Usage: quillon [--help] [--version] [--lang de|en]
Moves waypoints, routes and tracks between the PC and a Garmin GPS receiver on a serial
port and keeps them in ASCII overlay files (*.ovl) or GPX files. The program needs a
graphical display; without one, quillon-cli does the work.
  --help      this help
  --version   the version
  --lang L    the language, de or en; without --lang English where the system speaks
              English, German otherwise
</source>
        <translation>Aufruf: quillon [--help] [--version] [--lang de|en]
Überträgt Wegpunkte, Routen und Tracks zwischen dem PC und einem Garmin-GPS-Empfänger an
einer seriellen Schnittstelle und legt sie in ASCII-Overlay-Dateien (*.ovl) oder GPX-Dateien
ab. Das Programm braucht eine grafische Anzeige; ohne sie arbeitet quillon-cli.
  --help      diese Hilfe
  --version   die Version
  --lang L    die Sprache, de oder en; ohne --lang Englisch, wenn das System Englisch
              spricht, sonst Deutsch
</translation>
    </message>
    <message>
        <source>quillon: --lang knows no language &quot;%1&quot;; it takes one of: %2
</source>
        <translation>quillon: --lang kennt keine Sprache „%1“; es nimmt eine von: %2
</translation>
    </message>
    <message>
        <source>quillon: No graphical display can be reached (DISPLAY or WAYLAND_DISPLAY). Without a display, quillon-cli does the work.
</source>
        <translation>quillon: Keine grafische Anzeige erreichbar (DISPLAY oder WAYLAND_DISPLAY). Ohne Anzeige arbeitet quillon-cli.
</translation>
    </message>
</context>
<context>
    <name>TMainWindow</name>
    <message>
        <source>Overlay (*.OVL)</source>
        <translation>Overlay (*.OVL)</translation>
    </message>
    <message>
        <source>GPX files (*.gpx)</source>
        <translation>GPX-Dateien (*.gpx)</translation>
    </message>
    <message>
        <source>P&amp;ort</source>
        <translation>A&amp;nschluss</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>&amp;Upload data to GPS</source>
        <translation>Daten &amp;auf GPS überspielen</translation>
    </message>
    <message>
        <source>&amp;Download data from GPS</source>
        <translation>Daten &amp;von GPS herunterladen</translation>
    </message>
    <message>
        <source>Update/&amp;Route planning</source>
        <translation>&amp;Update/Routenplanung</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Send polylines as &amp;tracks</source>
        <translation>Linienzüge als &amp;Tracks senden</translation>
    </message>
    <message>
        <source>Choose overlay</source>
        <translation>Overlay auswählen</translation>
    </message>
    <message>
        <source>Save overlay</source>
        <translation>Overlay speichern</translation>
    </message>
    <message>
        <source>The transfer was cancelled.</source>
        <translation>Die Übertragung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>No browser can be started. Please open %1 yourself.</source>
        <translation>Es lässt sich kein Browser starten. Öffnen Sie bitte %1 selbst.</translation>
    </message>
    <message>
        <source>Sent to the GPS: %1 and %2.</source>
        <translation>An das GPS gesendet: %1 und %2.</translation>
    </message>
    <message>
        <source>Sent to the GPS: %1.</source>
        <translation>An das GPS gesendet: %1.</translation>
    </message>
    <message>
        <source>&amp;Verify transfers</source>
        <translation>Übertragungen &amp;prüfen</translation>
    </message>
</context>
<context>
    <name>TPortList</name>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
</context>
<context>
    <name>TRouteNumberDialog</name>
    <message>
        <source>Garmin Route Number</source>
        <translation>Garmin Routennummer</translation>
    </message>
    <message>
        <source>Upload as route number:</source>
        <translation>Übertragen als Route Nummer:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>TTransferStatusDialog</name>
    <message>
        <source>%1: %2 of %3</source>
        <translation>%1: %2 von %3</translation>
    </message>
    <message>
        <source>Initialising GPS</source>
        <translation>Initialisiere GPS</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Prozess</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>TransferChecks</name>
    <message>
        <source>Waypoint %1</source>
        <translation>Wegpunkt %1</translation>
    </message>
    <message>
        <source>Route %1</source>
        <translation>Route %1</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>Track %1</translation>
    </message>
    <message>
        <source>The GPS did not get these completely:</source>
        <translation>Diese Daten hat das GPS nicht vollständig erhalten:</translation>
    </message>
    <message>
        <source>Read back different and sent again:</source>
        <translation>Beim Zurücklesen abweichend und erneut gesendet:</translation>
    </message>
    <message>
        <source>Read differently, settled by a third read:</source>
        <translation>Verschieden gelesen, durch ein drittes Lesen geklärt:</translation>
    </message>
    <message>
        <source>Still different from what was sent:</source>
        <translation>Weiterhin anders als gesendet:</translation>
    </message>
    <message>
        <source>No two reads agree on these; the file holds the first read:</source>
        <translation>Hierin stimmen keine zwei Lesevorgänge überein; die Datei enthält den ersten:</translation>
    </message>
    <message>
        <source>Verified: the GPS holds the waypoints and routes as sent.</source>
        <translation>Geprüft: Das GPS enthält die Wegpunkte und Routen wie gesendet.</translation>
    </message>
    <message>
        <source>Verified: every record was read alike at least twice.</source>
        <translation>Geprüft: Jeder Datensatz wurde mindestens zweimal gleich gelesen.</translation>
    </message>
</context>
</TS>
