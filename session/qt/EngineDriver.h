#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "garmin/Garmin.h"
#include "port/ComPort.h"
#include "session/TransferSession.h"

// Binds a serial port and the one-second tick to the engine for the Qt hosts: frames go to the
// port, received bytes to the engine, and a lost port or a failure in either direction stops
// the session. Qt never sees an exception from here.
class TEngineDriver : public QObject {
    Q_OBJECT

public:
    TEngineDriver(TGarmin& garmin, TTransferSession& session, TComPort& port, QObject* parent = nullptr);
    // The engine sends nothing more and hears nothing more.
    ~TEngineDriver() override;

signals:
    // A good frame came from the receiver.
    void PacketsArrived();

private:
    void Receive(const std::string& bytes);
    void Guarded(const std::function<void()>& action);

    TGarmin& Garmin;
    TTransferSession& Session;
    TComPort& Port;
    QTimer Ticker;
};
