/*
 * Runs the acknowledged packet exchange with the receiver: one frame is on its way at a time, and
 * the rest wait in a ring queue. SendPacket frames and queues a packet, an ACK for the head
 * releases the next one, and a NAK or an expired timer sends the head again. Incoming bytes pass
 * through the frame parser, whose callbacks lead to DeliverPacket or AskAgain.
 */
#include "garmin/link/GarminLink.h"

#include <algorithm>

// The callbacks hold this, so they stay tied to the address at which the object was built.
TGarminLink::TGarminLink()
    : TxQueue(InitialCapacity),
      Receiver([this](const TGarPacket& packet) { DeliverPacket(packet); },
               [this](std::uint8_t packetId) { AskAgain(packetId); }) {}

void TGarminLink::ReceiveData(std::string_view bytes) { Receiver.ReceiveData(bytes); }

void TGarminLink::DeliverPacket(const TGarPacket& packet) {
    ++PacketCount;
    switch (packet.PacketId) {
        case Pid::Ack: HandleAck(packet); break;
        case Pid::Nak: ResendHead(); break;
        default:
            Answer(Pid::Ack, packet.PacketId);
            // A repeat means that our ACK may have been lost, so it is acknowledged again above
            // but not handled twice.
            if (LastHandled == packet) break;
            LastHandled = packet;
            HandlePacket(packet);
            break;
    }
}

void TGarminLink::SendPacket(const TGarPacket& packet) {
    if (!CanTransmit()) return;
    // Framed once, before queueing: an oversized packet is refused here and never blocks the head.
    std::string frame = BuildFrame(packet);
    // Answers are not acknowledged themselves; in the queue they would wait at the head for an ACK
    // that never comes.
    if (packet.PacketId == Pid::Ack || packet.PacketId == Pid::Nak) {
        TransmitFrame(frame);
        return;
    }
    Enqueue(packet.PacketId, std::move(frame));
    // With others ahead, the frame waits for AdvanceQueue to send it.
    if (TxCount != 1) return;
    // Armed before the frame leaves: a host that answers at once must find the timer set.
    SendHead(packet.PacketId == Pid::ProductRqst ? FirstRequestTicks : ResendTicks);
}

void TGarminLink::Answer(std::uint8_t answerId, std::uint8_t packetId) {
    SendPacket({answerId, {static_cast<char>(packetId), '\0'}});
}

// While a packet of ours waits, what the receiver sends is its acknowledgement, which it never
// sends again: a NAK would only come between our packet and its resend.
void TGarminLink::AskAgain(std::uint8_t packetId) {
    if (TxCount == 0) Answer(Pid::Nak, packetId);
}

void TGarminLink::SendCommand(std::uint16_t command) {
    // Low byte first: 0x0102 goes out as 02 01.
    SendPacket({Pid::CommandData, {static_cast<char>(command & 0xFF), static_cast<char>(command >> 8)}});
}

void TGarminLink::Enqueue(std::uint8_t packetId, std::string frame) {
    if (TxCount >= TxCapacity) {
        // The ring is full here. Turning the head to index 0 before growing keeps the order: with
        // capacity 4 and head 3, slots 3, 0, 1, 2 become 0 to 3, and the new frame goes to 4.
        std::rotate(TxQueue.begin(), TxQueue.begin() + TxHead, TxQueue.end());
        TxQueue.resize(static_cast<std::size_t>(TxCapacity + CapacityStep));
        TxHead = 0;
        TxCapacity += CapacityStep;
    }
    TQueuedFrame& slot = TxQueue[static_cast<std::size_t>((TxHead + TxCount) % TxCapacity)];
    slot.PacketId = packetId;
    slot.Frame = std::move(frame);
    ++TxCount;
}

void TGarminLink::HandleAck(const TGarPacket& packet) {
    if (!packet.Data.empty()) AcknowledgeHead(static_cast<std::uint8_t>(packet.Data[0]));
}

void TGarminLink::AcknowledgeHead(std::uint8_t packetId) {
    // An ACK naming another packet must not release the head.
    if (TxCount == 0 || packetId != Head().PacketId) return;
    Timeout = 0;
    AdvanceQueue();
}

void TGarminLink::AdvanceQueue() {
    if (!CanTransmit() || TxCount == 0) return;
    TxHead = (TxHead + 1) % TxCapacity;
    --TxCount;
    if (TxCount > 0) SendHead(ResendTicks);
    // Called last, when the head and count are settled and the next frame has been sent.
    QueueAdvanced(TxCount);
}

void TGarminLink::ResendHead() {
    if (CanTransmit() && TxCount > 0) SendHead(ResendTicks);
}

void TGarminLink::TimerTick() {
    if (Timeout <= 0) return;
    if (--Timeout > 0) return;
    if (TxCount <= 0) return;
    if (Head().PacketId == Pid::ProductRqst) {
        InitTimeout();
        // Drops a half-collected frame, which could otherwise swallow the start of the answer to
        // the repeated request.
        Receiver.Clear();
    }
    ResendHead();
}

void TGarminLink::SendHead(std::int32_t ticks) {
    Timeout = ticks;
    // The frame stays queued until its ACK, so a resend is byte for byte the same.
    TransmitFrame(Head().Frame);
}
