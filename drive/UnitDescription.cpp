/*
 * Finds a unit's GarminDevice.xml, streams through it once and turns the GPX entries of its
 * GPSData data type into drive-relative locations. ReadUnitDescription first checks that the file
 * lies on the volume and is not too large, then hands it to the reader. The reader keeps a stack
 * of element names: closing tags copy the collected text into the description or the pending file,
 * and a closing DataType decides whether its pending files count. Failures leave as exceptions, so
 * a returned description has at least one location.
 */
#include "drive/UnitDescription.h"

#include <QDir>
#include <QFileInfo>

#include "base/FileError.h"
#include "drive/DriveTexts.h"
#include "drive/VolumePath.h"
#include "gpx/XmlFileInput.h"
#include "host/HostText.h"

namespace {

// A root element outside this namespace is refused; deeper ones outside it are ignored.
const QString DeviceNamespace = QStringLiteral("http://www.garmin.com/xmlschemas/GarminDevice/v2");

// One <File> of the GPSData data type as the description gives it.
struct TDeclaredFile {
    QString Path;
    QString Extension;
    QString Direction;
    // Tells an empty <Path> from a missing one: a file without the element is skipped, while an
    // empty path is refused by RelativeParts and fails the read.
    bool HasPath = false;
};

// Reads the description in one pass. Elements are known by their path from the root, so that
// a <Description> elsewhere (an extension's, say) is not the model's.
class TDescriptionReader {
public:
    explicit TDescriptionReader(const std::string& fileName) : Input(fileName) { Description.DeviceFile = fileName; }

    TUnitDescription Read() {
        for (QXmlStreamReader::TokenType token = Next(); token != QXmlStreamReader::EndDocument; token = Next()) {
            if (token == QXmlStreamReader::StartElement) Start();
            // One element's text can arrive in several tokens, split by a comment for example, so
            // it is appended.
            if (token == QXmlStreamReader::Characters) Text += Input.Xml().text();
            if (token == QXmlStreamReader::EndElement) End();
        }
        // Moves the result out, so a reader serves for one Read.
        return std::move(Description);
    }

private:
    [[noreturn]] void Fail(const QString& reason) const { Input.Fail(reason); }

    QXmlStreamReader::TokenType Next() {
        const QXmlStreamReader::TokenType token = Input.Next();
        // Malformed XML never reaches EndDocument, so without this the loop in Read would not end.
        if (token == QXmlStreamReader::Invalid) Fail(Input.Xml().errorString());
        return token;
    }

    // Elements of other namespaces are extensions: their content is nobody's.
    void Start() {
        const QXmlStreamReader& xml = Input.Xml();
        if (Path.isEmpty() && (xml.name() != u"Device" || xml.namespaceUri() != DeviceNamespace))
            Fail(HostText(DriveTexts::NotADescription).arg(xml.qualifiedName()));
        // A foreign element goes in as an empty name. That keeps the stack level with the tags,
        // and nothing below it can match: a Description inside one gives
        // "Device/Model//Description".
        Path.push_back(xml.namespaceUri() == DeviceNamespace ? xml.name().toString() : QString());
        Text.clear();
        const QString at = Path.join(u'/');
        // A fresh start, so that a file lacking an extension or direction does not inherit the
        // previous one's.
        if (at == u"Device/MassStorageMode/DataType/File") File = {};
    }

    void End() {
        // Joined before the pop, so the path still includes the element being closed.
        const QString at = Path.join(u'/');
        const QString text = Text.trimmed();
        Text.clear();
        Path.pop_back();
        if (at == u"Device/Model/Description") Description.Model = text.toStdString();
        if (at == u"Device/Model/PartNumber") Description.PartNumber = text.toStdString();
        if (at == u"Device/Model/SoftwareVersion") Description.SoftwareVersion = text.toStdString();
        if (at == u"Device/Id") Description.Id = text.toStdString();
        if (at == u"Device/MassStorageMode/DataType/Name") DataTypeName = text;
        if (at == u"Device/MassStorageMode/DataType/File/Location/Path") {
            File.Path = text;
            File.HasPath = true;
        }
        if (at == u"Device/MassStorageMode/DataType/File/Location/FileExtension") File.Extension = text;
        if (at == u"Device/MassStorageMode/DataType/File/TransferDirection") File.Direction = text;
        if (at == u"Device/MassStorageMode/DataType/File") Files.push_back(File);
        if (at == u"Device/MassStorageMode/DataType") EndDataType();
    }

    // The data type's name may come after its files.
    void EndDataType() {
        // Files of other data types are dropped unchecked; a bad path among them does not fail the
        // read.
        if (DataTypeName == u"GPSData")
            for (const TDeclaredFile& file : Files) AddLocation(file);
        Files.clear();
        DataTypeName.clear();
    }

    void AddLocation(const TDeclaredFile& file) {
        if (!file.HasPath || file.Extension.compare(u"GPX", Qt::CaseInsensitive) != 0) return;
        const std::optional<QStringList> parts = RelativeParts(file.Path);
        if (!parts) Fail(HostText(DriveTexts::PathOutside).arg(file.Path));
        // A missing or unknown direction counts as both ways.
        TTransferDirection direction = TTransferDirection::InputOutput;
        if (file.Direction == u"InputToUnit") direction = TTransferDirection::InputToUnit;
        if (file.Direction == u"OutputFromUnit") direction = TTransferDirection::OutputFromUnit;
        // "Garmin\GPX" is stored as "Garmin/GPX"; a path of "." leaves no parts and is stored
        // empty, which means the drive's root.
        Description.GpxLocations.push_back({parts->join(u'/').toStdString(), direction});
    }

    TXmlFileInput Input;
    TUnitDescription Description;
    QStringList Path;
    QString Text;
    QString DataTypeName;
    TDeclaredFile File;
    std::vector<TDeclaredFile> Files;
};

}  // namespace

std::string FindDeviceFile(const std::string& volume) {
    const std::optional<QString> found =
        ResolveBelow(QString::fromStdString(volume), {QStringLiteral("Garmin"), QStringLiteral("GarminDevice.xml")});
    return found && QFileInfo(*found).isFile() ? found->toStdString() : std::string();
}

TUnitDescription ReadUnitDescription(const std::string& volume) {
    const std::string fileName = FindDeviceFile(volume);
    if (fileName.empty())
        throw TQuillonError(HostText(DriveTexts::NoDeviceFile).arg(QString::fromStdString(volume)).toStdString());
    // The name was found below the volume, but a symbolic link there may still lead elsewhere.
    if (!WithinVolume(QString::fromStdString(volume), QString::fromStdString(fileName)))
        throw TFileError(TFileAction::Open, fileName,
                         HostText(DriveTexts::OutsideVolume).arg(QString::fromStdString(fileName)).toStdString());
    // A file of exactly the limit passes.
    if (QFileInfo(QString::fromStdString(fileName)).size() > MaxDeviceFileBytes)
        throw TFileError(TFileAction::TooLarge, fileName, std::to_string(MaxDeviceFileBytes / 1024) + " KB");
    TDescriptionReader reader(fileName);
    TUnitDescription description = reader.Read();
    if (description.GpxLocations.empty())
        throw TFileError(TFileAction::Parse, fileName, HostText(DriveTexts::NoGpxLocation).toStdString());
    return description;
}
