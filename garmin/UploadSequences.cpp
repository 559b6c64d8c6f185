/*
 * Sends waypoints, a route or tracks to the receiver, each as one transfer over PacketLink. The
 * sequences share a course: encode what the ToSend members hold in the format CapabilitySets
 * selects, announce the number of records, send them in order, then close through QueueUploadEnd.
 * A route may first have to wait for its number, so SendRoute can return with nothing sent and
 * SendRouteRecords runs from the answer. Too many records throw before the first packet.
 */
#include <string>
#include <vector>

#include "base/QuillonError.h"
#include "garmin/Garmin.h"
#include "garmin/RouteRecords.h"
#include "garmin/capabilities/FormatSelection.h"
#include "garmin/records/RecordBytes.h"
#include "garmin/records/TrackPointFormats.h"

namespace {

// A records packet counts in 16 bits.
constexpr std::size_t MaxUploadRecords = 65'535;

// The low 16 bits, little-endian.
std::string U16Data(std::int32_t value) {
    std::string data;
    // 300 is 0x012C and goes as the bytes 2C 01.
    AppendU16(data, static_cast<std::uint16_t>(value));
    return data;
}

}  // namespace

// Every record is encoded before the first packet goes: a name that cannot be given sends
// nothing of the transfer.
void TGarmin::SendWaypoints() {
    // An empty list sends nothing at all, not even a count of 0.
    if (WaypointsToSend.empty()) return;
    // Checked here because U16Data would cut the count silently: 65,536 waypoints would be
    // announced as 0.
    if (WaypointsToSend.size() > static_cast<std::size_t>(MaxUploadWaypoints))
        throw TQuillonError("Upload has " + std::to_string(WaypointsToSend.size()) +
                            " waypoints; one upload holds at most " + std::to_string(MaxUploadWaypoints));
    std::vector<std::string> records;
    records.reserve(WaypointsToSend.size());
    for (const TGarminWaypoint& waypoint : WaypointsToSend)
        records.push_back(EncodeWaypoint(UnderSentName(waypoint), CapabilitySets.WaypointProtocols));
    const auto count = static_cast<std::int32_t>(records.size());
    PacketLink->SendPacket({Pid::Records, U16Data(count)});
    for (std::string& record : records) PacketLink->SendPacket({Pid::WptData, std::move(record)});
    QueueUploadEnd(count);
}

void TGarmin::SendRoute() {
    const auto pointCount = static_cast<std::int32_t>(RoutePointsToSend.size());
    // The limit comes from A201, where 32,767 points make 65,534 records and one more would wrap
    // to 0. It holds for A200 too, though its count is smaller.
    if (pointCount > MaxRoutePoints)
        throw TQuillonError("Route has " + std::to_string(pointCount) + " points; a route holds at most " +
                            std::to_string(MaxRoutePoints));
    // The header has no place for a number, so the user is not asked and the 0 goes unused.
    if (!RouteHeaderHasNumber(CapabilitySets.RouteProtocols)) return SendRouteRecords(0);
    if (RouteNumberToSend) return SendRouteRecords(*RouteNumberToSend);
    // Declined, the transfer waits on until it is cancelled.
    Operation.AskRouteNumber([answered = ForThisTransfer(), this](std::optional<std::int32_t> number) {
        // The answer may come long after this method returned, so the sending goes through the
        // wrapper taken when the question was asked.
        answered([&] {
            if (number) SendRouteRecords(*number);
        });
    });
}

