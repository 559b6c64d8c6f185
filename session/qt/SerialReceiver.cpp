#include "session/qt/SerialReceiver.h"

#include "garmin/link/SerialLink.h"

// Connected after the channel, so that the bytes have been read when the packets are counted.
TSerialReceiver::TSerialReceiver(const TPortChoice& port, TOperation& operation, QObject* parent)
    : TReceiverHost(parent),
      Choice(port),
      Channel(Port),
      TracedChannel(Channel, Trace),
      Garmin(std::make_unique<TSerialLink>(TracedChannel), operation) {
    connect(&Port, &TComPort::DataReceived, this, [this] {
        const std::uint64_t received = Garmin.Engine().Link().PacketsReceived();
        if (received == PacketsSeen) return;
        PacketsSeen = received;
        emit ReceiverHeard();
    });
    connect(&Port, &TComPort::PortLost, this, &TReceiverHost::Lost);
    // The time that really passed: a busy event loop delays a tick, and the waits must not grow.
    connect(&Ticker, &QTimer::timeout, this,
            [this] { Garmin.TimerTick(static_cast<std::int32_t>(SinceTick.restart())); });
    Ticker.setTimerType(Qt::PreciseTimer);
    Ticker.start(TickMilliseconds);
    SinceTick.start();
}

// A COM name opens as such, so that messages name it beside its device.
void TSerialReceiver::Open() {
    if (Choice.ComNumber != 0)
        Port.SetComNumber(Choice.ComNumber);
    else
        Port.SetDeviceName(Choice.Location);
    Port.SetOpen(true);
}
