/*
 * Builds one JSON text from an upload record, with the data set's converters for waypoints, routes
 * and tracks, and writes it to a file. Packet data goes through Hex because raw bytes need not be
 * UTF-8, which the JSON library demands of strings when it dumps them.
 */
#include "sim/UploadRecordJson.h"

#include <cstdio>
#include <fstream>

#include "base/QuillonError.h"
#include "sim/DataSetJson.h"

using nlohmann::json;

namespace {

std::string Hex(const std::string& bytes) {
    std::string text;
    for (char c : bytes) {
        char pair[3];
        // Where char is signed, E9 passed without the cast would print as FFFFFFE9 and be cut to
        // FF.
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(c));
        text += pair;
    }
    return text;
}

}  // namespace

std::string UploadRecordJson(const TUploadRecord& record) {
    json waypoints = json::array();
    for (const TGarminWaypoint& w : record.Waypoints) waypoints.push_back(WaypointToJson(w));
    json routes = json::array();
    for (std::size_t i = 0; i < record.Routes.size(); ++i) {
        json route = RouteToJson(record.Routes[i]);
        route["links"] = record.RouteLinks[i];
        routes.push_back(route);
    }
    json tracks = json::array();
    for (const TSimTrack& track : record.Tracks) tracks.push_back(TrackToJson(track));
    json packets = json::array();
    for (const TGarminPacket& p : record.Packets) packets.push_back({{"id", p.PacketId}, {"data", Hex(p.Data)}});
    const json out = {{"waypoints", waypoints},
                      {"routes", routes},
                      {"tracks", tracks},
                      {"record_counts", record.RecordCounts},
                      {"completions", record.Completions},
                      {"packets", packets},
                      {"errors", record.Errors}};
    return out.dump(1) + "\n";
}

void WriteUploadRecord(const TUploadRecord& record, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << UploadRecordJson(record);
    // Closing flushes the buffer, so the check below also sees a write that fails only then.
    file.close();
    if (!file) throw TQuillonError("Cannot write the record " + path);
}
