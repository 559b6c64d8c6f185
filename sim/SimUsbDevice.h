#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "garmin/link/UsbPacket.h"
#include "garmin/link/UsbTransport.h"
#include "sim/SimReceiver.h"

// A Garmin USB receiver at its endpoints, around a TSimReceiver in USB mode: transfers of the
// host on bulk OUT go in, and the next transfer for a read on interrupt IN or bulk IN comes out.
// Start Session is answered on interrupt IN with Session Started and the unit id; the
// receiver's packets go out on bulk IN in bursts, announced by Data Available on interrupt IN
// and ended by a zero-length packet. A host transfer whose length is a multiple of the packet
// size goes on into the next one, as on the wire: a host that leaves out the zero-length packet
// after it gets its packet taken late, and the record of the uploads says so. Not thread-safe; never throws on anything
// the host sends.
class TSimUsbDevice {
public:
    static constexpr std::size_t PacketSize = 64;
    static constexpr std::uint32_t UnitId = 3456789012u;

    TSimUsbDevice(TSimReceiver& receiver, TSimUsbFaults faults);
    TSimUsbDevice(const TSimUsbDevice&) = delete;
    TSimUsbDevice& operator=(const TSimUsbDevice&) = delete;

    // One transfer of the host's on bulk OUT.
    void BulkOut(std::string_view bytes);
    // The transfer that ends a read of up to `length` bytes on the pipe, when one is ready.
    std::optional<std::string> NextIn(TUsbPipe pipe, std::size_t length);

    // A host closed the device: what waited for it is dropped.
    void Reset();
    bool Unplugged() const { return Gone; }
    const TSimUsbFaults& Faults() const { return Fault; }
    // Transfers of the host's that ended a packet with a zero-length packet.
    int ZeroLengthPackets() const { return ZeroLengthCount; }
    // Application packets of the host's, and of its own.
    int PacketsFromHost() const { return FromHost; }
    int PacketsToHost() const { return ToHost; }

private:
    void HostPacket(const TUsbPacket& packet);

    TSimReceiver& Receiver;
    TSimUsbFaults Fault;
    TUsbPacketReader Reader;
    std::deque<std::string> Interrupt;
    std::deque<std::string> Bulk;
    bool BurstAnnounced = false;
    // A transfer of the host's that filled its last packet, waiting for its end.
    std::string OpenTransfer;
    bool Gone = false;
    int ZeroLengthCount = 0;
    int FromHost = 0;
    int ToHost = 0;
};
