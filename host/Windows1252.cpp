/*
 * Converts between QString and Windows-1252 bytes by way of UTF-8, the form the code page routines
 * work with.
 */
#include "host/Windows1252.h"

#include <QStringDecoder>

#include "garmin/records/CodePage1252.h"

QString FromWindows1252(const std::string& bytes) {
    return QString::fromStdString(Windows1252ToUtf8(bytes, TUnassigned1252::OwnCodePoint));
}

std::string ToWindows1252(QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToWindows1252(std::string_view(utf8.constData(), std::size_t(utf8.size())),
                             TUnassigned1252::OwnCodePoint);
}

QString MessageText(const std::string& bytes) {
    // Stateless makes a sequence cut off at the end an error, so a lone byte 0xE9 falls back to
    // Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return utf8.hasError() ? FromWindows1252(bytes) : text;
}
