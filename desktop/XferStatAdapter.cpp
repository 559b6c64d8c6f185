/*
 * Shows the engine's message up to its first NUL, decoded from Windows-1252 and with CRLF as plain
 * newlines.
 */
#include "desktop/XferStatAdapter.h"

#include "host/Windows1252.h"

void TXferStatAdapter::SetMessage(const std::string& text) {
    QString shown = FromWindows1252(text.substr(0, text.find('\0')));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Window.SetMessage(shown);
}
