#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <string>

#include "session/Receiver.h"

// A receiver as the Qt hosts hold it, whatever it is attached by: the receiver a run drives,
// and what the host does around it (open it, trace it, let it finish).
class TReceiverHost : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual TReceiver& Receiver() = 0;
    // A unit that is a drive keeps files, which are read as they are: nothing crosses a line.
    virtual bool IsDrive() const { return false; }

    // Throws TQuillonError naming the port and why it cannot be used.
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Lets what was sent last leave before the host closes or ends.
    virtual void Flush() = 0;
    // The rate asked of the receiver for the transfers; a host without a line rate ignores it.
    virtual void SetLineRate(std::int32_t baud) = 0;
    // Every packet both ways goes to the file until StopTrace; throws TFileError naming the
    // file and the reason when it cannot be written.
    virtual void StartTrace(const std::string& fileName) = 0;
    virtual void StopTrace() = 0;

signals:
    // The receiver gave a sign of life: a good packet came.
    void ReceiverHeard();
    // The port vanished (an adapter or unit pulled); the message says so.
    void Lost(const QString& message);
};
