#pragma once

#include <cstddef>
#include <optional>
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
    explicit TLineCursor(std::string_view text) : Text_(text) {}
    bool Next(std::string_view& line);
    std::size_t Position() const { return Position_; }

private:
    std::string_view Text_;
    std::size_t Position_ = 0;
};

TProfileLine ParseProfileLine(std::string_view line);

// ASCII letters compared without regard to case.
bool SameText(std::string_view a, std::string_view b);

// The value of the first key of that name in the lines of one section's body.
std::optional<std::string_view> FindProfileKey(std::string_view body, std::string_view key);
