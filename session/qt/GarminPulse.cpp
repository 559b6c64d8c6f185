#include "session/qt/GarminPulse.h"

// A busy event loop delays a tick, and the waits must not grow.
TGarminPulse::TGarminPulse(TGarminReceiver& garmin) : Garmin(garmin) {
    connect(&Ticker, &QTimer::timeout, this,
            [this] { Garmin.TimerTick(static_cast<std::int32_t>(SinceTick.restart())); });
    Ticker.setTimerType(Qt::PreciseTimer);
    Ticker.start(TickMilliseconds);
    SinceTick.start();
}

void TGarminPulse::BytesArrived() {
    const std::uint64_t received = Garmin.Engine().Link().PacketsReceived();
    if (received == PacketsSeen) return;
    PacketsSeen = received;
    emit Heard();
}
