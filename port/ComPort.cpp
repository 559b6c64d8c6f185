#include "port/ComPort.h"

#include <QDeadlineTimer>
#include <limits>

#include "garmin/QuillonError.h"
#include "port/PortNames.h"

namespace {

// Ample for an acknowledgement frame at 9600 baud; a stuck line must not hold the program.
constexpr int FlushMilliseconds = 500;

}  // namespace

TComPort::TComPort(QObject* parent) : QObject(parent) {
    connect(&FPort, &QSerialPort::readyRead, this, &TComPort::AnnounceData);
    connect(&FPort, &QSerialPort::errorOccurred, this, &TComPort::HandleError);
}

void TComPort::SetComNumber(int comNumber) { Reopen(comNumber, ComDeviceName(comNumber)); }

void TComPort::SetDeviceName(const QString& device) { Reopen(0, device); }

void TComPort::Reopen(int comNumber, const QString& device) {
    const bool wasOpen = Open();
    SetOpen(false);
    FComNumber = comNumber;
    FDeviceName = device;
    if (wasOpen) SetOpen(true);
}

void TComPort::SetBaud(int baud) {
    FBaud = baud;
    if (Open() && !FPort.setBaudRate(baud))
        throw TQuillonError("Cannot set " + std::to_string(baud) + " baud on " + DisplayName().toStdString() + ": " +
                            FPort.errorString().toStdString());
}

void TComPort::SetOpen(bool open) {
    if (open == Open()) return;
    if (open)
        OpenPort();
    else
        FPort.close();
}

void TComPort::OpenPort() {
    if (FDeviceName.isEmpty()) throw TQuillonError("No serial port chosen");
    FLostMessage.clear();
    FPort.setPortName(FDeviceName);
    FPort.setBaudRate(FBaud);
    FPort.setDataBits(QSerialPort::Data8);
    FPort.setParity(QSerialPort::NoParity);
    FPort.setStopBits(QSerialPort::OneStop);
    FPort.setFlowControl(QSerialPort::NoFlowControl);
    if (!FPort.open(QIODevice::ReadWrite))
        throw TQuillonError("Cannot open " + DisplayName().toStdString() + ": " + FPort.errorString().toStdString());
    RaiseModemLines();
}

// A pseudo-terminal refuses the modem-line ioctls although the port works: not a failure.
void TComPort::RaiseModemLines() {
    FRaisingLines = true;
    FPort.setDataTerminalReady(true);
    FPort.setRequestToSend(true);
    FRaisingLines = false;
    FPort.clearError();
}

// Qt holds readyRead back while its handler runs a modal loop (the route-number question);
// bytes that came meanwhile are announced here rather than when the next byte arrives.
void TComPort::AnnounceData() {
    while (Open() && FPort.bytesAvailable() > 0) {
        const qint64 takenBefore = FBytesTaken;
        emit TriggerAvail(int(qMin<qint64>(FPort.bytesAvailable(), std::numeric_limits<int>::max())));
        if (FBytesTaken == takenBefore) return;
    }
}

std::string TComPort::GetBlock(int count) {
    const QByteArray block = FPort.read(count);
    FBytesTaken += block.size();
    return std::string(block.constData(), std::size_t(block.size()));
}

void TComPort::PutBlock(const std::string& bytes) {
    if (!Open())
        throw TQuillonError(FLostMessage.isEmpty() ? DisplayName().toStdString() + " is not open"
                                                   : FLostMessage.toStdString());
    if (FPort.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        throw TQuillonError("Cannot write to " + DisplayName().toStdString() + ": " +
                            FPort.errorString().toStdString());
}

void TComPort::Flush() {
    const QDeadlineTimer deadline(FlushMilliseconds);
    while (Open() && FPort.bytesToWrite() > 0 && !deadline.hasExpired())
        if (!FPort.waitForBytesWritten(int(deadline.remainingTime()))) return;
}

void TComPort::HandleError(QSerialPort::SerialPortError error) {
    // A pseudo-terminal whose far end closed reads as end-of-file forever (ReadError); a pulled
    // USB adapter gives ResourceError. Either way the port is gone: keep it from spinning.
    const bool gone = error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
    if (!gone || FRaisingLines || !Open()) return;
    FLostMessage = "Lost " + DisplayName() + ": " + FPort.errorString();
    FPort.close();
    emit PortLost(FLostMessage);
}

QString TComPort::DisplayName() const {
    if (FComNumber == 0) return FDeviceName;
    return QStringLiteral("%1 (%2)").arg(ComPortName(FComNumber), FDeviceName);
}
