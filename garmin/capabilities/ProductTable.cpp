/*
 * Derives what a receiver can exchange from its product id and software version, using a constant
 * table. ParseProductData reads the packet, empties the sets and then lets ProductCapabilities
 * fill them from the first matching row, which CapabilitiesOf turns into protocol sets. A product
 * without a row is no error: its fields are stored and its sets stay empty. ProductStatusMessage
 * formats the stored fields afterwards and does not depend on the table.
 */
#include "garmin/capabilities/ProductTable.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "garmin/records/RecordBytes.h"

namespace {

using P = TGarminProtocol;

// The largest 16-bit value, so as an inclusive upper bound it admits any version and needs no
// special case in the search.
constexpr std::uint16_t AnyVersion = 0xFFFF;

// One row of the table: the data types of a product within a range of software versions.
struct TProductRow {
    std::uint16_t Id;
    std::uint16_t FirstVersion;
    // Inclusive, like FirstVersion: for product 29, version 399 still gives D101 and version 400
    // gives D102.
    std::uint16_t LastVersion;
    P Waypoint;
    P RouteHeader;
    // A flag is enough here, because a row with tracks stands for the one pair A300 and D300.
    bool Track;
    // Empty when the product has no proximity waypoints; A400 is then left out as well.
    std::optional<P> Proximity;
    P Almanac;
};

constexpr auto None = std::nullopt;

// The search takes the first row that fits, so the version ranges of one id must not overlap, and
// a gap between them would leave those versions without capabilities. Product 77 has four
// adjoining ranges: version 349 gets D403 proximity, 350 to 360 get none, and 361 gets D403 again.
constexpr TProductRow Rows[] = {
    {7, 0, AnyVersion, P::D100, P::D200, false, None, P::D500},
    {13, 0, AnyVersion, P::D100, P::D200, true, P::D400, P::D500},
    {14, 0, AnyVersion, P::D100, P::D200, false, P::D400, P::D500},
    {15, 0, AnyVersion, P::D151, P::D200, false, P::D151, P::D500},
    {18, 0, AnyVersion, P::D100, P::D200, true, P::D400, P::D500},
    {20, 0, AnyVersion, P::D150, P::D201, false, P::D450, P::D550},
    {22, 0, AnyVersion, P::D152, P::D200, true, P::D152, P::D500},
    {23, 0, AnyVersion, P::D100, P::D200, true, P::D400, P::D500},
    {24, 0, AnyVersion, P::D100, P::D200, true, P::D400, P::D500},
    {25, 0, AnyVersion, P::D100, P::D200, true, P::D400, P::D500},
    {29, 0, 399, P::D101, P::D201, true, P::D101, P::D500},
    {29, 400, AnyVersion, P::D102, P::D201, true, P::D102, P::D500},
    {31, 0, AnyVersion, P::D100, P::D201, true, None, P::D500},
    {33, 0, AnyVersion, P::D150, P::D201, false, P::D450, P::D550},
    {34, 0, AnyVersion, P::D150, P::D201, false, P::D450, P::D550},
    {35, 0, AnyVersion, P::D100, P::D200, true, P::D400, P::D500},
    {36, 0, 299, P::D152, P::D200, true, P::D152, P::D500},
    {36, 300, AnyVersion, P::D152, P::D200, true, None, P::D500},
    {39, 0, AnyVersion, P::D151, P::D201, true, None, P::D500},
    {41, 0, AnyVersion, P::D100, P::D201, true, None, P::D500},
    {42, 0, AnyVersion, P::D100, P::D200, true, P::D400, P::D500},
    {44, 0, AnyVersion, P::D101, P::D201, true, P::D101, P::D500},
    {45, 0, AnyVersion, P::D152, P::D201, true, None, P::D500},
    {47, 0, AnyVersion, P::D100, P::D201, true, None, P::D500},
    {48, 0, AnyVersion, P::D154, P::D201, true, None, P::D501},
    {49, 0, AnyVersion, P::D102, P::D201, true, P::D102, P::D501},
    {50, 0, AnyVersion, P::D152, P::D201, true, None, P::D501},
    {52, 0, AnyVersion, P::D150, P::D201, false, P::D450, P::D550},
    {53, 0, AnyVersion, P::D152, P::D201, true, None, P::D501},
    {55, 0, AnyVersion, P::D100, P::D201, true, None, P::D500},
    {56, 0, AnyVersion, P::D100, P::D201, true, None, P::D500},
    {59, 0, AnyVersion, P::D100, P::D201, true, None, P::D500},
    {61, 0, AnyVersion, P::D100, P::D201, true, None, P::D500},
    {62, 0, AnyVersion, P::D100, P::D201, true, None, P::D500},
    {64, 0, AnyVersion, P::D150, P::D201, false, P::D450, P::D551},
    {71, 0, AnyVersion, P::D155, P::D201, true, None, P::D501},
    {72, 0, AnyVersion, P::D104, P::D201, true, None, P::D501},
    {73, 0, AnyVersion, P::D103, P::D201, true, None, P::D501},
    {74, 0, AnyVersion, P::D100, P::D201, true, None, P::D500},
    {76, 0, AnyVersion, P::D102, P::D201, true, P::D102, P::D501},
    {77, 0, 300, P::D100, P::D201, true, P::D400, P::D501},
    {77, 301, 349, P::D103, P::D201, true, P::D403, P::D501},
    {77, 350, 360, P::D103, P::D201, true, None, P::D501},
    {77, 361, AnyVersion, P::D103, P::D201, true, P::D403, P::D501},
    {87, 0, AnyVersion, P::D103, P::D201, true, P::D403, P::D501},
    {88, 0, AnyVersion, P::D102, P::D201, true, P::D102, P::D501},
    {95, 0, AnyVersion, P::D103, P::D201, true, P::D403, P::D501},
    {96, 0, AnyVersion, P::D103, P::D201, true, P::D403, P::D501},
    {97, 0, AnyVersion, P::D103, P::D201, true, None, P::D501},
    {98, 0, AnyVersion, P::D150, P::D201, false, P::D450, P::D551},
    {100, 0, AnyVersion, P::D103, P::D201, true, P::D403, P::D501},
    {105, 0, AnyVersion, P::D103, P::D201, true, P::D403, P::D501},
    {106, 0, AnyVersion, P::D103, P::D201, true, P::D403, P::D501},
    {112, 0, AnyVersion, P::D152, P::D201, true, None, P::D501},
};

TGarminCapabilities CapabilitiesOf(const TProductRow& row) {
    // Starts with all sets empty; the date and time, position and PVT sets stay that way, since a
    // row says nothing about them.
    TGarminCapabilities c;
    c.WaypointProtocols = {P::A100, row.Waypoint};
    // The points of a route travel as waypoints, so the waypoint type belongs in this set too.
    // WaypointNameField finds the route's format through it and would find none from the header
    // type alone.
    c.RouteProtocols = {P::A200, row.Waypoint, row.RouteHeader};
    if (row.Track) c.TrackProtocols = {P::A300, P::D300};
    if (row.Proximity) c.ProximityProtocols = {P::A400, *row.Proximity};
    c.AlmanacProtocols = {P::A500, row.Almanac};
    return c;
}

}  // namespace

