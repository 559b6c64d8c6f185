/*
 * Matches a language name exactly, case included, and picks the default from the system locale.
 */
#include "desktop/ProgramLanguage.h"

#include <QLocale>
#include <algorithm>

std::optional<QString> KnownLanguage(std::string_view name) {
    if (std::ranges::find(ProgramLanguages, name) == std::end(ProgramLanguages)) return std::nullopt;
    // The length is passed because a string_view need not end in a null.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString SystemLanguage() {
    return QLocale::system().language() == QLocale::English ? QStringLiteral("en") : QStringLiteral("de");
}
