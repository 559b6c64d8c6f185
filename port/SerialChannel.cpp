/*
 * Passes a serial port's signals on to the channel's handlers, and the channel's calls on to the
 * port, which it only borrows.
 */
#include "port/SerialChannel.h"

#include <exception>

#include "port/ComPort.h"

TSerialChannel::TSerialChannel(TComPort& port) : Port(port) {
    DataConnection =
        QObject::connect(&Port, &TComPort::DataReceived, &Port, [this](const std::string& bytes) { Deliver(bytes); });
    LostConnection = QObject::connect(&Port, &TComPort::PortLost, &Port, [this](const QString& message) {
        if (OnLost) OnLost(message.toStdString());
    });
}

TSerialChannel::~TSerialChannel() {
    // Both lambdas hold this channel's address and the port can outlive it, so a later signal
    // would reach a destroyed object.
    QObject::disconnect(DataConnection);
    QObject::disconnect(LostConnection);
}

void TSerialChannel::Write(const std::string& bytes) { Port.PutBlock(bytes); }

void TSerialChannel::Drain() { Port.Drain(); }

void TSerialChannel::SetRate(std::int32_t baud) { Port.SetBaud(baud); }

void TSerialChannel::Deliver(const std::string& bytes) {
    if (!OnData) return;
    try {
        OnData(bytes);
    } catch (const std::exception& error) {
        if (OnLost) OnLost(error.what());
    }
}
