/*
 * Turns the host's bulk transfers into packets for the receiver and queues the receiver's packets
 * as encoded transfers for the host to read. BulkOut gathers bytes until a transfer ends and hands
 * them to the reader, which calls HostPacket; a session request is answered there, and application
 * packets go on to the receiver. NextIn serves reads from the two queues, and BurstAnnounced links
 * the interrupt read that announces data to the bulk read that ends the burst.
 */
#include "sim/SimUsbDevice.h"

#include <string>

#include "garmin/records/RecordBytes.h"

TSimUsbDevice::TSimUsbDevice(TSimReceiver& receiver, TSimUsbFaults faults)
    : Receiver(receiver), Fault(faults), Reader([this](const TUsbPacket& packet) { HostPacket(packet); }) {
    Receiver.OnPacket = [this](const TGarminPacket& packet) {
        Bulk.push_back(EncodeUsbPacket({UsbLayer::Application, packet.PacketId, packet.Data}));
    };
    // BurstAnnounced stays set, so a burst the host was told of still ends with a zero-length
    // packet.
    Receiver.OnDropOutput = [this] { Bulk.clear(); };
}

// A transfer that filled its last packet goes on: what it holds is taken only once a short or a
// zero-length packet ended it, as a unit's USB controller does.
void TSimUsbDevice::BulkOut(std::string_view bytes) {
    if (Gone || Fault.NoSession) return;
    // 128 bytes fill two packets and leave the transfer open; 100 bytes, or none, end it.
    const bool ended = bytes.size() % PacketSize != 0 || bytes.empty();
    if (bytes.empty() && !OpenTransfer.empty()) ++ZeroLengthCount;
    if (!bytes.empty() && !OpenTransfer.empty())
        Receiver.NoteHostError("a transfer of " + std::to_string(OpenTransfer.size()) +
                               " bytes, a multiple of 64, went on without a zero-length packet");
    OpenTransfer.append(bytes);
    if (!ended) return;
    std::string transfer;
    transfer.swap(OpenTransfer);
    Reader.ReceiveTransfer(transfer, true);
}

void TSimUsbDevice::HostPacket(const TUsbPacket& packet) {
    if (packet.Layer == UsbLayer::Protocol) {
        if (packet.PacketId != UsbPid::StartSession) return;
        std::string unit;
        AppendU32(unit, UnitId);
        Interrupt.push_back(EncodeUsbPacket({UsbLayer::Protocol, UsbPid::SessionStarted, unit}));
        return;
    }
    // A larger id would be cut by the cast to 8 bits and pass for another packet.
    if (packet.Layer != UsbLayer::Application || packet.PacketId > 0xFF) return;
    ++FromHost;
    Receiver.ReceivePacket({static_cast<std::uint8_t>(packet.PacketId), packet.Data});
}

std::optional<std::string> TSimUsbDevice::NextIn(TUsbPipe pipe, std::size_t length) {
    if (Gone || length == 0) return std::nullopt;
    if (pipe == TUsbPipe::Interrupt) {
        if (!Interrupt.empty()) {
            std::string transfer = std::move(Interrupt.front());
            Interrupt.pop_front();
            return transfer;
        }
        // A host that reads interrupt IN while packets wait on bulk IN left the burst before its
        // end (GPSBabel does): it is told again.
        if (Bulk.empty()) return std::nullopt;
        BurstAnnounced = true;
        return EncodeUsbPacket({UsbLayer::Protocol, UsbPid::DataAvailable, {}});
    }
    // The empty string ends an announced burst, once; no value means that the read stays pending.
    if (Bulk.empty()) {
        if (!BurstAnnounced) return std::nullopt;
        BurstAnnounced = false;
        return std::string();
    }
    // With a length of 64, a packet of 100 bytes leaves as 64 and then 36, and counts in ToHost
    // once its last part is taken.
    std::string& head = Bulk.front();
    if (head.size() > length) {
        std::string part = head.substr(0, length);
        head.erase(0, length);
        return part;
    }
    std::string transfer = std::move(head);
    Bulk.pop_front();
    ++ToHost;
    if (Fault.UnplugAfter > 0 && ToHost >= Fault.UnplugAfter) Gone = true;
    return transfer;
}

void TSimUsbDevice::Reset() {
    Reader.Clear();
    OpenTransfer.clear();
    Interrupt.clear();
    Bulk.clear();
    BurstAnnounced = false;
}
