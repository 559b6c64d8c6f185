#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/QuillonError.h"
#include "garmin/link/UsbPacket.h"
#include "garmin/link/UsbTransport.h"

// A Garmin USB receiver's endpoints in memory: writes are recorded and end when the test says
// so, one read waits until the test answers it.
class TFakeUsbTransport : public TUsbTransport {
public:
    std::size_t PacketSize = 64;
    bool RefuseWrites = false;
    std::vector<std::string> Writes;  // every transfer on bulk OUT, zero-length ones included
    std::size_t WritesRunning = 0;
    struct TRead {
        TUsbPipe Pipe;
        std::size_t Length;
    };
    std::optional<TRead> PendingRead;
    int ReadsStarted = 0;

    std::size_t MaxPacketSize() const override { return PacketSize; }
    void Write(const std::string& bytes) override {
        if (RefuseWrites) throw TQuillonError("write refused");
        Writes.push_back(bytes);
        ++WritesRunning;
    }
    void Read(TUsbPipe pipe, std::size_t length) override {
        if (PendingRead) throw TQuillonError("two reads at once");
        PendingRead = TRead{pipe, length};
        ++ReadsStarted;
    }

    // Ends the oldest running write; all of them.
    void EndWrite() {
        if (WritesRunning == 0) throw TQuillonError("no write running");
        --WritesRunning;
        if (OnWritten) OnWritten();
    }
    void EndWrites() {
        while (WritesRunning > 0) EndWrite();
    }
    // Ends the waiting read with these bytes; it must be on `pipe`.
    void Answer(TUsbPipe pipe, std::string_view bytes) {
        if (!PendingRead) throw TQuillonError("no read waiting");
        if (PendingRead->Pipe != pipe) throw TQuillonError("read waits on the other pipe");
        PendingRead.reset();
        if (OnRead) OnRead(pipe, bytes);
    }
    void Lose(const std::string& message) {
        if (OnLost) OnLost(message);
    }
};

inline std::string UsbBytes(std::uint8_t layer, std::uint16_t id, const std::string& data = {}) {
    return EncodeUsbPacket({layer, id, data});
}
inline std::string AppBytes(std::uint16_t id, const std::string& data = {}) {
    return UsbBytes(UsbLayer::Application, id, data);
}
// A header that announces `size` data bytes, whatever follows it.
inline std::string UsbHeaderBytes(std::uint8_t layer, std::uint16_t id, std::uint32_t size) {
    std::string bytes = UsbBytes(layer, id);
    for (int i = 0; i < 4; ++i) bytes[8 + static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xFF);
    return bytes;
}
