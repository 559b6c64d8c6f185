/*
 * Sends queued packets one at a time: the head of the queue is on the line until HandleAck accepts
 * a matching id and sends the next, while HandleNak and Tick send the same head again.
 */
#include "sim/SimSender.h"

TSimSender::TSimSender(int resendTicks, int maxResends, TTransmit transmit, TNote note)
    : ResendTicks(resendTicks), MaxResends(maxResends), OnTransmit(std::move(transmit)), OnNote(std::move(note)) {}

void TSimSender::Queue(std::vector<TGarminPacket> packets) {
    const bool wasIdle = Idle();
    for (TGarminPacket& p : packets) Pending.push_back(std::move(p));
    if (wasIdle && !Idle()) SendHead(false);
}

bool TSimSender::HandleAck(const TGarminPacket& ack) {
    if (Idle() || ack.Data.empty() || static_cast<std::uint8_t>(ack.Data[0]) != Pending.front().PacketId) return false;
    Pending.pop_front();
    if (!Idle()) SendHead(false);
    return true;
}

void TSimSender::HandleNak() {
    if (!Idle()) SendHead(true);
}

void TSimSender::Tick() {
    if (Idle() || --TicksLeft > 0) return;
    // With resendTicks 5 and maxResends 2, an unanswered packet goes out at once, again at ticks 5
    // and 10, and is given up at tick 15; resends after a NAK count too.
    if (Resends >= MaxResends) {
        OnNote("no acknowledgement after " + std::to_string(Resends) + " resends: transfer abandoned");
        Clear();
        return;
    }
    SendHead(true);
}

void TSimSender::Clear() { Pending.clear(); }

void TSimSender::SendHead(bool resend) {
    Resends = resend ? Resends + 1 : 0;
    TicksLeft = ResendTicks;
    OnTransmit(Pending.front(), resend);
}
