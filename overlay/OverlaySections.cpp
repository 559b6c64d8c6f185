#include "overlay/OverlaySections.h"

#include <algorithm>
#include <limits>

#include "overlay/ProfileSyntax.h"

namespace {

// The number n when the name is exactly what "Symbol %d" makes of some n >= 1: no sign, no
// leading zero, so "Symbol 01" is a section nobody asks for.
std::optional<std::int32_t> SymbolNumber(std::string_view name) {
    constexpr std::string_view prefix = "Symbol ";
    if (name.size() <= prefix.size() || !SameText(name.substr(0, prefix.size()), prefix)) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 10 || digits.front() == '0') return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

class TSectionCollector {
public:
    explicit TSectionCollector(std::string_view text) : Text_(text) {}

    // A section line at `start` whose body begins at `bodyStart`.
    void Begin(std::string_view name, std::size_t start, std::size_t bodyStart) {
        End(start);
        if (!Sections_.Overlay && SameText(name, "Overlay")) {
            Open_ = &Sections_.Overlay.emplace();
        } else if (const auto number = SymbolNumber(name)) {
            Open_ = &Sections_.Symbols.emplace_back(TSymbolSection{*number, {}}).Body;
        }
        BodyStart_ = bodyStart;
    }

    TOverlaySections Finish() {
        End(Text_.size());
        auto& symbols = Sections_.Symbols;
        std::stable_sort(symbols.begin(), symbols.end(),
                         [](const TSymbolSection& a, const TSymbolSection& b) { return a.Number < b.Number; });
        symbols.erase(
            std::unique(symbols.begin(), symbols.end(),
                        [](const TSymbolSection& a, const TSymbolSection& b) { return a.Number == b.Number; }),
            symbols.end());
        return std::move(Sections_);
    }

private:
    void End(std::size_t end) {
        if (Open_) *Open_ = Text_.substr(BodyStart_, end - BodyStart_);
        Open_ = nullptr;
    }

    std::string_view Text_;
    TOverlaySections Sections_;
    std::string_view* Open_ = nullptr;  // body of the section being read, when it is one we keep
    std::size_t BodyStart_ = 0;
};

}  // namespace

TOverlaySections FindOverlaySections(std::string_view text) {
    TSectionCollector collector(text);
    TLineCursor cursor(text);
    for (std::size_t start = 0;; start = cursor.Position()) {
        std::string_view raw;
        if (!cursor.Next(raw)) break;
        const TProfileLine line = ParseProfileLine(raw);
        if (line.Kind == TProfileLine::TKind::Section) collector.Begin(line.Name, start, cursor.Position());
    }
    return collector.Finish();
}
