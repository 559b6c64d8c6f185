#include "sim/CancellingFlips.h"

#include <array>
#include <optional>
#include <vector>

#include "garmin/capabilities/FormatSelection.h"
#include "sim/DataSet.h"

namespace {

struct TFlip {
    std::size_t Set = 0;
    std::size_t Clear = 0;
    int Bit = 0;
};

// The first byte of the latitude: where two records that differ only in it differ first.
std::optional<std::size_t> PositionOffset(const TGarminProtocols& protocols) {
    TGarminWaypoint north = BlankWaypoint();
    TGarminWaypoint south = north;
    north.Latitude = 10.0;
    south.Latitude = -10.0;
    const std::string a = EncodeWaypoint(north, protocols);
    const std::string b = EncodeWaypoint(south, protocols);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return i;
    return std::nullopt;
}

// Latitude and longitude are four bytes each, least significant first: the most significant
// bytes come first, so that the damage shows on a map.
std::vector<TFlip> Flips(const std::string& record, std::size_t at) {
    static constexpr std::array<std::size_t, 8> MostSignificantFirst{3, 7, 2, 6, 1, 5, 0, 4};
    std::vector<TFlip> flips;
    for (std::size_t i : MostSignificantFirst)
        for (std::size_t j : MostSignificantFirst)
            for (int bit = 0; bit < 8 && i != j; ++bit) {
                const auto a = static_cast<unsigned char>(record[at + i]);
                const auto b = static_cast<unsigned char>(record[at + j]);
                if (!(a >> bit & 1) && (b >> bit & 1)) flips.push_back({at + i, at + j, bit});
            }
    return flips;
}

}  // namespace

bool FlipCancellingBits(std::string& record, const TGarminProtocols& protocols, int variant) {
    const std::optional<std::size_t> at = PositionOffset(protocols);
    if (!at || record.size() < *at + 8) return false;
    const std::vector<TFlip> flips = Flips(record, *at);
    if (flips.empty()) return false;
    const TFlip& flip = flips[static_cast<std::size_t>(variant) % flips.size()];
    record[flip.Set] = static_cast<char>(record[flip.Set] | (1 << flip.Bit));
    record[flip.Clear] = static_cast<char>(record[flip.Clear] & ~(1 << flip.Bit));
    return true;
}
