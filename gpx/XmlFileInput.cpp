/*
 * Pulls XML tokens from a file on demand: Next() asks the stream reader first and reads another
 * piece of the file only when the reader has run out of input. Failures to open or read, and those
 * raised through Fail(), throw TFileError.
 */
#include "gpx/XmlFileInput.h"

#include "base/FileError.h"
#include "gpx/GpxFaults.h"
#include "host/HostText.h"

namespace {

constexpr qint64 PieceBytes = 64 * 1024;

}  // namespace

TXmlFileInput::TXmlFileInput(const std::string& fileName) : FileName(fileName), File(QString::fromStdString(fileName)) {
    if (!File.open(QIODevice::ReadOnly))
        throw TFileError(TFileAction::Open, FileName, File.errorString().toStdString());
}

QXmlStreamReader::TokenType TXmlFileInput::Next() {
    for (;;) {
        const QXmlStreamReader::TokenType token = Stream.readNext();
        if (Stream.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
            BytesSinceToken = 0;
            return token;
        }
        // Counts the bytes fed since the last token was returned. The check precedes the read, so
        // a token can pass the limit by up to one piece before it fails.
        if (BytesSinceToken > MaxXmlTokenBytes) Fail(HostText(GpxFaults::TokenTooLong).arg(MaxXmlTokenBytes >> 20));
        const QByteArray piece = File.read(PieceBytes);
        if (File.error() != QFileDevice::NoError)
            throw TFileError(TFileAction::Read, FileName, File.errorString().toStdString());
        if (piece.isEmpty()) return QXmlStreamReader::Invalid;  // the document ends too early
        Stream.addData(piece);
        BytesSinceToken += piece.size();
    }
}

void TXmlFileInput::Fail(const QString& reason) const {
    throw TFileError(TFileAction::Parse, FileName, reason.toStdString(), static_cast<int>(Stream.lineNumber()));
}
