#include "gpx/XmlFileInput.h"

#include "base/QuillonError.h"

namespace {

constexpr qint64 PieceBytes = 64 * 1024;

}  // namespace

TXmlFileInput::TXmlFileInput(const std::string& fileName) : FileName(fileName), File(QString::fromStdString(fileName)) {
    if (!File.open(QIODevice::ReadOnly))
        throw TQuillonError("Cannot open '" + FileName + "': " + File.errorString().toStdString());
}

QXmlStreamReader::TokenType TXmlFileInput::Next() {
    for (;;) {
        const QXmlStreamReader::TokenType token = Stream.readNext();
        if (Stream.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
            BytesSinceToken = 0;
            return token;
        }
        if (BytesSinceToken > MaxXmlTokenBytes)
            Fail(QStringLiteral("more than %1 MB without the end of an element or text").arg(MaxXmlTokenBytes >> 20));
        const QByteArray piece = File.read(PieceBytes);
        if (File.error() != QFileDevice::NoError)
            throw TQuillonError("Cannot read '" + FileName + "': " + File.errorString().toStdString());
        if (piece.isEmpty()) return QXmlStreamReader::Invalid;  // the document ends too early
        Stream.addData(piece);
        BytesSinceToken += piece.size();
    }
}

void TXmlFileInput::Fail(const QString& reason) const {
    throw TQuillonError("Error in '" + FileName + "', line " + std::to_string(Stream.lineNumber()) + ": " +
                        reason.toStdString());
}
