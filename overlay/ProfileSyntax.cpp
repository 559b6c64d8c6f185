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

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view ReturnedValue(std::string_view raw) {
    if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front())
        raw = raw.substr(1, raw.size() - 2);
    return raw.substr(0, MaxProfileValue);
}

}  // namespace

bool TLineCursor::Next(std::string_view& line) {
    if (Position_ >= Text_.size()) return false;
    const std::size_t end = std::min(Text_.find('\n', Position_), Text_.size());
    line = Text_.substr(Position_, end - Position_);
    Position_ = std::min(end + 1, Text_.size());
    return true;
}

TProfileLine ParseProfileLine(std::string_view line) {
    line = TrimRight(TrimLeft(line));
    if (line.empty()) return {};
    const std::size_t close = line.rfind(']');
    if (line.front() == '[' && close != std::string_view::npos)
        return {TProfileLine::TKind::Section, line.substr(1, close - 1), {}};
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    return {TProfileLine::TKind::Key, TrimRight(line.substr(0, equals)),
            ReturnedValue(TrimLeft(line.substr(equals + 1)))};
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::optional<std::string_view> FindProfileKey(std::string_view body, std::string_view key) {
    TLineCursor cursor(body);
    for (std::string_view raw; cursor.Next(raw);) {
        const TProfileLine line = ParseProfileLine(raw);
        if (line.Kind == TProfileLine::TKind::Key && SameText(line.Name, key)) return line.Value;
    }
    return std::nullopt;
}
