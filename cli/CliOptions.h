#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "garmin/LineRates.h"
#include "garmin/RecordKind.h"
#include "garmin/records/WaypointFormats.h"
#include "gpx/TransferFileKind.h"
#include "transfer/PlanFitting.h"

// Silence after which a run gives up; long enough for two unanswered product requests.
inline constexpr int DefaultTimeoutSeconds = 10;
// Route headers hold their number in one byte.
inline constexpr std::int32_t MaxRouteNumber = 255;
// The largest timeout that a 32-bit millisecond timer holds.
inline constexpr int MaxTimeoutSeconds = 2'147'483;

enum class TCliCommand { None, Download, Upload, Convert, Ports };

// quillon-cli convert [--format gpx|overlay] IN OUT
struct TConvertOptions {
    std::string Input;
    std::string Output;
    TTransferFileKind OutputKind = TTransferFileKind::Overlay;  // Overlay or Gpx
};

struct TCliOptions {
    TCliCommand Command = TCliCommand::None;
    bool Help = false;
    bool Version = false;
    bool DryRun = false;
    bool Quiet = false;                        // errors only
    bool Verify = false;                       // read the receiver again to check the transfer
    QString PortArgument;                      // as given: "COM3" or a path
    QString PortDevice;                        // the device it names
    std::int32_t RouteNumber = 0;              // of the first uploaded route; the next ones count on
    std::size_t NameLength = FixedNameLength;  // of the receiver a dry run names for
    std::optional<TTransferFileKind> Format;   // of download's FILE or convert's OUT, as --format names it
    int TimeoutSeconds = DefaultTimeoutSeconds;
    std::int32_t Baud = BaseLineRate;  // asked of the receiver after its identification
    std::string File;
    std::string TraceFile;       // of --trace; empty: no trace
    TRecordKinds Kinds;          // of a download: all when none was chosen
    TPlanFit Fit;                // of an upload
    TConvertOptions Conversion;  // of convert, which takes --format only
};

// Wrong usage: the message says what is wrong; the program exits with status 2.
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program name. Throws TUsageError.
TCliOptions ParseCliOptions(const std::vector<std::string>& args);
std::string CliUsage();
std::string CliVersion();
