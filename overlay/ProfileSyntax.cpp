/*
 * Cuts INI text into lines and sorts each into section, key with value, or neither.
 * TLineCursor::Next yields a raw line, which ParseProfileLine trims and splits. All results are
 * views, so the text must outlive them.
 */
#include "overlay/ProfileSyntax.h"

#include <algorithm>

namespace {

// Ctrl-Z counts as a blank too: old editors end a text file with it.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a'; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view ReturnedValue(std::string_view raw) {
    // The length test keeps a lone quote from serving as both ends. Quotes go before the cut, so
    // they do not count towards the limit.
    if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front())
        raw = raw.substr(1, raw.size() - 2);
    return raw.substr(0, MaxProfileValue);
}

}  // namespace

bool TLineCursor::Next(std::string_view& line) {
    if (Start >= Text.size()) return false;
    // A last line without LF gives npos, which min turns into the text's end.
    const std::size_t end = std::min(Text.find('\n', Start), Text.size());
    line = Text.substr(Start, end - Start);
    Start = std::min(end + 1, Text.size());
    return true;
}

TProfileLine ParseProfileLine(std::string_view line) {
    line = TrimRight(TrimLeft(line));
    if (line.empty()) return {};
    if (line.front() == '[') {
        // The last bracket closes the name: "[a]b]" gives "a]b". Without one, the line may still
        // be a key, as "[x=1" is.
        const std::size_t close = line.rfind(']');
        if (close != std::string_view::npos) return {TProfileLine::TKind::Section, line.substr(1, close - 1), {}};
    }
    // Names are short: a plain loop beats a library search here.
    const std::size_t equals = static_cast<std::size_t>(std::find(line.begin(), line.end(), '=') - line.begin());
    if (equals == line.size()) return {};
    return {TProfileLine::TKind::Key, TrimRight(line.substr(0, equals)),
            ReturnedValue(TrimLeft(line.substr(equals + 1)))};
}
