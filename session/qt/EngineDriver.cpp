/*
 * Runs the engine from Qt's events: port bytes and timer ticks go in through Guarded, while frames
 * and rate changes come back out through the engine's two callbacks. An exception thrown on the
 * way becomes a Failed stop of the session.
 */
#include "session/qt/EngineDriver.h"

#include <exception>

namespace {

constexpr int TickMilliseconds = 1000;

}  // namespace

TEngineDriver::TEngineDriver(TGarmin& garmin, TTransferSession& session, TComPort& port, QObject* parent)
    : QObject(parent), Garmin(garmin), Session(session), Port(port) {
    Garmin.OnTx = [this](TGarmin&, const std::string& frame) { Port.PutBlock(frame); };
    Garmin.OnLineRate = [this](TGarmin&, std::int32_t baud) {
        // Drained first, so that what was already sent leaves at the old rate.
        Port.Drain();
        Port.SetBaud(baud);
    };
    connect(&Port, &TComPort::DataReceived, this,
            [this](const std::string& bytes) { Guarded([&] { Receive(bytes); }); });
    connect(&Port, &TComPort::PortLost, this,
            [this](const QString& message) { Session.Stop(TStopReason::PortLost, message.toStdString()); });
    connect(&Ticker, &QTimer::timeout, this, [this] { Guarded([this] { Garmin.TimerTick(); }); });
    Ticker.start(TickMilliseconds);
}

TEngineDriver::~TEngineDriver() {
    // Both callbacks capture this object, and the engine is only referenced here, so it may
    // outlive it.
    Garmin.OnTx = nullptr;
    Garmin.OnLineRate = nullptr;
}

void TEngineDriver::Receive(const std::string& bytes) {
    const std::uint64_t before = Garmin.PacketsReceived();
    Garmin.ReceiveData(bytes);
    // Bytes that complete no packet emit nothing; a count going from 4 to 6 emits once.
    if (Garmin.PacketsReceived() != before) emit PacketsArrived();
}

void TEngineDriver::Guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Session.Stop(TStopReason::Failed, error.what(), std::current_exception());
    }
}
