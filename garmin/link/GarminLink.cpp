#include "garmin/link/GarminLink.h"

#include <algorithm>

#include "garmin/TransferUi.h"

namespace {

const std::string InitTimeoutText =
    "Garmin Initialisierung Timeout\r\nBitte stellen Sie Ihr GPS auf GARMIN Protokoll und klicken OK";

}  // namespace

TGarminLink::TGarminLink()
    : TxQueue(InitialCapacity), Receiver([this](const TGarPacket& packet) { HandlePacket(packet); }) {}

void TGarminLink::ReceiveData(const std::string& bytes) { Receiver.ReceiveData(bytes); }

void TGarminLink::SendPacket(const TGarPacket& packet) {
    if (!CanTransmit()) return;
    // Framed before queueing, so an oversized packet is refused here and never blocks the head.
    const std::string frame = BuildFrame(packet);
    if (packet.PacketId == Pid::Ack || packet.PacketId == Pid::Nak) {
        TransmitFrame(frame);
        return;
    }
    Enqueue(packet);
    if (TxCount != 1) return;
    // Armed before the frame leaves: a host that answers at once must find the timer set.
    Timeout = packet.PacketId == Pid::ProductRqst ? FirstRequestTicks : ResendTicks;
    TransmitFrame(frame);
}

void TGarminLink::SendAck(std::uint8_t packetId) { SendPacket({Pid::Ack, {static_cast<char>(packetId), '\0'}}); }

void TGarminLink::SendCommand(std::uint16_t command) {
    SendPacket({Pid::CommandData, {static_cast<char>(command & 0xFF), static_cast<char>(command >> 8)}});
}

void TGarminLink::Enqueue(const TGarPacket& packet) {
    if (TxCount >= TxCapacity) {
        std::rotate(TxQueue.begin(), TxQueue.begin() + TxHead, TxQueue.end());
        TxQueue.resize(static_cast<std::size_t>(TxCapacity + CapacityStep));
        TxHead = 0;
        TxCapacity += CapacityStep;
    }
    TxQueue[static_cast<std::size_t>((TxHead + TxCount) % TxCapacity)] = packet;
    ++TxCount;
}

void TGarminLink::HandleAck(const TGarPacket& packet) {
    if (packet.Data.empty()) return;
    if (TxCount > 0 && static_cast<std::uint8_t>(packet.Data[0]) == Head().PacketId) {
        Timeout = 0;
        AdvanceQueue();
    }
}

void TGarminLink::AdvanceQueue() {
    if (!CanTransmit() || TxCount == 0) return;
    TxHead = (TxHead + 1) % TxCapacity;
    --TxCount;
    if (TxCount > 0) SendHead(ResendTicks);
    ShowQueueProgress();
}

void TGarminLink::ResendHead() {
    if (CanTransmit() && TxCount > 0) SendHead(ResendTicks);
}

void TGarminLink::TimerTick() {
    if (Timeout <= 0) return;
    if (--Timeout > 0) return;
    if (TxCount <= 0) return;
    if (Head().PacketId == Pid::ProductRqst) InitTimeout();
    ResendHead();
}

void TGarminLink::SendHead(std::int32_t ticks) {
    Timeout = ticks;
    TransmitFrame(BuildFrame(Head()));
}

void TGarminLink::ShowQueueProgress() {
    TXferStatus* status = StatusDialog();
    if (status == nullptr || !QueueProgress) return;
    status->SetProgress(status->GetMax() - TxCount);
    if (TxCount == 0) status->EndModalOk();
}

void TGarminLink::InitTimeout() {
    const bool keepTrying = AskInitTimeout(InitTimeoutText);
    if (!keepTrying)
        if (TXferStatus* status = StatusDialog()) status->EndModalOk();
    Receiver.Clear();
}
