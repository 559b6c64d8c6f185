#include "garmin/link/SerialLink.h"

#include <algorithm>
#include <exception>

#include "base/QuillonError.h"

TSerialLink::TSerialLink(TByteChannel& channel)
    : Channel(channel),
      Receiver([this](const TGarminPacket& packet) { Guarded([&] { DeliverPacket(packet); }); },
               [this](std::uint8_t packetId) { Guarded([&] { AskAgain(packetId); }); }) {
    Channel.OnData = [this](std::string_view bytes) { ReceiveData(bytes); };
    Channel.OnLost = [this](const std::string& message) {
        if (OnFailed) OnFailed({TLinkFault::Lost, message, nullptr});
    };
}

TSerialLink::~TSerialLink() {
    Channel.OnData = nullptr;
    Channel.OnLost = nullptr;
}

void TSerialLink::ReceiveData(std::string_view bytes) {
    if (!bytes.empty()) QuietMs = 0;
    Receiver.ReceiveData(bytes);
}

// A resent packet is no news: a receiver that never hears our ACK and resends for ever stays
// silent to a host that watches for news.
void TSerialLink::DeliverPacket(const TGarminPacket& packet) {
    if (packet.PacketId == Pid::Ack || packet.PacketId == Pid::Nak || LastHandled != packet) ++PacketCount;
    switch (packet.PacketId) {
        case Pid::Ack: HandleAck(packet); break;
        case Pid::Nak: Resend(); break;
        default: HandOut(packet); break;
    }
}

void TSerialLink::HandOut(const TGarminPacket& packet) {
    Answer(Pid::Ack, packet.PacketId);
    if (LastHandled == packet) return;
    LastHandled = packet;
    if (OnPacket) OnPacket(packet);
}

// A failure costs the one frame it came with: the parser goes on with the bytes after it.
void TSerialLink::Guarded(const std::function<void()>& handle) {
    try {
        handle();
    } catch (...) {
        if (OnFailed) OnFailed(FailureOf(std::current_exception()));
    }
}

void TSerialLink::SendPacket(const TGarminPacket& packet) {
    // Framed once, before queueing: an oversized packet is refused here and never blocks the head.
    std::string frame = BuildFrame(packet);
    if (packet.PacketId == Pid::Ack || packet.PacketId == Pid::Nak) {
        Write(frame);
        return;
    }
    Queue.push_back({packet.PacketId, std::move(frame)});
    if (Queue.size() != 1) return;
    HeadSends = 0;
    SendHead(packet.PacketId == Pid::ProductRqst ? FirstRequestMs : HeadWait());
}

void TSerialLink::ClearQueue() {
    Queue.clear();
    ResendWait.Stop();
    HeadSends = 0;
}

void TSerialLink::Answer(std::uint8_t answerId, std::uint8_t packetId) {
    SendPacket({answerId, {static_cast<char>(packetId), '\0'}});
}

// While a packet of ours waits, what the receiver sends is its acknowledgement, which it never
// sends again: a NAK would only come between our packet and its resend. An upload's packet goes
// again at once instead of waiting out its time.
void TSerialLink::AskAgain(std::uint8_t packetId) {
    if (Queue.empty()) return Answer(Pid::Nak, packetId);
    if (Uploading) SendAgain();
}

void TSerialLink::HandleAck(const TGarminPacket& packet) {
    if (!packet.Data.empty()) TakeAsAcknowledged(static_cast<std::uint8_t>(packet.Data[0]));
}

void TSerialLink::TakeAsAcknowledged(std::uint8_t packetId) {
    if (Queue.empty() || packetId != Queue.front().PacketId) return;
    ResendWait.Stop();
    AdvanceQueue();
}

void TSerialLink::AdvanceQueue() {
    Queue.pop_front();
    HeadSends = 0;
    if (!Queue.empty()) SendHead(HeadWait());
    if (OnQueueAdvanced) OnQueueAdvanced(static_cast<std::int32_t>(Queue.size()));
}

void TSerialLink::Resend() {
    if (!Queue.empty()) SendAgain();
}

void TSerialLink::SendAgain() {
    if (Uploading && HeadSends >= MaxUnansweredSends) return GiveUp();
    SendHead(HeadWait());
}

void TSerialLink::TimerTick(std::int32_t elapsed) {
    QuietMs += elapsed;
    if (AnswerGarbled()) return TakeGarbleAsNak();
    if (!ResendWait.Elapse(elapsed) || Queue.empty()) return;
    if (Queue.front().PacketId == Pid::ProductRqst) return RequestUnanswered();
    SendAgain();
}

// An upload's answer whose start, size or end was damaged makes no frame the parser could report:
// the bytes simply stop. Waiting out the resend would cost a second for each.
bool TSerialLink::AnswerGarbled() const {
    if (!Uploading || Queue.empty()) return false;
    const bool garbage = Receiver.BytesTaken() > std::max(Receiver.GoodUntil(), HeadSentAt);
    return garbage && QuietMs >= GarbledQuietMs + MillisecondsFor(Queue.front().Frame.size());
}

// Those bytes are dropped and answered once, as a NAK is.
void TSerialLink::TakeGarbleAsNak() {
    Receiver.Clear();
    HeadSentAt = Receiver.BytesTaken();
    SendAgain();
}

// The packet stays at the head: the owner decides what follows.
void TSerialLink::GiveUp() {
    ResendWait.Stop();
    if (OnFailed) OnFailed({TLinkFault::Unanswered, SerialLinkTexts::Unanswered, nullptr});
}

// Whatever was collected is not the receiver's answer (NMEA text, say). Without an owner who
// decides, the request simply goes again.
void TSerialLink::RequestUnanswered() {
    Receiver.Clear();
    if (OnRequestUnanswered)
        OnRequestUnanswered();
    else
        Resend();
}

void TSerialLink::ChangeRate(std::int32_t baud) {
    if (!Channel.HasRate()) throw TQuillonError("The port cannot change its rate");
    Channel.Drain();
    Channel.SetRate(baud);
    LineRate = baud;
}

std::int32_t TSerialLink::MillisecondsToLeave() const { return MillisecondsFor(LastWriteBytes); }

// A byte is ten bit times on the line (8N1).
std::int32_t TSerialLink::MillisecondsFor(std::size_t bytes) const {
    if (!Channel.HasRate()) return 0;
    const auto bits = static_cast<std::int64_t>(bytes) * 10;
    return static_cast<std::int32_t>((bits * 1000 + LineRate - 1) / LineRate);
}

std::int32_t TSerialLink::HeadWait() const {
    return Uploading ? UploadResendMs + MillisecondsFor(Queue.front().Frame.size()) : ResendMs;
}

// Armed before the frame leaves: a receiver that answers at once must find the timer set.
void TSerialLink::SendHead(std::int32_t wait) {
    ResendWait.Start(wait);
    ++HeadSends;
    HeadSentAt = Receiver.BytesTaken();
    QuietMs = 0;
    Write(Queue.front().Frame);
}

void TSerialLink::Write(const std::string& frame) {
    LastWriteBytes = frame.size();
    Channel.Write(frame);
}
