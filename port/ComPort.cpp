#include "port/ComPort.h"

#include <QDeadlineTimer>
#include <QFileInfo>

#include "base/QuillonError.h"
#include "host/HostText.h"
#include "port/PortNames.h"
#include "port/PortTexts.h"
#include "port/platform/WaitUntilSent.h"

namespace {

// Ample for an acknowledgement frame at 9600 baud; a stuck line must not hold the program.
constexpr int FlushMilliseconds = 500;

[[noreturn]] void Fail(const QString& message) { throw TQuillonError(message.toStdString()); }

}  // namespace

TComPort::TComPort(QObject* parent) : QObject(parent) {
    connect(&Serial, &QSerialPort::readyRead, this, &TComPort::DeliverData);
    connect(&Serial, &QSerialPort::errorOccurred, this, &TComPort::HandleError);
}

void TComPort::SetComNumber(int comNumber) { Reopen(comNumber, ComDeviceName(comNumber)); }

void TComPort::SetDeviceName(const QString& device) { Reopen(0, device); }

void TComPort::Reopen(int comNumber, const QString& device) {
    const bool wasOpen = Open();
    SetOpen(false);
    PortNumber = comNumber;
    Device = device;
    if (wasOpen) SetOpen(true);
}

// A rate the port refuses leaves it at the one it had, for the next opening too.
void TComPort::SetBaud(int baud) {
    if (Open() && !Serial.setBaudRate(baud))
        Fail(HostText(PortTexts::CannotSetBaud).arg(DisplayName()).arg(baud).arg(Serial.errorString()));
    BaudRate = baud;
}

void TComPort::SetOpen(bool open) {
    if (open == Open()) return;
    if (open)
        OpenPort();
    else
        Serial.close();
}

void TComPort::OpenPort() {
    if (Device.isEmpty()) Fail(HostText(PortTexts::NoPortChosen));
    LostMessage.clear();
    Serial.setPortName(Device);
    Serial.setBaudRate(BaudRate);
    Serial.setDataBits(QSerialPort::Data8);
    Serial.setParity(QSerialPort::NoParity);
    Serial.setStopBits(QSerialPort::OneStop);
    Serial.setFlowControl(QSerialPort::NoFlowControl);
    if (!Serial.open(QIODevice::ReadWrite)) Fail(HostText(PortTexts::CannotOpen).arg(DisplayName(), OpenFailure()));
    RaiseModemLines();
}

// Qt reports a port that another program holds and one that the user may not open alike.
QString TComPort::OpenFailure() const {
    switch (Serial.error()) {
        case QSerialPort::DeviceNotFoundError: return HostText(PortTexts::NotPresent);
        case QSerialPort::PermissionError: {
            const QFileInfo file(Device);
            const bool refused = file.exists() && !(file.isReadable() && file.isWritable());
            return HostText(refused ? PortTexts::NoPermission : PortTexts::InUse);
        }
        default: return Serial.errorString();
    }
}

// A pseudo-terminal refuses the modem-line ioctls although the port works: not a failure.
void TComPort::RaiseModemLines() {
    RaisingLines = true;
    Serial.setDataTerminalReady(true);
    Serial.setRequestToSend(true);
    RaisingLines = false;
    Serial.clearError();
}

// Qt holds readyRead back while its handler runs a loop of its own (a dialog opened by a
// handler); bytes that came meanwhile are delivered here rather than when the next byte arrives.
void TComPort::DeliverData() {
    while (Open() && Serial.bytesAvailable() > 0) {
        const QByteArray block = Serial.readAll();
        emit DataReceived(std::string(block.constData(), std::size_t(block.size())));
    }
}

void TComPort::PutBlock(const std::string& bytes) {
    if (!Open()) Fail(LostMessage.isEmpty() ? HostText(PortTexts::NotOpen).arg(DisplayName()) : LostMessage);
    if (Serial.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        Fail(HostText(PortTexts::CannotWrite).arg(DisplayName(), Serial.errorString()));
}

void TComPort::Flush() {
    const QDeadlineTimer deadline(FlushMilliseconds);
    while (Open() && Serial.bytesToWrite() > 0 && !deadline.hasExpired())
        if (!Serial.waitForBytesWritten(int(deadline.remainingTime()))) return;
}

void TComPort::Drain() {
    Flush();
    if (Open()) WaitUntilSent(Serial);
}

void TComPort::HandleError(QSerialPort::SerialPortError error) {
    // A pseudo-terminal whose far end closed reads as end-of-file forever (ReadError); a pulled
    // USB adapter gives ResourceError. Either way the port is gone: keep it from spinning.
    const bool gone = error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
    if (!gone || RaisingLines || !Open()) return;
    LostMessage = HostText(PortTexts::Lost).arg(DisplayName(), Serial.errorString());
    Serial.close();
    emit PortLost(LostMessage);
}

QString TComPort::DisplayName() const {
    if (PortNumber == 0) return Device;
    return QStringLiteral("%1 (%2)").arg(ComPortName(PortNumber), Device);
}
