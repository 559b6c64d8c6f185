#pragma once

#include <cstdint>
#include <string>

#include "garmin/capabilities/GarminProtocols.h"
#include "garmin/records/GarminRecords.h"

// The route records of the route transfer: header layouts D200/D201/D202 (the first one the
// route set holds decides), the records count, and the fixed D210 link between two points.

enum class TRouteHeaderLayout { D200, D201, D202, None };

TRouteHeaderLayout RouteHeaderLayout(const TGarminProtocols& routeProtocols);

// Only the layouts with a number field need the route-number question.
bool RouteHeaderHasNumber(const TGarminProtocols& routeProtocols);

// Header data to send. Without a known layout the name-only D202 form is sent. The D202
// name is cut so that the header fits one packet.
std::string EncodeRouteHeader(std::uint8_t number, const std::string& name, const TGarminProtocols& routeProtocols);

// Sets Name and Number from a received header. Fields the data does not reach become
// empty or 0; without a known layout both keep their values.
void DecodeRouteHeader(const std::string& data, const TGarminProtocols& routeProtocols, TGarminRoute& route);

// The records packet announces its count in 16 bits: 2n under A201, n + 1 under A200. A route
// above this would announce a wrong count, so neither the upload nor the planner takes one.
inline constexpr std::int32_t MaxRoutePoints = 32'767;
// Likewise the waypoints of one upload: the records packet counts them in 16 bits.
inline constexpr std::int32_t MaxUploadWaypoints = 65'535;

// Records that follow the records packet: header and points under A200, header, points and
// links under A201, and the header alone when the set holds neither (no points are sent).
std::int32_t RouteRecordsCount(std::int32_t pointCount, const TGarminProtocols& routeProtocols);

// Link class 0 (direct line), subclass 6 x 00 + 12 x FF, empty identifier: 21 bytes.
const std::string& RouteLinkRecord();

// Only a to z change, so that names leave in the form the receiver lists them.
std::string UpperCaseLatinLetters(std::string text);
