/*
 * Tells GPX files from overlay files, either by content or by file name. DetectTransferFileKind
 * opens the file and looks for a gpx root element first, then for an overlay section;
 * TransferFileKindByExtension looks only at the name and never opens the file.
 */
#include "gpx/TransferFileKind.h"

#include <QFileInfo>
#include <string_view>

#include "base/FileError.h"
#include "gpx/XmlFileInput.h"
#include "overlay/OverlayFileInput.h"
#include "overlay/ProfileSyntax.h"

namespace {

// Section lines are short; a longer line is read in pieces, and only its first is looked at.
constexpr qint64 MaxSectionLine = 4096;

bool HasOverlaySection(const std::string& fileName) {
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw TFileError(TFileAction::Open, fileName, file.errorString().toStdString());
    // The overlay reader takes no larger file; /dev/zero ends here too.
    for (bool lineStart = true; file.pos() < qint64(MaxOverlayFileSize);) {
        const QByteArray piece = file.readLine(MaxSectionLine);
        // An empty piece can mean an error or the end of the file, so the error has to be tested
        // first.
        if (file.error() != QFileDevice::NoError)
            throw TFileError(TFileAction::Read, fileName, file.errorString().toStdString());
        if (piece.isEmpty()) break;
        if (lineStart) {
            const TProfileLine line = ParseProfileLine(std::string_view(piece.constData(), std::size_t(piece.size())));
            if (line.Kind == TProfileLine::TKind::Section && SameText(line.Name, "Overlay")) return true;
        }
        // A line of 10,000 bytes comes in three pieces, and only the first is parsed, so a section
        // name further along the line does not count.
        lineStart = piece.endsWith('\n');
    }
    return false;
}

}  // namespace

// Only the first element decides, by its local name in any namespace. Text that is not XML gives
// false instead of an exception, which lets the overlay test have its turn.
bool StartsWithGpxElement(const std::string& fileName) {
    TXmlFileInput input(fileName);
    for (;;) {
        switch (input.Next()) {
            case QXmlStreamReader::StartElement: return input.Xml().name() == u"gpx";
            case QXmlStreamReader::Invalid:
            case QXmlStreamReader::EndDocument: return false;
            default: break;
        }
    }
}

TTransferFileKind DetectTransferFileKind(const std::string& fileName) {
    // Each test opens the file anew and reads from the start. Once the root is gpx, no section
    // lines are looked for.
    if (StartsWithGpxElement(fileName)) return TTransferFileKind::Gpx;
    if (HasOverlaySection(fileName)) return TTransferFileKind::Overlay;
    return TTransferFileKind::Other;
}

std::optional<TTransferFileKind> TransferFileKindByExtension(const std::string& fileName) {
    // Only the part after the last dot counts: Tour.GPX is GPX, while tour.gpx.bak gives nothing.
    const QString suffix = QFileInfo(QString::fromStdString(fileName)).suffix();
    if (suffix.compare(u"gpx", Qt::CaseInsensitive) == 0) return TTransferFileKind::Gpx;
    if (suffix.compare(u"ovl", Qt::CaseInsensitive) == 0) return TTransferFileKind::Overlay;
    return std::nullopt;
}
