#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "garmin/link/Framing.h"
#include "garmin/link/GarPacket.h"

// Stop-and-wait link: every packet but ACK/NAK waits in a ring as its finished frame; only the
// head is on the line until the receiver acknowledges it. The link acknowledges every good
// packet itself before its owner sees it, answers ACK and NAK itself, and asks for a damaged
// frame again with a NAK when nothing of its own waits. A packet identical to the one before it
// is the receiver's resend after a lost acknowledgement: acknowledged again, but not handed up.
// The owner supplies the line and learns of packets, queue progress and an unanswered
// identification through the hooks.
class TGarminLink {
public:
    TGarminLink(const TGarminLink&) = delete;
    TGarminLink& operator=(const TGarminLink&) = delete;

    void ReceiveData(std::string_view bytes);
    // The host calls it every 1000 ms.
    void TimerTick();
    // Good frames received so far, acknowledgements included; a host that watches for a silent
    // receiver compares it.
    std::uint64_t PacketsReceived() const { return PacketCount; }
    // Read-only view of the frame parser, so that fuzzing can watch the bound of its buffer.
    const TFrameParser& Parser() const { return Receiver; }

protected:
    static constexpr std::int32_t InitialCapacity = 100;
    static constexpr std::int32_t CapacityStep = 200;
    static constexpr std::int32_t FirstRequestTicks = 2;
    static constexpr std::int32_t ResendTicks = 5;

    TGarminLink();
    virtual ~TGarminLink() = default;

    virtual bool CanTransmit() const = 0;
    virtual void TransmitFrame(const std::string& frame) = 0;
    // A good packet other than ACK/NAK, already acknowledged.
    virtual void HandlePacket(const TGarPacket& packet) = 0;
    // The receiver acknowledged the head of the queue; `remaining` packets still wait.
    virtual void QueueAdvanced(std::int32_t remaining) = 0;
    // The product request went unanswered; it goes out again after this returns.
    virtual void InitTimeout() = 0;

    void SendPacket(const TGarPacket& packet);
    void SendCommand(std::uint16_t command);
    void ClearQueue() { TxCount = 0; }
    // From here on, a packet equal to the last one handed up is new again: the receiver answers
    // every identification with the same product data.
    void ForgetLastPacket() { LastHandled.reset(); }
    // As a received ACK naming packetId does: the head leaves the queue if it is such a packet.
    void AcknowledgeHead(std::uint8_t packetId);

    std::int32_t TxHead = 0;
    std::int32_t TxCount = 0;
    std::int32_t TxCapacity = InitialCapacity;
    std::int32_t Timeout = 0;

private:
    struct TQueuedFrame {
        std::uint8_t PacketId = 0;
        std::string Frame;
    };

    const TQueuedFrame& Head() const { return TxQueue[static_cast<std::size_t>(TxHead)]; }
    void DeliverPacket(const TGarPacket& packet);
    // ACK or NAK of a received packet; sent at once, never queued.
    void Answer(std::uint8_t answerId, std::uint8_t packetId);
    void AskAgain(std::uint8_t packetId);
    void Enqueue(std::uint8_t packetId, std::string frame);
    void HandleAck(const TGarPacket& packet);
    void AdvanceQueue();
    void ResendHead();
    void SendHead(std::int32_t ticks);

    std::vector<TQueuedFrame> TxQueue;
    TFrameParser Receiver;
    std::optional<TGarPacket> LastHandled;
    std::uint64_t PacketCount = 0;
};
