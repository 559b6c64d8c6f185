/*
 * Questions the USB receivers present one after another, each through its own short-lived device,
 * link and event loop. The loop ends on product data, a link failure or the time limit, and
 * whatever was learnt by then stays in the entry.
 */
#include "session/qt/UsbIdentity.h"

#include <QEventLoop>
#include <QTimer>

#include "garmin/link/UsbLink.h"
#include "host/Windows1252.h"

namespace {

// The first string of product data: after the product id and the software version.
QString DescriptionOf(const TGarminPacket& productData) {
    // Text starts at byte 4: four bytes or fewer give an empty description, and "ABC\0DEF" after
    // them gives "ABC".
    if (productData.Data.size() <= 4) return {};
    const std::string text = productData.Data.substr(4);
    return FromWindows1252(text.substr(0, text.find('\0'))).trimmed();
}

void Identify(TUsbIdentity& identity, int milliseconds) {
    TUsbDevice device(identity.Info.Number);
    try {
        device.Open();
        QEventLoop loop;
        TUsbLink link(device);
        link.OnSessionStarted = [&](std::uint32_t unit) { identity.UnitId = unit; };
        link.OnPacket = [&](const TGarminPacket& packet) {
            if (packet.PacketId != Pid::ProductData) return;
            identity.Product = DescriptionOf(packet);
            loop.quit();
        };
        link.OnFailed = [&](const TLinkFailure&) { loop.quit(); };
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { link.TimerTick(TickMilliseconds); });
        tick.start(TickMilliseconds);
        // The loop is the timer's context object, so a limit still pending when the answer comes
        // is dropped with it.
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        link.SendPacket({Pid::ProductRqst, std::string(2, '\0')});
        loop.exec();
    } catch (const std::exception& error) {
        identity.Problem = QString::fromStdString(error.what());
    }
}

}  // namespace

std::vector<TUsbIdentity> IdentifyUsbReceivers(int milliseconds) {
    std::vector<TUsbIdentity> identities;
    for (const TUsbReceiverInfo& info : PresentUsbReceivers()) {
        // Added before it is questioned, so a receiver that fails to open keeps its entry, with
        // Problem filled, and the next one is still tried.
        identities.push_back({info, {}, {}, {}});
        Identify(identities.back(), milliseconds);
    }
    return identities;
}
