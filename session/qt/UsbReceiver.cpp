/*
 * Builds the link over the device with the trace beside it, then turns ended transfers into signs
 * of life and passes a lost device on to the host.
 */
#include "session/qt/UsbReceiver.h"

#include "garmin/link/UsbLink.h"

TUsbReceiver::TUsbReceiver(int number, TOperation& operation, QObject* parent)
    : TReceiverHost(parent),
      Device(number),
      Garmin(std::make_unique<TUsbLink>(Device, &Trace), operation),
      Pulse(Garmin) {
    connect(&Device, &TUsbDevice::TransferEnded, &Pulse, &TGarminPulse::BytesArrived);
    connect(&Pulse, &TGarminPulse::Heard, this, &TReceiverHost::ReceiverHeard);
    connect(&Device, &TUsbDevice::Lost, this, &TReceiverHost::Lost);
}
