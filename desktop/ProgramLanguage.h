#pragma once

#include <QString>
#include <optional>
#include <string_view>

// The languages the desktop program speaks. Its texts are written in English; German is the
// program's own language and the one it speaks unless the system or --lang asks for English.
inline constexpr std::string_view ProgramLanguages[] = {"de", "en"};

// The language when `name` is one of ProgramLanguages.
std::optional<QString> KnownLanguage(std::string_view name);

// English where the system's language is English (LC_ALL, LC_MESSAGES, LANG), else German.
QString SystemLanguage();
