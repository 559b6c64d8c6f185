#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "garmin/XferStatus.h"

// Everything the engine asks of its user. The texts of the questions are the user interface's.
class TGarminUi {
public:
    virtual ~TGarminUi() = default;

    // One status dialog per transfer; the engine destroys it when the transfer ends.
    virtual std::unique_ptr<TXferStatus> CreateStatusDialog() = 0;
    // The route-number question; routeNumber holds 0 on entry. False when cancelled.
    virtual bool AskRouteNumber(std::int32_t& routeNumber) = 0;
    // The receiver did not answer its identification: asks whether to keep trying (the receiver
    // may be set to another protocol than Garmin's). True keeps trying.
    virtual bool AskInitTimeout() = 0;
    // A failure that ended the handling of one received packet (after its acknowledgement).
    virtual void ReportError(const std::string& message) = 0;
};
