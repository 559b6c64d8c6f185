/*
 * Makes the program speak German, with a fixed table for its own texts and Qt's catalogues for
 * those of the libraries. A text given to QCoreApplication::translate reaches TGermanTexts, which
 * looks it up with GermanText; when the table lacks it, Qt asks the catalogues and finally falls
 * back on the English. InstallGermanTranslation sets all this up and needs an existing application
 * object, which becomes the owner of the translators.
 */
#include "desktop/GermanTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <map>
#include <string_view>

#include "base/FileError.h"
#include "drive/DriveTexts.h"
#include "garmin/link/UsbLink.h"
#include "gpx/GpxFaults.h"
#include "port/PortTexts.h"
#include "port/UsbTexts.h"

namespace {

// The keys are the English texts themselves, taken from the constants and the function that define
// them, so an entry still matches when the wording there changes. A translation has to keep the
// meaning of the numbered placeholders but may move or repeat them: the parse error with a line
// puts %3 before %2, and the advice on a kernel driver uses %1 several times.
const std::map<std::string_view, const char*>& GermanTexts() {
    using A = TFileAction;
    // Built once, at the first call. The keys are views that own no characters, so the text behind
    // each must live as long as this map; a temporary string would leave a dangling key. Two
    // entries with the same English would share one key, and just one of their translations would
    // be kept.
    static const std::map<std::string_view, const char*> texts = {
        {FileErrorText(A::Open), "Die Datei „%1“ kann nicht geöffnet werden: %2"},
        {FileErrorText(A::Create), "Die Datei „%1“ kann nicht angelegt werden: %2"},
        {FileErrorText(A::Read), "Die Datei „%1“ kann nicht gelesen werden: %2"},
        {FileErrorText(A::Write), "In die Datei „%1“ kann nicht geschrieben werden: %2"},
        {FileErrorText(A::Replace), "Die Datei „%1“ kann nicht ersetzt werden: %2"},
        {FileErrorText(A::TooLarge), "Die Datei „%1“ ist zu groß (mehr als %2)"},
        {FileErrorText(A::Parse), "Fehler in der Datei „%1“: %2"},
        {FileErrorText(A::Parse, true), "Fehler in der Datei „%1“, Zeile %3: %2"},

        {PortTexts::NoPortChosen, "Kein Anschluss gewählt"},
        {PortTexts::CannotOpen, "%1 kann nicht geöffnet werden: %2"},
        {PortTexts::InUse, "wird von einem anderen Programm benutzt"},
        {PortTexts::NoPermission,
         "keine Berechtigung; treten Sie der Gruppe dialout bei (sudo usermod -aG dialout $USER) und melden Sie "
         "sich neu an"},
        {PortTexts::NotPresent, "nicht vorhanden"},
        {PortTexts::CannotSetBaud, "%1 lässt sich nicht auf %2 Baud stellen: %3"},
        {PortTexts::Lost, "Die Verbindung zu %1 ist verloren: %2"},
        {PortTexts::NotOpen, "%1 ist nicht geöffnet"},
        {PortTexts::CannotWrite, "Auf %1 kann nicht geschrieben werden: %2"},

        {UsbTexts::NoUsb, "USB ist nicht nutzbar: %1"},
        {UsbTexts::NoReceiver, "kein Garmin-USB-Empfänger angeschlossen"},
        {UsbTexts::NoSuchReceiver,
         "diesen Garmin-USB-Empfänger gibt es nicht (%1 angeschlossen; usb: oder usb:0 ist der erste)"},
        {UsbTexts::NoPermission,
         "keine Berechtigung; legen Sie Quillons udev-Regel 70-quillon-garmin.rules nach /etc/udev/rules.d "
         "(cmake --install legt sie unter lib/udev/rules.d ab), rufen Sie sudo udevadm control --reload-rules "
         "auf und stecken Sie den Empfänger neu ein"},
        {UsbTexts::KernelDriver,
         "der Treiber %1 des Kernels hält ihn und bietet ihn als serielle Schnittstelle %2 an, an der Quillon "
         "ebenfalls arbeitet; um ihn über USB zu nutzen, entladen Sie den Treiber (sudo modprobe -r %1) und "
         "halten Sie ihn fern (echo 'blacklist %1' | sudo tee /etc/modprobe.d/quillon-garmin.conf)"},
        {UsbTexts::KernelDriverNoTty,
         "der Treiber %1 des Kernels hält ihn; um ihn über USB zu nutzen, entladen Sie den Treiber (sudo "
         "modprobe -r %1) und halten Sie ihn fern (echo 'blacklist %1' | sudo tee "
         "/etc/modprobe.d/quillon-garmin.conf)"},
        {UsbTexts::NoEndpoints, "kein Garmin-Empfänger: ihm fehlen die Interrupt- und Bulk-Endpunkte"},
        {UsbTexts::Unplugged, "der Empfänger wurde abgezogen"},
        {UsbTexts::BaudIgnored, "--baud gilt nicht für USB: ein USB-Empfänger hat keine Übertragungsrate"},
        {UsbLinkTexts::NoSession,
         "Der USB-Empfänger antwortet nicht auf den Beginn der Sitzung; schalten Sie ihn aus und wieder ein und "
         "versuchen Sie es noch einmal"},

        {GpxFaults::NotGpx, "keine GPX-Datei: das erste Element ist <%1>, nicht <gpx>"},
        {GpxFaults::NeitherOverlayNorGpx, "weder eine Overlay-Datei (ihr fehlt der Abschnitt [Overlay]) noch GPX"},
        {GpxFaults::TokenTooLong, "mehr als %1 MB ohne Ende eines Elements oder Texts"},
        {GpxFaults::TextTooLong, "ein Text mit mehr als %1 Zeichen"},
        {GpxFaults::MissingAttribute, "<%1> ohne %2"},
        {GpxFaults::NotANumber, "%1=\"%2\" in <%3> ist keine Zahl"},
        {GpxFaults::OutOfRange, "%1=\"%2\" in <%3> liegt nicht zwischen -%4 und %4"},
        {GpxFaults::BadElevation, "<ele>%1</ele> ist keine Zahl"},
        {GpxFaults::BadTime, "<time>%1</time> ist keine Zeit nach ISO 8601"},
        {GpxFaults::TooManyRoutePoints, "eine Route mit mehr als %1 Punkten"},
        {GpxFaults::TooManyTrackPoints, "ein Track mit mehr als %1 Punkten"},
        {GpxFaults::TooManyWaypoints, "mehr als %1 Wegpunkte"},
        {GpxFaults::TooManyRoutes, "mehr als %1 Routen"},
        {GpxFaults::TooManyPlannedPoints, "mehr als %1 Routenpunkte"},
        {DriveTexts::NoDeviceFile,
         "%1 enthält keine Garmin/GarminDevice.xml: binden Sie das Laufwerk des Geräts zuerst ein"},
        {DriveTexts::NotADescription, "keine Garmin-Gerätebeschreibung: das erste Element ist <%1>"},
        {DriveTexts::NoGpxLocation, "sie nennt keinen Ordner für GPX-Dateien"},
        {DriveTexts::PathOutside, "der Pfad „%1“ führt aus dem Laufwerk des Geräts hinaus"},
        {DriveTexts::OutsideVolume, "%1 liegt außerhalb des Laufwerks des Geräts"},
        {DriveTexts::UnitGone, "Das Gerät unter %1 ist nicht mehr da: %2"},
        {DriveTexts::NoUploadFolder, "das Gerät nennt keinen Ordner, aus dem es GPX-Dateien liest"},
        {DriveTexts::FolderMissing, "der Ordner %1 fehlt auf dem Gerät"},
        {DriveTexts::TooManyPoints, "mehr als %1 Punkte in einer Datei"},
        {DriveTexts::UnitFull, "das Laufwerk des Geräts ist voll"},
        {DriveTexts::UnitReadOnly, "das Laufwerk des Geräts ist schreibgeschützt"},
        {DriveTexts::Writing, "%1 wird geschrieben"},
        {DriveTexts::ReadingWaypoints, "Wegpunkte aus %1 GPX-Dateien werden gelesen"},
        {DriveTexts::ReadingRoutes, "Routen aus %1 GPX-Dateien werden gelesen"},
        {DriveTexts::ReadingTracks, "Tracks aus %1 GPX-Dateien werden gelesen"},
        {DriveTexts::FileOfFiles, "Datei %1 von %2: %3"},
        {DriveTexts::Written, "%1 ist geschrieben; das Gerät zeigt die Datei, sobald es abgezogen ist"},

        {GpxFaults::PositionOutside,
         "die Position %1, %2 liegt außerhalb der Breiten -90..90 und Längen -180..180 von GPX"},
    };
    return texts;
}

// Asked by Qt for every text that passes QCoreApplication::translate, HostText's among them.
class TGermanTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    // The context, the disambiguation and the count are ignored: the same English gives the same
    // German wherever it is asked for, and there are no plural forms. A null result tells Qt to go
    // on to the next translator.
    QString translate(const char*, const char* sourceText, const char*, int) const override {
        return GermanText(sourceText);
    }
    // No catalogue file is loaded into this translator, so the base class would report it as
    // empty, and Qt counts the installation of an empty translator as failed.
    bool isEmpty() const override { return false; }
};

