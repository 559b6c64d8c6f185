#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "garmin/link/GarminPacket.h"

// The receiver's own sending, stop-and-wait: one packet on the line until the host
// acknowledges it; again after a NAK or a timeout; the whole transfer dropped when one
// packet has gone unanswered too often.
class TSimSender {
public:
    // `resend` is false for the first sending of a packet.
    using TTransmit = std::function<void(const TGarminPacket& packet, bool resend)>;
    using TNote = std::function<void(const std::string& text)>;

    TSimSender(int resendTicks, int maxResends, TTransmit transmit, TNote note);

    void Queue(std::vector<TGarminPacket> packets);
    // True when it acknowledged the packet on the line.
    bool HandleAck(const TGarminPacket& ack);
    void HandleNak();
    void Tick();
    void Clear();
    bool Idle() const { return Pending.empty(); }
    std::size_t Waiting() const { return Pending.size(); }

private:
    void SendHead(bool resend);

    int ResendTicks;
    int MaxResends;
    TTransmit OnTransmit;
    TNote OnNote;
    std::deque<TGarminPacket> Pending;
    int TicksLeft = 0;
    int Resends = 0;
};
