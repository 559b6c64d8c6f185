#include "session/qt/SerialReceiver.h"

#include "garmin/link/SerialLink.h"
#include "port/ComPort.h"

// Connected after the channel, so that the bytes have been read when the packets are counted.
TSerialReceiver::TSerialReceiver(TComPort& port, TOperation& operation, QObject* parent)
    : QObject(parent),
      Channel(port),
      TracedChannel(Channel, Trace),
      Garmin(std::make_unique<TSerialLink>(TracedChannel), operation) {
    connect(&port, &TComPort::DataReceived, this, [this] {
        const std::uint64_t received = Garmin.Engine().Link().PacketsReceived();
        if (received == PacketsSeen) return;
        PacketsSeen = received;
        emit PacketsArrived();
    });
    // The time that really passed: a busy event loop delays a tick, and the waits must not grow.
    connect(&Ticker, &QTimer::timeout, this,
            [this] { Garmin.TimerTick(static_cast<std::int32_t>(SinceTick.restart())); });
    Ticker.setTimerType(Qt::PreciseTimer);
    Ticker.start(TickMilliseconds);
    SinceTick.start();
}
