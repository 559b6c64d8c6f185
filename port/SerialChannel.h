#pragma once

#include <QMetaObject>

#include "garmin/link/ByteChannel.h"

class TComPort;

// The serial port as a byte channel: what the port receives and its loss become the channel's
// events. Qt never sees an exception from here: one from a handler ends the channel as lost.
class TSerialChannel : public TByteChannel {
public:
    explicit TSerialChannel(TComPort& port);
    ~TSerialChannel() override;
    TSerialChannel(const TSerialChannel&) = delete;
    TSerialChannel& operator=(const TSerialChannel&) = delete;

    void Write(const std::string& bytes) override;
    void Drain() override;
    bool HasRate() const override { return true; }
    void SetRate(std::int32_t baud) override;

private:
    void Deliver(const std::string& bytes);

    TComPort& Port;
    QMetaObject::Connection DataConnection;
    QMetaObject::Connection LostConnection;
};
