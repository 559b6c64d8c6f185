#include "gpx/XmlFileInput.h"

#include "base/FileError.h"
#include "gpx/GpxFaults.h"
#include "host/HostText.h"

namespace {

constexpr qint64 PieceBytes = 64 * 1024;

}  // namespace

TXmlFileInput::TXmlFileInput(const std::string& fileName)
    : FileName_(fileName), File_(QString::fromStdString(fileName)) {
    if (!File_.open(QIODevice::ReadOnly))
        throw TFileError(TFileAction::Open, FileName_, File_.errorString().toStdString());
}

QXmlStreamReader::TokenType TXmlFileInput::Next() {
    for (;;) {
        const QXmlStreamReader::TokenType token = Xml_.readNext();
        if (Xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
            BytesSinceToken_ = 0;
            return token;
        }
        if (BytesSinceToken_ > MaxXmlTokenBytes) Fail(HostText(GpxFaults::TokenTooLong).arg(MaxXmlTokenBytes >> 20));
        const QByteArray piece = File_.read(PieceBytes);
        if (File_.error() != QFileDevice::NoError)
            throw TFileError(TFileAction::Read, FileName_, File_.errorString().toStdString());
        if (piece.isEmpty()) return QXmlStreamReader::Invalid;  // the document ends too early
        Xml_.addData(piece);
        BytesSinceToken_ += piece.size();
    }
}

void TXmlFileInput::Fail(const QString& reason) const {
    throw TFileError(TFileAction::Parse, FileName_, reason.toStdString(), static_cast<int>(Xml_.lineNumber()));
}
