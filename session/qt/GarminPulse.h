#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>

#include "session/GarminReceiver.h"

// What a host keeps going for a Garmin receiver whatever its line: the engine's tick with the
// time that really passed, and a sign of life whenever new bytes completed a packet.
class TGarminPulse : public QObject {
    Q_OBJECT

public:
    explicit TGarminPulse(TGarminReceiver& garmin);

    // Connected after the channel, so that the bytes have been read when the packets are counted.
    void BytesArrived();

signals:
    void Heard();

private:
    TGarminReceiver& Garmin;
    QTimer Ticker;
    QElapsedTimer SinceTick;
    std::uint64_t PacketsSeen = 0;
};
