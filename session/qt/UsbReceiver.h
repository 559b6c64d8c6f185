#pragma once

#include <string>

#include "garmin/link/PacketTrace.h"
#include "port/UsbDevice.h"
#include "session/GarminReceiver.h"
#include "session/qt/GarminPulse.h"
#include "session/qt/ReceiverHost.h"

// A Garmin receiver on USB (usb:N): the device's endpoints, the USB link with a packet trace,
// the engine above, and the host's tick. USB has no line rate: a rate asked for is ignored.
class TUsbReceiver : public TReceiverHost {
    Q_OBJECT

public:
    TUsbReceiver(int number, TOperation& operation, QObject* parent = nullptr);

    TReceiver& Receiver() override { return Garmin; }
    void Open() override { Device.Open(); }
    void Close() override { Device.Close(); }
    bool IsOpen() const override { return Device.IsOpen(); }
    // Every transfer has ended once its packet is through: nothing waits to leave.
    void Flush() override {}
    void SetLineRate(std::int32_t) override {}
    void StartTrace(const std::string& fileName) override { Trace.Open(fileName); }
    void StopTrace() override { Trace.Close(); }

private:
    TUsbDevice Device;
    TPacketTrace Trace;
    TGarminReceiver Garmin;
    TGarminPulse Pulse;
};
