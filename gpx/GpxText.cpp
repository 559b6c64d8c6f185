/*
 * Decodes the bytes and then swaps characters one for one, so 0x07 becomes U+FFFD while tab, line
 * feed and carriage return stay.
 */
#include "gpx/GpxText.h"

#include "host/Windows1252.h"

namespace {

bool IsXmlChar(char16_t c) { return c >= 0x20 || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

QString DecodeReceiverText(const std::string& bytes) {
    QString text = FromWindows1252(bytes);
    for (QChar& c : text)
        if (!IsXmlChar(c.unicode())) c = QChar::ReplacementCharacter;
    return text;
}
