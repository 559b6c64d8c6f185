/*
 * Translates between protocol members and their letter and number, in both directions, through one
 * table. Text tags are first split into letter and number and then take the same lookup as the
 * binary entries of a protocol array, so both accept the same members. An unknown name gives an
 * empty result and never throws.
 */
#include "garmin/capabilities/ProtocolTags.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

struct TProtocolName {
    TGarminProtocol Protocol;
    char Letter;
    std::uint16_t Number;
};

using P = TGarminProtocol;

// A member added to the enum needs a row here too, or it can be neither recognised nor printed.
// Pairs must stay unique, as both searches stop at the first match.
constexpr TProtocolName Names[] = {
    {P::A100, 'A', 100}, {P::A200, 'A', 200}, {P::A201, 'A', 201}, {P::A300, 'A', 300}, {P::A301, 'A', 301},
    {P::A400, 'A', 400}, {P::A500, 'A', 500}, {P::A600, 'A', 600}, {P::A700, 'A', 700}, {P::A800, 'A', 800},
    {P::D100, 'D', 100}, {P::D101, 'D', 101}, {P::D102, 'D', 102}, {P::D103, 'D', 103}, {P::D104, 'D', 104},
    {P::D105, 'D', 105}, {P::D106, 'D', 106}, {P::D107, 'D', 107}, {P::D108, 'D', 108}, {P::D109, 'D', 109},
    {P::D150, 'D', 150}, {P::D151, 'D', 151}, {P::D152, 'D', 152}, {P::D154, 'D', 154}, {P::D155, 'D', 155},
    {P::D200, 'D', 200}, {P::D201, 'D', 201}, {P::D202, 'D', 202}, {P::D210, 'D', 210}, {P::D300, 'D', 300},
    {P::D301, 'D', 301}, {P::D310, 'D', 310}, {P::D400, 'D', 400}, {P::D403, 'D', 403}, {P::D450, 'D', 450},
    {P::D500, 'D', 500}, {P::D501, 'D', 501}, {P::D550, 'D', 550}, {P::D551, 'D', 551}, {P::D600, 'D', 600},
    {P::D700, 'D', 700}, {P::D800, 'D', 800}, {P::A302, 'A', 302}, {P::D302, 'D', 302}, {P::D311, 'D', 311},
    {P::D312, 'D', 312},
};

}  // namespace

std::optional<TGarminProtocol> ProtocolFromNumber(char letter, std::uint16_t number) {
    const auto it = std::find_if(std::begin(Names), std::end(Names),
                                 [&](const TProtocolName& n) { return n.Letter == letter && n.Number == number; });
    if (it == std::end(Names)) return std::nullopt;
    return it->Protocol;
}

std::optional<TGarminProtocol> ProtocolFromTag(std::string_view tag) {
    // A tag needs a letter and at least one digit; this also guards the reads of tag[0] and of the
    // text after it.
    if (tag.size() < 2) return std::nullopt;
    std::uint16_t number = 0;
    const char* end = tag.data() + tag.size();
    const auto [ptr, ec] = std::from_chars(tag.data() + 1, end, number);
    // The number must fit 16 bits and reach the end of the tag. "D108x" stops early and "D65644"
    // is out of range, instead of wrapping round to 108. Leading zeros pass: "D0108" gives D108.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return ProtocolFromNumber(tag[0], number);
}

std::string ProtocolTag(TGarminProtocol protocol) {
    const auto it = std::find_if(std::begin(Names), std::end(Names),
                                 [&](const TProtocolName& n) { return n.Protocol == protocol; });
    if (it == std::end(Names)) return std::string();
    // The letter is joined to a std::string, so this is concatenation and not character
    // arithmetic.
    return it->Letter + std::to_string(it->Number);
}
