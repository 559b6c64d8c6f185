#pragma once

#include <string>

#include "garmin/link/PacketTrace.h"
#include "garmin/link/TraceChannel.h"
#include "port/ComPort.h"
#include "port/PortChoice.h"
#include "port/SerialChannel.h"
#include "session/GarminReceiver.h"
#include "session/qt/GarminPulse.h"
#include "session/qt/ReceiverHost.h"

// A Garmin receiver on a serial port: the port as a channel, a packet trace around it, the
// serial link and the engine above, and the host's tick.
class TSerialReceiver : public TReceiverHost {
    Q_OBJECT

public:
    TSerialReceiver(const TPortChoice& port, TOperation& operation, QObject* parent = nullptr);

    TReceiver& Receiver() override { return Garmin; }
    void Open() override;
    void Close() override { Port.SetOpen(false); }
    bool IsOpen() const override { return Port.Open(); }
    void Flush() override { Port.Flush(); }
    void SetLineRate(std::int32_t baud) override { Garmin.SetLineRate(baud); }
    void StartTrace(const std::string& fileName) override { Trace.Open(fileName); }
    void StopTrace() override { Trace.Close(); }

    const TComPort& SerialPort() const { return Port; }

private:
    TPortChoice Choice;
    TComPort Port;
    TSerialChannel Channel;
    TPacketTrace Trace;
    TTraceChannel TracedChannel;
    TGarminReceiver Garmin;
    TGarminPulse Pulse;
};
