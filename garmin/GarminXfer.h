#pragma once

// Public face of the transfer component. Internals are filled in by the engine's own files.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "garmin/TransferUi.h"
#include "garmin/capabilities/GarminCapabilities.h"
#include "garmin/link/GarPacket.h"
#include "garmin/records/GarminRecords.h"

class TGarmin;

using TKipGpsTxEvent = std::function<void(TGarmin& sender, const std::string& data)>;
using TGarminRxWaypointEvent = std::function<void(TGarmin& sender, const TGarminWaypoint& waypoint)>;
using TGarminRxRouteEvent = std::function<void(TGarmin& sender, const TGarminRoute& route)>;
using TGarminRxTrackEvent = std::function<void(TGarmin& sender, const TGarminTrack& track)>;

// PUBLIC API CONTRACT (hosts code against exactly this):
//   explicit TGarmin(TGarminUi& ui);
//   void ReceiveData(const std::string& bytes);   // bytes read from the port, any split
//   void TimerTick();                             // the host calls it every 1000 ms
//   void DownloadWaypoints(); void DownloadRoutes(); void DownloadTracks();
//   void UploadWaypoints(const std::vector<TGarminWaypoint>& waypoints);
//   void UploadRoute(const std::string& name, const TGarminRoute& route);
//   TKipGpsTxEvent OnTx; TGarminRxWaypointEvent OnRxWaypoint;
//   TGarminRxRouteEvent OnRxRoute; TGarminRxTrackEvent OnRxTrack;
//   const TProductData& Product() const; const TGarminCapabilities& Capabilities() const;
// Transfer operations are modal: they return when the status dialog's Execute returns.
// An exception while one received packet is handled is caught inside ReceiveData and
// passed to TGarminUi::ReportError; the rest of the bytes are still parsed.
