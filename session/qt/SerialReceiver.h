#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <string>

#include "garmin/link/PacketTrace.h"
#include "garmin/link/TraceChannel.h"
#include "port/SerialChannel.h"
#include "session/GarminReceiver.h"

class TComPort;

// A Garmin receiver on a serial port for the Qt hosts: the port as a channel, a packet trace
// around it, the serial link and the engine above, and the host's tick.
class TSerialReceiver : public QObject {
    Q_OBJECT

public:
    TSerialReceiver(TComPort& port, TOperation& operation, QObject* parent = nullptr);

    TGarminReceiver& Receiver() { return Garmin; }
    // Every packet both ways goes to the file until StopTrace; throws TFileError naming the
    // file and the reason when it cannot be written.
    void StartTrace(const std::string& fileName) { Trace.Open(fileName); }
    void StopTrace() { Trace.Close(); }

signals:
    // A good frame came from the receiver.
    void PacketsArrived();

private:
    TSerialChannel Channel;
    TPacketTrace Trace;
    TTraceChannel TracedChannel;
    TGarminReceiver Garmin;
    QTimer Ticker;
    QElapsedTimer SinceTick;
    std::uint64_t PacketsSeen = 0;
};
