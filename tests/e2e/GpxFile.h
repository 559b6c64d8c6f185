#pragma once

// Just enough GPX for the tests: what GPSBabel writes after a download, and the files it
// reads for an upload.
#include <optional>
#include <string>
#include <vector>

#include "sim/DataSet.h"

struct TGpxPoint {
    double Latitude = 0.0;
    double Longitude = 0.0;
    std::string Name;
    std::string Comment;
    std::optional<double> Elevation;
    std::string Time;  // as written, ISO 8601
};

struct TGpxRoute {
    std::string Name;
    std::vector<TGpxPoint> Points;
};

struct TGpxTrack {
    std::string Name;
    std::vector<std::vector<TGpxPoint>> Segments;
};

struct TGpxFile {
    std::vector<TGpxPoint> Waypoints;
    std::vector<TGpxRoute> Routes;
    std::vector<TGpxTrack> Tracks;
};

TGpxFile ParseGpx(const std::string& text);
// Waypoints and routes of a data set as GPX 1.1.
std::string DataSetGpx(const TSimDataSet& data);
