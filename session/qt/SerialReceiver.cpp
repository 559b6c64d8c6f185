/*
 * Stacks port, channel, trace, link and engine in member order, each layer built on the one
 * before, and wires the port's signals to the pulse and the host.
 */
#include "session/qt/SerialReceiver.h"

#include "garmin/link/SerialLink.h"

TSerialReceiver::TSerialReceiver(const TPortChoice& port, TOperation& operation, QObject* parent)
    : TReceiverHost(parent),
      Choice(port),
      Channel(Port),
      TracedChannel(Channel, Trace),
      Garmin(std::make_unique<TSerialLink>(TracedChannel), operation),
      Pulse(Garmin) {
    // Qt calls slots in the order they were connected, and Channel is constructed before this body
    // runs.
    connect(&Port, &TComPort::DataReceived, &Pulse, &TGarminPulse::BytesArrived);
    connect(&Pulse, &TGarminPulse::Heard, this, &TReceiverHost::ReceiverHeard);
    connect(&Port, &TComPort::PortLost, this, &TReceiverHost::Lost);
}

// A COM name opens as such, so that messages name it beside its device.
void TSerialReceiver::Open() {
    if (Choice.ComNumber != 0)
        Port.SetComNumber(Choice.ComNumber);
    else
        Port.SetDeviceName(Choice.Location);
    Port.SetOpen(true);
}
