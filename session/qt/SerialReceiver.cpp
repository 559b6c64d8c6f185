#include "session/qt/SerialReceiver.h"

#include "garmin/link/SerialLink.h"
#include "port/ComPort.h"

namespace {

constexpr int TickMilliseconds = 1000;

}  // namespace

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
    connect(&Ticker, &QTimer::timeout, this, [this] { Garmin.TimerTick(); });
    Ticker.start(TickMilliseconds);
}
