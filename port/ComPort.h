#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <string>

// The serial port of the hosts: 9600 8N1, no flow control, DTR and RTS raised.
// Every failure to open throws TQuillonError saying why (in use, no permission, not present).
// A port that vanishes while open (a USB adapter pulled, the far end of a pseudo-terminal gone)
// is closed and announced by PortLost; writing to it afterwards throws that same message.
// Messages are in the host's language (HostText).
class TComPort : public QObject {
    Q_OBJECT

public:
    explicit TComPort(QObject* parent = nullptr);

    int ComNumber() const { return PortNumber; }
    void SetComNumber(int comNumber);  // device from ComDeviceName; reopens when open
    QString DeviceName() const { return Device; }
    void SetDeviceName(const QString& device);  // a device path; reopens when open
    int Baud() const { return BaudRate; }
    void SetBaud(int baud);
    bool Open() const { return Serial.isOpen(); }
    void SetOpen(bool open);

    void PutBlock(const std::string& bytes);
    // Waits a little for written bytes to leave: Qt sends them only while its event loop runs,
    // so the last acknowledgement is lost when the program ends right after it.
    void Flush();
    // Flush, then waits until the device has sent those bytes: a rate change must not catch them.
    void Drain();

signals:
    // Every byte that arrived since the last emission, in order.
    void DataReceived(const std::string& bytes);
    void PortLost(const QString& message);

private:
    void DeliverData();
    void OpenPort();
    void RaiseModemLines();
    void Reopen(int comNumber, const QString& device);
    QString OpenFailure() const;
    void HandleError(QSerialPort::SerialPortError error);
    QString DisplayName() const;

    QSerialPort Serial;
    int PortNumber = 0;
    QString Device;
    int BaudRate = 9600;
    bool RaisingLines = false;
    QString LostMessage;
};
