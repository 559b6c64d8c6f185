/*
 * Builds the complete packet list of one transfer in memory. Each download function encodes its
 * part of the data set into a body, with record layouts chosen from the receiver's protocol sets,
 * and Framed then puts the opening and closing packets around it. The announced count is taken
 * from the finished body, so headers and links count as records too.
 */
#include "sim/DownloadSequence.h"

#include "garmin/RouteRecords.h"
#include "garmin/capabilities/FormatSelection.h"
#include "garmin/records/RecordBytes.h"
#include "garmin/records/TrackPointFormats.h"
#include "sim/ReceiverRecords.h"

namespace {

using P = TGarminProtocol;

std::string U16Data(std::size_t value) {
    std::string data;
    AppendU16(data, static_cast<std::uint16_t>(value));
    return data;
}

// Records, the body, Xfer_Cmplt: the count is the body's length.
std::vector<TGarminPacket> Framed(std::vector<TGarminPacket> body, std::uint16_t command) {
    std::vector<TGarminPacket> packets;
    // Two more than the body, for the Records and Xfer_Cmplt packets.
    packets.reserve(body.size() + 2);
    packets.push_back({Pid::Records, U16Data(body.size())});
    for (TGarminPacket& p : body) packets.push_back(std::move(p));
    packets.push_back({Pid::XferCmplt, U16Data(command)});
    return packets;
}

}  // namespace

std::vector<TGarminPacket> WaypointDownload(const TSimDataSet& data, const TGarminCapabilities& caps) {
    std::vector<TGarminPacket> body;
    for (const TGarminWaypoint& w : data.Waypoints)
        body.push_back({Pid::WptData, EncodeWaypoint(w, caps.WaypointProtocols)});
    return Framed(std::move(body), DeviceCommand::TransferWpt);
}

std::vector<TGarminPacket> RouteDownload(const TSimDataSet& data, const TGarminCapabilities& caps) {
    const TGarminProtocols& set = caps.RouteProtocols;
    // A200 wins when the set holds both.
    const bool links = !set.Contains(P::A200) && set.Contains(P::A201);
    std::vector<TGarminPacket> body;
    for (const TSimRoute& route : data.Routes) {
        body.push_back({Pid::RteHdr, EncodeRouteHeader(static_cast<std::uint8_t>(route.Number), route.Name, set)});
        for (std::size_t i = 0; i < route.Points.size(); ++i) {
            // Links stand only between neighbouring points: a route of three points gives one
            // header, three points and two links, so it adds 6 to the count.
            if (links && i > 0) body.push_back({Pid::RteLinkData, RouteLinkRecord()});
            body.push_back({Pid::RteWptData, EncodeWaypoint(route.Points[i], set)});
        }
    }
    return Framed(std::move(body), DeviceCommand::TransferRte);
}

std::vector<TGarminPacket> TrackDownload(const TSimDataSet& data, const TGarminCapabilities& caps) {
    const TGarminProtocols& set = caps.TrackProtocols;
    const bool headers = TrackHasHeader(set);
    std::vector<TGarminPacket> body;
    for (std::size_t t = 0; t < data.Tracks.size(); ++t) {
        const TSimTrack& track = data.Tracks[t];
        // The zero-based position in the data set serves as the track's index, for the header
        // format that carries one.
        if (headers) body.push_back({Pid::TrkHdr, EncodeTrackHeader(track, static_cast<std::uint16_t>(t), set)});
        for (std::size_t i = 0; i < track.Points.size(); ++i) {
            const TGarminTrackPoint& point = track.Points[i];
            // The first point starts a segment whatever the data says; without headers nothing
            // else would separate one track from the next.
            body.push_back({Pid::TrkData, EncodeTrackPoint(point, i == 0 || point.NewSegment, set)});
        }
    }
    return Framed(std::move(body), DeviceCommand::TransferTrk);
}
