#include <string>

#include "base/QuillonError.h"
#include "garmin/Garmin.h"
#include "garmin/RouteRecords.h"
#include "garmin/capabilities/FormatSelection.h"
#include "garmin/records/RecordBytes.h"

namespace {

// The low 16 bits, little-endian.
std::string U16Data(std::int32_t value) {
    std::string data;
    AppendU16(data, static_cast<std::uint16_t>(value));
    return data;
}

}  // namespace

void TGarmin::SendWaypoints() {
    if (WaypointsToSend.empty()) return;
    if (WaypointsToSend.size() > static_cast<std::size_t>(MaxUploadWaypoints))
        throw TQuillonError("Upload has " + std::to_string(WaypointsToSend.size()) +
                            " waypoints; one upload holds at most " + std::to_string(MaxUploadWaypoints));
    const auto count = static_cast<std::int32_t>(WaypointsToSend.size());
    PacketLink->SendPacket({Pid::Records, U16Data(count)});
    for (const TGarminWaypoint& waypoint : WaypointsToSend)
        PacketLink->SendPacket({Pid::WptData, EncodeWaypoint(waypoint, CapabilitySets.WaypointProtocols)});
    QueueUploadEnd(count);
}

void TGarmin::SendRoute() {
    const auto pointCount = static_cast<std::int32_t>(RoutePointsToSend.size());
    if (pointCount > MaxRoutePoints)
        throw TQuillonError("Route has " + std::to_string(pointCount) + " points; a route holds at most " +
                            std::to_string(MaxRoutePoints));
    if (!RouteHeaderHasNumber(CapabilitySets.RouteProtocols)) return SendRouteRecords(0);
    // Declined, the transfer waits on until it is cancelled.
    Operation.AskRouteNumber([answered = ForThisTransfer(), this](std::optional<std::int32_t> number) {
        answered([&] {
            if (number) SendRouteRecords(*number);
        });
    });
}

void TGarmin::SendRouteRecords(std::int32_t routeNumber) {
    const TGarminProtocols& protocols = CapabilitySets.RouteProtocols;
    const std::int32_t count = RouteRecordsCount(static_cast<std::int32_t>(RoutePointsToSend.size()), protocols);
    PacketLink->SendPacket({Pid::Records, U16Data(count)});
    RouteNameToSend = UpperCaseLatinLetters(RouteNameToSend);
    PacketLink->SendPacket(
        {Pid::RteHdr, EncodeRouteHeader(static_cast<std::uint8_t>(routeNumber), RouteNameToSend, protocols)});
    SendRoutePoints();
    QueueUploadEnd(count);
}

void TGarmin::SendRoutePoints() {
    const TGarminProtocols& protocols = CapabilitySets.RouteProtocols;
    const bool links = !protocols.Contains(TGarminProtocol::A200);
    if (links && !protocols.Contains(TGarminProtocol::A201)) return;
    for (std::size_t i = 0; i < RoutePointsToSend.size(); ++i) {
        if (links && i > 0) PacketLink->SendPacket({Pid::RteLinkData, RouteLinkRecord()});
        PacketLink->SendPacket({Pid::RteWptData, EncodeWaypoint(RoutePointsToSend[i], protocols)});
    }
}

// Transfer complete carries command 7 for routes too.
void TGarmin::QueueUploadEnd(std::int32_t recordsCount) {
    PacketLink->SendPacket({Pid::XferCmplt, U16Data(DeviceCommand::TransferWpt)});
    SetProgressRange(recordsCount + 1);
    QueueProgress = true;
}
