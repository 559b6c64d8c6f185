#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "base/ErrorMessage.h"
#include "garmin/link/GarminPacket.h"

// Why a link cannot go on: writing or reading failed, its channel vanished, or the receiver
// stopped acknowledging an upload.
enum class TLinkFault : std::uint8_t { Failed, Lost, Unanswered };

struct TLinkFailure {
    TLinkFault Fault = TLinkFault::Failed;
    std::string Message;
    std::exception_ptr Error;
};

// A failure of writing or reading, held for the link's owner.
inline TLinkFailure FailureOf(const std::exception_ptr& error) {
    return {TLinkFault::Failed, ErrorMessage(error), error};
}

// Sends packets to a receiver and hears its packets, over a byte channel. How packets are
// framed, acknowledged and resent is the link's own: the engine sees application packets only.
class TPacketLink {
public:
    virtual ~TPacketLink() = default;

    // Queues a packet; the link sends it when the ones before it are through. Throws when the
    // channel refuses it.
    virtual void SendPacket(const TGarminPacket& packet) = 0;
    // Drops every packet that has not been sent through yet.
    virtual void ClearQueue() = 0;
    // The receiver answered the request `packetId`, so it took it: the request need not go again.
    virtual void TakeAsAcknowledged(std::uint8_t packetId) = 0;
    // From here on a packet equal to the last one handed up is new again: the receiver answers
    // every identification with the same product data.
    virtual void ForgetLastPacket() = 0;
    // Sends the packet that waits for its answer again.
    virtual void Resend() = 0;
    // While an upload's records go, a packet that waits for its acknowledgement goes again soon,
    // at once after a damaged frame, and the link gives up when the receiver leaves one
    // unanswered too often. A download's few requests keep their long wait: the receiver
    // answers some of them with a whole transfer, which a resend would start again.
    virtual void SetUploading(bool uploading) = 0;
    // The host's tick, with the milliseconds since the last one.
    virtual void TimerTick(std::int32_t elapsed) = 0;
    // Whether the line can change its rate, and the change itself once what was sent has left.
    virtual bool CanChangeRate() const = 0;
    virtual void ChangeRate(std::int32_t baud) = 0;
    // How long the last bytes written may still need at the line's rate: a drained port has
    // queued them, not yet sent them. Zero on a line without a rate.
    virtual std::int32_t MillisecondsToLeave() const = 0;
    // Good packets heard so far, the link's own included and resends of the same packet left
    // out; a host that watches for a silent receiver compares it.
    virtual std::uint64_t PacketsReceived() const = 0;

    // A packet of the receiver's, handed up once.
    std::function<void(const TGarminPacket& packet)> OnPacket;
    // The receiver took the oldest waiting packet; `remaining` still wait.
    std::function<void(std::int32_t remaining)> OnQueueAdvanced;
    // The product request went unanswered; it waits until Resend or ClearQueue.
    std::function<void()> OnRequestUnanswered;
    std::function<void(const TLinkFailure& failure)> OnFailed;
};