bool ProductCapabilities(std::uint16_t productId, std::uint16_t softwareVersion, TGarminCapabilities& capabilities) {
    const auto row = std::find_if(std::begin(Rows), std::end(Rows), [&](const TProductRow& r) {
        return r.Id == productId && softwareVersion >= r.FirstVersion && softwareVersion <= r.LastVersion;
    });
    if (row == std::end(Rows)) return false;
    // Replaces the whole structure, so members the caller had gathered earlier are lost. Additions
    // such as those of ParseProtocolArray have to come after this call.
    capabilities = CapabilitiesOf(*row);
    return true;
}

bool ParseProductData(const TGarminPacket& packet, TProductData& product, TGarminCapabilities& capabilities) {
    const TRecordReader r(packet.Data);
    // Checked before the first store, so short data leaves both outputs as they were. It also
    // keeps substr(4) below within range: exactly 4 bytes give an empty description.
    if (!r.Holds(4)) return false;
    product.ProductID = r.U16(0);
    product.SoftwareVersion = r.U16(2);
    product.ProductDescription = packet.Data.substr(4);
    // Needed because the table call leaves the sets alone for an unknown product, which would
    // otherwise keep those of the receiver seen before.
    capabilities = TGarminCapabilities{};
    // The result is dropped on purpose: true from this function means that the packet was
    // readable, not that the product is in the table.
    ProductCapabilities(product.ProductID, product.SoftwareVersion, capabilities);
    return true;
}

std::string ProductStatusMessage(const TProductData& product) {
    const std::string& d = product.ProductDescription;
    // The description may hold several zero-terminated texts: "ABC\0DEF" shows as "ABC". Without a
    // zero byte find gives npos, and substr then takes the whole description.
    return "GPS ID: " + std::to_string(product.ProductID) + "\r\nVersion: " + std::to_string(product.SoftwareVersion) +
           "\r\nName: " + d.substr(0, d.find('\0'));
}
