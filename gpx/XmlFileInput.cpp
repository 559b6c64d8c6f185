#include "gpx/XmlFileInput.h"

#include "base/QuillonError.h"

namespace {

constexpr qint64 PieceBytes = 64 * 1024;

}  // namespace

TXmlFileInput::TXmlFileInput(const std::string& fileName)
    : FileName_(fileName), File_(QString::fromStdString(fileName)) {
    if (!File_.open(QIODevice::ReadOnly))
        throw TQuillonError("Fehler beim Öffnen von '" + FileName_ + "': " + File_.errorString().toStdString());
}

QXmlStreamReader::TokenType TXmlFileInput::Next() {
    for (;;) {
        const QXmlStreamReader::TokenType token = Xml_.readNext();
        if (Xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
            BytesSinceToken_ = 0;
            return token;
        }
        if (BytesSinceToken_ > MaxXmlTokenBytes)
            Fail(QStringLiteral("mehr als %1 MB ohne Ende eines Elements oder Texts").arg(MaxXmlTokenBytes >> 20));
        const QByteArray piece = File_.read(PieceBytes);
        if (File_.error() != QFileDevice::NoError)
            throw TQuillonError("Fehler beim Lesen von '" + FileName_ + "': " + File_.errorString().toStdString());
        if (piece.isEmpty()) return QXmlStreamReader::Invalid;  // the document ends too early
        Xml_.addData(piece);
        BytesSinceToken_ += piece.size();
    }
}

void TXmlFileInput::Fail(const QString& reason) const {
    throw TQuillonError("Fehler in '" + FileName_ + "', Zeile " + std::to_string(Xml_.lineNumber()) + ": " +
                        reason.toStdString());
}
