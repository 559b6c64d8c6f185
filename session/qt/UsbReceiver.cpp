#include "session/qt/UsbReceiver.h"

#include "garmin/link/UsbLink.h"

TUsbReceiver::TUsbReceiver(int number, TOperation& operation, QObject* parent)
    : TReceiverHost(parent), Device(number), Garmin(std::make_unique<TUsbLink>(Device, &Trace), operation) {
    connect(&Device, &TUsbDevice::TransferEnded, this, [this] {
        const std::uint64_t received = Garmin.Engine().Link().PacketsReceived();
        if (received == PacketsSeen) return;
        PacketsSeen = received;
        emit ReceiverHeard();
    });
    connect(&Device, &TUsbDevice::Lost, this, &TReceiverHost::Lost);
    // The time that really passed: a busy event loop delays a tick, and the waits must not grow.
    connect(&Ticker, &QTimer::timeout, this,
            [this] { Garmin.TimerTick(static_cast<std::int32_t>(SinceTick.restart())); });
    Ticker.setTimerType(Qt::PreciseTimer);
    Ticker.start(TickMilliseconds);
    SinceTick.start();
}