void TGarmin::SendRouteRecords(std::int32_t routeNumber) {
    const TGarminProtocols& protocols = CapabilitySets.RouteProtocols;
    std::vector<std::string> points = EncodeRoutePoints();
    // Three points count as 4 records under A200 (header and points) and as 6 under A201 (two
    // links more).
    const std::int32_t count = RouteRecordsCount(static_cast<std::int32_t>(RoutePointsToSend.size()), protocols);
    PacketLink->SendPacket({Pid::Records, U16Data(count)});
    // The member itself changes, so whatever reads it later sees the name as sent.
    RouteNameToSend = UpperCaseLatinLetters(RouteNameToSend);
    PacketLink->SendPacket(
        {Pid::RteHdr, EncodeRouteHeader(static_cast<std::uint8_t>(routeNumber), RouteNameToSend, protocols)});
    // A set that holds both A200 and A201 goes without links. With neither, points is empty and
    // the loop sends nothing.
    const bool links = !protocols.Contains(TGarminProtocol::A200);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A link stands between two points, so the first point has none before it: point, link,
        // point, link, point.
        if (links && i > 0) PacketLink->SendPacket({Pid::RteLinkData, RouteLinkRecord()});
        PacketLink->SendPacket({Pid::RteWptData, std::move(points[i])});
    }
    QueueUploadEnd(count);
}

// Before the first packet of the route, as for waypoints; none where the route set sends none.
std::vector<std::string> TGarmin::EncodeRoutePoints() const {
    const TGarminProtocols& protocols = CapabilitySets.RouteProtocols;
    // Returning here also keeps EncodeWaypoint from throwing over a missing format when only the
    // header is sent.
    if (!protocols.Contains(TGarminProtocol::A200) && !protocols.Contains(TGarminProtocol::A201)) return {};
    std::vector<std::string> points;
    points.reserve(RoutePointsToSend.size());
    for (const TGarminWaypoint& point : RoutePointsToSend)
        points.push_back(EncodeWaypoint(UnderSentName(point), protocols));
    return points;
}

TGarminWaypoint TGarmin::UnderSentName(const TGarminWaypoint& waypoint) const {
    TGarminWaypoint sent = waypoint;
    // Works on a copy, so the lists to send keep their own names. Without SentName the name goes
    // unchanged.
    if (SentName) sent.Name = SentName(waypoint.Name);
    return sent;
}

// Every record before the first packet, as for waypoints.
void TGarmin::SendTracks() {
    if (CapabilitySets.TrackProtocols.Empty()) {
        NotSupported = true;
        return End(true);
    }
    std::vector<TGarminPacket> records = EncodeTracks();
    // Headers count as records too: two tracks of 100 points each make 202 where the format has
    // headers.
    if (records.size() > MaxUploadRecords)
        throw TQuillonError("Tracks have " + std::to_string(records.size()) + " records; one upload holds at most " +
                            std::to_string(MaxUploadRecords));
    const auto count = static_cast<std::int32_t>(records.size());
    PacketLink->SendPacket({Pid::Records, U16Data(count)});
    for (TGarminPacket& record : records) PacketLink->SendPacket(std::move(record));
    QueueUploadEnd(count, DeviceCommand::TransferTrk);
}

std::vector<TGarminPacket> TGarmin::EncodeTracks() const {
    const TGarminProtocols& protocols = CapabilitySets.TrackProtocols;
    const bool headers = TrackHasHeader(protocols);
    std::vector<TGarminPacket> records;
    for (std::size_t t = 0; t < TracksToSend.size(); ++t) {
        const TGarminTrack& track = TracksToSend[t];
        // The header carries the track's index, from 0, and precedes its points. A track without
        // points still sends its header.
        if (headers)
            records.push_back({Pid::TrkHdr, EncodeTrackHeader(track.Name, static_cast<std::uint16_t>(t), protocols)});
        for (std::size_t i = 0; i < track.Points.size(); ++i) {
            TGarminTrackPoint point = track.Points[i];
            // The first point always opens a segment; without headers nothing else separates one
            // track from the next.
            point.NewSegment = point.NewSegment || i == 0;
            records.push_back({Pid::TrkData, EncodeTrackPoint(point, protocols)});
        }
    }
    return records;
}

// Transfer complete carries command 7 for routes too; tracks end with their own command.
void TGarmin::QueueUploadEnd(std::int32_t recordsCount, std::uint16_t command) {
    PacketLink->SendPacket({Pid::XferCmplt, U16Data(command)});
    // The range is one more than the announced records: 10 records give 11.
    SetProgressRange(recordsCount + 1);
    QueueProgress = true;
}
