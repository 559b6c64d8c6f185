#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "garmin/link/UsbTransport.h"

// A Garmin USB receiver present on this machine.
struct TUsbReceiverInfo {
    int Number = 0;  // usb:N
    int Bus = 0;
    int Address = 0;
    QString Port() const;
};

// The Garmin USB receivers present now (vendor 091e, vendor-specific class), in the system's
// order. Throws TQuillonError when USB cannot be used at all.
std::vector<TUsbReceiverInfo> PresentUsbReceivers();

// A Garmin USB receiver opened for its three endpoints (libusb on Linux and macOS), on the Qt
// event loop of the thread that made it: libusb's file descriptors are watched by socket
// notifiers, and every transfer ends there, outside libusb's own event handling. Opening
// throws TQuillonError in the host's language (HostText) saying why: not present, no
// permission (with the udev rule), a kernel driver holding the interface (with its serial
// device and how to unload it), in use. An unplugged receiver ends as OnLost.
class TUsbDevice : public QObject, public TUsbTransport {
    Q_OBJECT

public:
    // `number`: usb:N. Closed until Open.
    explicit TUsbDevice(int number, QObject* parent = nullptr);
    ~TUsbDevice() override;
    TUsbDevice(const TUsbDevice&) = delete;
    TUsbDevice& operator=(const TUsbDevice&) = delete;

    void Open();
    void Close();
    bool IsOpen() const;
    // "usb:0 (bus 1, address 2)", "usb:0" before it was opened.
    QString DisplayName() const;
    const TUsbReceiverInfo& Info() const;

    std::size_t MaxPacketSize() const override;
    void Write(const std::string& bytes) override;
    void Read(TUsbPipe pipe, std::size_t length) override;

signals:
    // A transfer ended (after OnRead, OnWritten or OnLost was called).
    void TransferEnded();
    // The receiver vanished (unplugged); the message says so, in the host's language.
    void Lost(const QString& message);

private:
    struct TState;
    void HandleEvents();
    void Deliver();
    std::unique_ptr<TState> State;
};