// Looks in Qt's own translation folder for the German file of the given catalogue, such as
// qtbase_de.qm. A file that is not there is no error: the translator stays uninstalled, and those
// texts remain in English.
void LoadQtCatalogue(QCoreApplication& application, const QString& name) {
    // The application as parent deletes the translator at the end, whether or not it was
    // installed; Qt itself does not take ownership of an installed one.
    auto* catalogue = new QTranslator(&application);
    if (catalogue->load(QLocale(QLocale::German), name, QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(catalogue);
}

}  // namespace

QString GermanText(const char* english) {
    // A null pointer is looked up as an empty text, because a string_view must not be made from
    // null.
    const auto found = GermanTexts().find(english ? english : "");
    // A missing entry gives a null string and not the English, so that a caller can tell it from a
    // translation. The table holds UTF-8, hence the conversion.
    return found == GermanTexts().end() ? QString() : QString::fromUtf8(found->second);
}

// Dates and numbers in Qt's dialogs are German too, whatever the system's locale is.
void InstallGermanTranslation(QCoreApplication& application) {
    // Affects only QLocale objects made by default after this call, so it belongs before the first
    // window or dialog.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const char* catalogue : {"qtbase", "qtserialport"})
        LoadQtCatalogue(application, QString::fromLatin1(catalogue));
    // Qt asks the translator installed last before the others, so the program's own table takes
    // precedence over both catalogues. Installed earlier, it would be asked only for texts that
    // they do not know.
    QCoreApplication::installTranslator(new TGermanTexts(&application));
}
