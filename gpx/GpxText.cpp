#include "gpx/GpxText.h"

#include <QList>

#include "garmin/records/CodePage1252.h"

namespace {

bool IsXmlChar(char32_t c) { return c >= 0x20 || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

QString DecodeReceiverText(const std::string& bytes) {
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t decoded = CodePage1252Char(byte).value_or(byte);
        text.append(QChar(IsXmlChar(decoded) ? char16_t(decoded) : char16_t(QChar::ReplacementCharacter)));
    }
    return text;
}

std::string EncodeReceiverText(QStringView text) {
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (const char32_t c : text.toUcs4()) {
        // The unassigned bytes came in as their own code points and go back as those bytes.
        const bool unassigned = c < 0x100 && !CodePage1252Char(static_cast<unsigned char>(c));
        bytes += static_cast<char>(unassigned ? c : CodePage1252Byte(c).value_or('?'));
    }
    return bytes;
}
