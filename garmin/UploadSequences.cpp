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
    if (TxWaypoints.empty()) return;
    if (TxWaypoints.size() > static_cast<std::size_t>(MaxUploadWaypoints))
        throw TQuillonError("Upload has " + std::to_string(TxWaypoints.size()) +
                            " waypoints; one upload holds at most " + std::to_string(MaxUploadWaypoints));
    const auto count = static_cast<std::int32_t>(TxWaypoints.size());
    SendPacket({Pid::Records, U16Data(count)});
    for (const TGarminWaypoint& waypoint : TxWaypoints)
        SendPacket({Pid::WptData, EncodeWaypoint(waypoint, CapabilitySets.WaypointProtocols)});
    QueueUploadEnd(count);
}

void TGarmin::SendRoute() {
    const auto pointCount = static_cast<std::int32_t>(TxRoutePoints.size());
    if (pointCount > MaxRoutePoints)
        throw TQuillonError("Route has " + std::to_string(pointCount) + " points; a route holds at most " +
                            std::to_string(MaxRoutePoints));
    const TGarminProtocols& protocols = CapabilitySets.RouteProtocols;
    std::int32_t routeNumber = 0;
    if (RouteHeaderHasNumber(protocols) && !Ui.AskRouteNumber(routeNumber)) return;
    if (Cancelled) return;  // while the question was open
    const std::int32_t count = RouteRecordsCount(pointCount, protocols);
    SendPacket({Pid::Records, U16Data(count)});
    TxRouteName = UpperCaseLatinLetters(TxRouteName);
    SendPacket({Pid::RteHdr, EncodeRouteHeader(static_cast<std::uint8_t>(routeNumber), TxRouteName, protocols)});
    SendRoutePoints();
    QueueUploadEnd(count);
}

void TGarmin::SendRoutePoints() {
    const TGarminProtocols& protocols = CapabilitySets.RouteProtocols;
    const bool links = !protocols.Contains(TGarminProtocol::A200);
    if (links && !protocols.Contains(TGarminProtocol::A201)) return;
    for (std::size_t i = 0; i < TxRoutePoints.size(); ++i) {
        if (links && i > 0) SendPacket({Pid::RteLinkData, RouteLinkRecord()});
        SendPacket({Pid::RteWptData, EncodeWaypoint(TxRoutePoints[i], protocols)});
    }
}

// Transfer complete carries command 7 for routes too.
void TGarmin::QueueUploadEnd(std::int32_t recordsCount) {
    SendPacket({Pid::XferCmplt, U16Data(Cmnd::TransferWpt)});
    if (!StatusDlg) return;
    StatusDlg->SetMax(recordsCount + 1);
    QueueProgress = true;
}
