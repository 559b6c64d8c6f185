#include "host/Windows1252.h"

#include <QStringDecoder>

#include "garmin/records/CodePage1252.h"

QString FromWindows1252(const std::string& bytes) {
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (const char c : bytes) {
        // A byte the code page leaves unassigned keeps its own code point, as Windows does.
        const auto byte = static_cast<unsigned char>(c);
        text.append(QChar(char16_t(CodePage1252Char(byte).value_or(byte))));
    }
    return text;
}

QString MessageText(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return utf8.hasError() ? FromWindows1252(bytes) : text;
}
