#include "overlay/OverlaySections.h"

#include <algorithm>
#include <limits>

#include "overlay/OverlayNumbers.h"
#include "overlay/PagePrefault.h"
#include "overlay/ProfileSyntax.h"
#include "transfer/UploadPlan.h"

namespace {

// The number n when the name is exactly what "Symbol %d" makes of some n >= 1: no sign, no
// leading zero, so "Symbol 01" is a section nobody asks for.
std::optional<std::int32_t> SymbolNumber(std::string_view name) {
    constexpr std::string_view Prefix = "Symbol ";
    if (name.size() <= Prefix.size() || !SameText(name.substr(0, Prefix.size()), Prefix)) return std::nullopt;
    const std::string_view digits = name.substr(Prefix.size());
    if (digits.size() > 10 || digits.front() == '0') return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool ByNumber(const TSymbolSection& a, const TSymbolSection& b) { return a.Number < b.Number; }

class TSectionCollector {
public:
    explicit TSectionCollector(std::string_view text) : Text(text) {}

    // A section line at `start` whose body begins at `bodyStart`.
    void Begin(std::string_view name, std::size_t start, std::size_t bodyStart) {
        End(start);
        if (!Sections.OverlaySection && SameText(name, "Overlay")) {
            Sections.OverlaySection = true;
            Open = TOpen::Overlay;
        } else if (const auto number = SymbolNumber(name)) {
            MakeRoomPrefaulted(Sections.Symbols);
            Sections.Symbols.emplace_back().Number = *number;
            Open = TOpen::Symbol;
        }
        BodyStart = bodyStart;
    }

    void Take(std::string_view name, std::string_view value) {
        if (Open == TOpen::Symbol) {
            TakeSymbolKey(Sections.Symbols.back(), name, value);
        } else if (Open == TOpen::Overlay && !SymbolsSeen && SameText(name, "Symbols")) {
            SymbolsSeen = true;
            Sections.SymbolCount = ParseProfileInteger(value);
        }
    }

    TOverlaySections Finish() {
        End(Text.size());
        auto& symbols = Sections.Symbols;
        if (!std::is_sorted(symbols.begin(), symbols.end(), ByNumber))
            std::stable_sort(symbols.begin(), symbols.end(), ByNumber);
        symbols.erase(
            std::unique(symbols.begin(), symbols.end(),
                        [](const TSymbolSection& a, const TSymbolSection& b) { return a.Number == b.Number; }),
            symbols.end());
        return std::move(Sections);
    }

private:
    enum class TOpen { Other, Overlay, Symbol };

    void End(std::size_t end) {
        if (Open == TOpen::Symbol) {
            TSymbolSection& section = Sections.Symbols.back();
            section.Body = Text.substr(BodyStart, end - BodyStart);
            // While the points are still at hand in the cache.
            if (Points) section.Points = std::move(*Points).Finish();
        }
        Open = TOpen::Other;
        Points.reset();
        PointsLater = false;
    }

    void TakeSymbolKey(TSymbolSection& section, std::string_view name, std::string_view value) {
        if (const auto key = PointKey(name)) {
            if (Points)
                Points->Take(*key, value);
            else
                PointsLater = true;
        } else if (!section.Typ && SameText(name, "Typ")) {
            section.Typ = ParseProfileInteger(value);
            StartPoints(section);
        } else if (!section.Punkte && SameText(name, "Punkte")) {
            section.Punkte = ParseProfileInteger(value);
            StartPoints(section);
        } else if (!section.XKoord && SameText(name, "XKoord")) {
            section.XKoord = value;
        } else if (!section.YKoord && SameText(name, "YKoord")) {
            section.YKoord = value;
        }
    }

    // Points are taken in the pass once the section is known to be a polyline of a count that
    // an upload can carry. Sections the upload never reaches (beyond the count, or a second of
    // the same number) may hold points too, so all of them together stay within the points one
    // upload plans; the sections past that read their points afterwards when they are planned.
    void StartPoints(TSymbolSection& section) {
        if (!section.Typ || !section.Punkte || PointsLater) return;
        if (SymbolKind(*section.Typ) != TSymbolKind::Polyline) return;
        const std::int32_t count = *section.Punkte;
        if (!RouteFits(count, PointsTaken)) return;
        PointsTaken += count;
        Points.emplace(count);
    }

    std::string_view Text;
    TOverlaySections Sections;
    TOpen Open = TOpen::Other;
    std::size_t BodyStart = 0;
    bool SymbolsSeen = false;
    std::optional<TPolylinePoints> Points;  // of the open section, once started
    bool PointsLater = false;               // a point key of the open section came before the start
    std::int32_t PointsTaken = 0;           // all sections together
};

}  // namespace

TSymbolKind SymbolKind(std::int32_t typ) {
    switch (typ & 0xFF) {
        case 1:
        case 5:
        case 6:
        case 7: return TSymbolKind::Waypoint;
        case 3: return TSymbolKind::Polyline;
        default: return TSymbolKind::Other;
    }
}

TOverlaySections FindOverlaySections(std::string_view text) {
    TSectionCollector collector(text);
    TLineCursor cursor(text);
    for (std::size_t start = 0;; start = cursor.Position()) {
        std::string_view raw;
        if (!cursor.Next(raw)) break;
        const TProfileLine line = ParseProfileLine(raw);
        if (line.Kind == TProfileLine::TKind::Section)
            collector.Begin(line.Name, start, cursor.Position());
        else if (line.Kind == TProfileLine::TKind::Key)
            collector.Take(line.Name, line.Value);
    }
    return collector.Finish();
}
