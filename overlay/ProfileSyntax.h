#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// INI text read the way the Windows profile functions read it: lines end in LF or CR LF, blanks
// around names and values are dropped, names match without regard to case, the first of equal
// names counts, a value in matching quotes loses them, and a value is cut at 2047 characters.
// All inline: the reader runs it on every line of a file.

inline constexpr std::size_t MaxProfileValue = 2047;

struct TProfileLine {
    enum class TKind { Other, Section, Key };
    TKind Kind = TKind::Other;
    std::string_view Name;   // of the section or the key
    std::string_view Value;  // of a key, as the profile functions return it
};

// Walks a text line by line; Position() is the offset of the line that Next() reads next.
class TLineCursor {
public:
    explicit TLineCursor(std::string_view text) : Text(text) {}

    bool Next(std::string_view& line) {
        if (Start >= Text.size()) return false;
        const std::size_t end = std::min(Text.find('\n', Start), Text.size());
        line = Text.substr(Start, end - Start);
        Start = std::min(end + 1, Text.size());
        return true;
    }
    std::size_t Position() const { return Start; }

private:
    std::string_view Text;
    std::size_t Start = 0;
};

namespace ProfileBlanks {

// Ctrl-Z counts as a blank too: old editors end a text file with it.
inline bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a'; }

inline std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

inline std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace ProfileBlanks

inline TProfileLine ParseProfileLine(std::string_view line) {
    using namespace ProfileBlanks;
    line = TrimRight(TrimLeft(line));
    if (line.empty()) return {};
    if (line.front() == '[') {
        const std::size_t close = line.rfind(']');
        if (close != std::string_view::npos) return {TProfileLine::TKind::Section, line.substr(1, close - 1), {}};
    }
    // Names are short: a plain loop beats a library search here.
    const auto equals = static_cast<std::size_t>(std::find(line.begin(), line.end(), '=') - line.begin());
    if (equals == line.size()) return {};
    std::string_view value = TrimLeft(line.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return {TProfileLine::TKind::Key, TrimRight(line.substr(0, equals)), value.substr(0, MaxProfileValue)};
}

// ASCII letters compared without regard to case.
inline bool SameText(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}
