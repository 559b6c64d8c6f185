#pragma once

#include <cstddef>
#include <string_view>

// INI text read the way the Windows profile functions read it: lines end in LF or CR LF, blanks
// around names and values are dropped, names match without regard to case, the first of equal
// names counts, a value in matching quotes loses them, and a value is cut at 2047 characters.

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
    bool Next(std::string_view& line);
    std::size_t Position() const { return Start; }

private:
    std::string_view Text;
    std::size_t Start = 0;
};

TProfileLine ParseProfileLine(std::string_view line);

// ASCII letters compared without regard to case; inline, as names are compared on every line.
inline bool SameText(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}
