#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "garmin/link/Framing.h"
#include "garmin/link/GarPacket.h"

class TXferStatus;

// Stop-and-wait link: every packet but ACK/NAK waits in a ring; only the head is on the line
// until the receiver acknowledges it. The owner supplies the line, the status dialog, the
// timeout question and the handling of received packets through the hooks below.
class TGarminLink {
public:
    TGarminLink(const TGarminLink&) = delete;
    TGarminLink& operator=(const TGarminLink&) = delete;

    void ReceiveData(const std::string& bytes);
    // The host calls it every 1000 ms.
    void TimerTick();

protected:
    static constexpr std::int32_t InitialCapacity = 100;
    static constexpr std::int32_t CapacityStep = 200;
    static constexpr std::int32_t FirstRequestTicks = 2;
    static constexpr std::int32_t ResendTicks = 5;

    TGarminLink();
    virtual ~TGarminLink() = default;

    virtual bool CanTransmit() const = 0;
    virtual void TransmitFrame(const std::string& frame) = 0;
    virtual TXferStatus* StatusDialog() = 0;
    virtual bool AskInitTimeout(const std::string& text) = 0;
    virtual void HandlePacket(const TGarPacket& packet) = 0;

    void SendPacket(const TGarPacket& packet);
    void SendAck(std::uint8_t packetId);
    void SendCommand(std::uint16_t command);
    void Enqueue(const TGarPacket& packet);
    void HandleAck(const TGarPacket& packet);
    void AdvanceQueue();
    void ResendHead();
    void ClearQueue() { TxCount = 0; }
    const TFrameParser& Parser() const { return Receiver; }

    std::vector<TGarPacket> TxQueue;
    std::int32_t TxHead = 0;
    std::int32_t TxCount = 0;
    std::int32_t TxCapacity = InitialCapacity;
    bool QueueProgress = false;
    std::int32_t Timeout = 0;

private:
    const TGarPacket& Head() const { return TxQueue[static_cast<std::size_t>(TxHead)]; }
    void SendHead(std::int32_t ticks);
    void ShowQueueProgress();
    void InitTimeout();

    TFrameParser Receiver;
};
