#include "cli/CliSession.h"

namespace {

constexpr int TickMilliseconds = 1000;

int ExitStatusOf(TRunEnd end) {
    switch (end) {
        case TRunEnd::Completed: return ExitOk;
        case TRunEnd::Failed: return ExitError;
        case TRunEnd::Cancelled:
        case TRunEnd::TimedOut: return ExitStopped;
    }
    return ExitError;
}

}  // namespace

TCliSession::TCliSession(const TCliOptions& options, TProgressDisplay& display)
    : Display(display),
      Ui(display, options.RouteNumber),
      Engine(Ui),
      Signals([this](int) { Stop(TRunEnd::Cancelled, "cancelled"); }) {
    WireEngine();
    OpenPort(options.PortDevice);
    StartTimers(options);
}

void TCliSession::WireEngine() {
    Engine.OnTx = [this](TGarmin&, const std::string& frame) { Port.PutBlock(frame); };
    Ui.OnError = [this](const std::string& message) { Fail(message); };
}

void TCliSession::OpenPort(const QString& device) {
    QObject::connect(&Port, &TComPort::TriggerAvail, &Port, [this](int count) { Guarded([&] { ReadPort(count); }); });
    QObject::connect(&Port, &TComPort::PortLost, &Port,
                     [this](const QString& message) { Fail(message.toStdString()); });
    Port.SetDeviceName(device);
    Port.SetOpen(true);
}

void TCliSession::StartTimers(const TCliOptions& options) {
    QObject::connect(&Ticker, &QTimer::timeout, &Ticker, [this] { Guarded([&] { Engine.TimerTick(); }); });
    Ticker.start(TickMilliseconds);
    const std::string silence = "no valid packet from the receiver on " + options.PortArgument.toStdString() + " for " +
                                std::to_string(options.TimeoutSeconds) + " seconds";
    Silence.setSingleShot(true);
    Silence.setTimerType(Qt::PreciseTimer);  // never before the time the user gave
    QObject::connect(&Silence, &QTimer::timeout, &Silence, [this, silence] { Stop(TRunEnd::TimedOut, silence); });
    Silence.start(options.TimeoutSeconds * 1000);
}

void TCliSession::Run(void (TGarmin::*transfer)()) {
    Run([&] { (Engine.*transfer)(); });
}

void TCliSession::Run(const std::function<void()>& transfer) {
    if (Running()) Guarded(transfer);
}

void TCliSession::Fail(const std::string& message) { Stop(TRunEnd::Failed, message); }

void TCliSession::Stop(TRunEnd end, const std::string& message) {
    if (!Running()) return;
    End = end;
    EndMessage = message;
    Ui.StopTransfers();
}

TRunResult TCliSession::Finish() {
    Ticker.stop();
    Silence.stop();
    Port.Flush();
    Display.EndTransfer();
    return {ExitStatusOf(End), EndMessage};
}

void TCliSession::ReadPort(int count) {
    // Only a good frame counts as an answer: line noise and NMEA text do not.
    const std::uint64_t before = Engine.PacketsReceived();
    Engine.ReceiveData(Port.GetBlock(count));
    if (Engine.PacketsReceived() != before) Silence.start();
}

// Qt must never see an exception: whatever fails in a callback stops the run instead.
void TCliSession::Guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}
