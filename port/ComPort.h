#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <string>

// The serial port of the hosts: 9600 8N1, no flow control, DTR and RTS raised.
// Every failure to open throws TQuillonError. A port that vanishes while open (a USB adapter
// pulled, the far end of a pseudo-terminal gone) is closed and announced by PortLost; writing
// to it afterwards throws that same message.
class TComPort : public QObject {
    Q_OBJECT

public:
    explicit TComPort(QObject* parent = nullptr);

    int ComNumber() const { return FComNumber; }
    void SetComNumber(int comNumber);  // device from ComDeviceName; reopens when open
    QString DeviceName() const { return FDeviceName; }
    void SetDeviceName(const QString& device);  // a device path; reopens when open
    int Baud() const { return FBaud; }
    void SetBaud(int baud);
    bool Open() const { return FPort.isOpen(); }
    void SetOpen(bool open);

    std::string GetBlock(int count);
    void PutBlock(const std::string& bytes);
    // Waits a little for written bytes to leave: Qt sends them only while its event loop runs,
    // so the last acknowledgement is lost when the program ends right after it.
    void Flush();

signals:
    void TriggerAvail(int count);
    void PortLost(const QString& message);

private:
    void AnnounceData();
    void OpenPort();
    void RaiseModemLines();
    void Reopen(int comNumber, const QString& device);
    void HandleError(QSerialPort::SerialPortError error);
    QString DisplayName() const;

    QSerialPort FPort;
    int FComNumber = 0;
    QString FDeviceName;
    int FBaud = 9600;
    bool FRaisingLines = false;
    qint64 FBytesTaken = 0;
    QString FLostMessage;
};
