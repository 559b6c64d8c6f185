#include "sim/SimSender.h"

TSimSender::TSimSender(int resendTicks, int maxResends, Transmit transmit, Note note)
    : resendTicks_(resendTicks), maxResends_(maxResends), transmit_(std::move(transmit)), note_(std::move(note)) {}

void TSimSender::Queue(std::vector<TGarPacket> packets) {
    const bool wasIdle = Idle();
    for (TGarPacket& p : packets) queue_.push_back(std::move(p));
    if (wasIdle && !Idle()) SendHead(false);
}

void TSimSender::HandleAck(const TGarPacket& ack) {
    if (Idle() || ack.Data.empty() || static_cast<std::uint8_t>(ack.Data[0]) != queue_.front().PacketId) return;
    queue_.pop_front();
    if (!Idle()) SendHead(false);
}

void TSimSender::HandleNak() {
    if (!Idle()) SendHead(true);
}

void TSimSender::Tick() {
    if (Idle() || --ticksLeft_ > 0) return;
    if (resends_ >= maxResends_) {
        note_("no acknowledgement after " + std::to_string(resends_) + " resends: transfer abandoned");
        Clear();
        return;
    }
    SendHead(true);
}

void TSimSender::Clear() { queue_.clear(); }

void TSimSender::SendHead(bool resend) {
    resends_ = resend ? resends_ + 1 : 0;
    ticksLeft_ = resendTicks_;
    transmit_(queue_.front(), resend);
}
