#pragma once

#include <bitset>
#include <cstdint>

// The protocols and data types the system knows. Ordinals are fixed: 0..3 carry nothing.
enum class TGarminProtocol : std::uint8_t {
    A100 = 4,
    A200,
    A201,
    A300,
    A301,
    A400,
    A500,
    A600,
    A700,
    A800,
    D100 = 14,
    D101,
    D102,
    D103,
    D104,
    D105,
    D106,
    D107,
    D108,
    D109,
    D150 = 24,
    D151,
    D152,
    D154,
    D155,
    D200 = 29,
    D201,
    D202,
    D210 = 32,
    D300 = 33,
    D301,
    D310 = 35,
    D400 = 36,
    D403,
    D450,
    D500 = 39,
    D501,
    D550,
    D551,
    D600 = 43,
    D700 = 44,
    D800 = 45,
    // Later track formats, after the fixed ordinals.
    A302 = 46,
    D302,
    D311,
    D312,
};

inline constexpr int GarminProtocolCount = 50;

// A set of protocols: member n is bit n.
class TGarminProtocols {
public:
    TGarminProtocols() = default;
    TGarminProtocols(std::initializer_list<TGarminProtocol> members) {
        for (TGarminProtocol p : members) Include(p);
    }

    void Include(TGarminProtocol p) { Bits.set(static_cast<std::size_t>(p)); }
    bool Contains(TGarminProtocol p) const { return Bits.test(static_cast<std::size_t>(p)); }
    bool Empty() const { return Bits.none(); }
    void Clear() { Bits.reset(); }

    bool operator==(const TGarminProtocols&) const = default;

private:
    std::bitset<GarminProtocolCount> Bits;
};
