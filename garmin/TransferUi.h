#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The transfer status dialog as the engine sees it. The host owns the real dialog:
// a Qt dialog in the desktop program, a terminal display in the CLI, a script in tests.
class TXferStatus {
public:
    virtual ~TXferStatus() = default;

    virtual void Reset() = 0;  // position 0, maximum 100, message cleared
    virtual int GetMax() const = 0;
    virtual int GetPosition() const = 0;
    virtual void SetMessage(const std::string& text) = 0;  // Windows-1252 bytes; shown up to a zero byte
    virtual void SetMax(int max) = 0;
    virtual void SetProgress(int position) = 0;
    virtual bool Execute() = 0;     // the modal wait; true when ended with OK
    virtual void EndModalOk() = 0;  // ends the modal wait with OK
    virtual bool IsShowing() const = 0;
};

// Everything the engine asks of its user.
class TGarminUi {
public:
    virtual ~TGarminUi() = default;

    // One status dialog per transfer; the engine destroys it when the transfer ends.
    virtual std::unique_ptr<TXferStatus> CreateStatusDialog() = 0;
    // The route-number question; routeNumber holds 0 on entry. False when cancelled.
    virtual bool AskRouteNumber(std::int32_t& routeNumber) = 0;
    // The identification-timeout question with its text; true for OK.
    virtual bool AskInitTimeout(const std::string& text) = 0;
    // A failure that ended the handling of one received packet (after its acknowledgement).
    virtual void ReportError(const std::string& message) = 0;
};
