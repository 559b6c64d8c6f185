// TGarmin's rate change: asynchronous messages off, the rate asked for, the rate the receiver
// offers taken, both ends switched, and the new rate proven by two acknowledged pings, the
// first within the two seconds after which the receiver returns to 9600 by itself.
#include <exception>

#include "base/QuillonError.h"
#include "garmin/Garmin.h"
#include "garmin/records/RecordBytes.h"

namespace {

// For the receiver's answer to the request.
constexpr std::int32_t AnswerMs = 3000;
// The receiver reads the ACK of its answer at the old rate and switches a little after it: the
// port follows once the ACK has left, with this margin, however late the next tick comes.
constexpr std::int32_t SwitchMarginMs = 100 + TickMilliseconds;
// An unacknowledged ping goes again this often: the first ones may reach a receiver that has
// not switched yet.
constexpr std::int32_t PingMs = 200;
// For an acknowledged ping: the receiver returns to 9600 when none came within two seconds
// of its switch.
constexpr std::int32_t ProofMs = 2000;
// From the switch until the receiver has surely given up waiting for pings.
constexpr std::int32_t SettleMs = 3000;

std::string Baud(std::int32_t rate) { return std::to_string(rate) + " baud"; }

}  // namespace

void TGarmin::StartLineRateChange(std::int32_t baud) {
    Negotiation = {};
    Negotiation.Asked = baud;
    Start(
        LineRateChange, [] {}, PortRate == BaseLineRate);
}

void TGarmin::AskLineRate() {
    Negotiation.Step = TRateStep::Asking;
    Negotiation.StepWait.Start(AnswerMs);
    PacketLink->SendPacket({Pid::AsyncEvents, std::string(2, '\0')});
    std::string rate;
    AppendU32(rate, static_cast<std::uint32_t>(Negotiation.Asked));
    PacketLink->SendPacket({Pid::BaudRqst, rate});
}

// The receiver switches a little after the ACK of its answer: the host follows with the rate
// offered, not the one it asked for, once that ACK can have left at the old rate.
void TGarmin::HandleRateAnswer(const TGarminPacket& packet) {
    const TRecordReader answer(packet.Data);
    if (Negotiation.Step != TRateStep::Asking || !answer.Holds(4)) return;
    const auto offered = static_cast<std::int32_t>(answer.U32(0));
    if (offered <= 0) return;
    PacketLink->ClearQueue();
    if (offered == PortRate) return EndRateChange("The receiver stays at " + Baud(offered));
    Negotiation.Step = TRateStep::Switching;
    Negotiation.Offered = offered;
    Negotiation.StepWait.Start(PacketLink->MillisecondsToLeave() + SwitchMarginMs);
}

void TGarmin::SwitchLineRate() {
    try {
        SetPortRate(Negotiation.Offered);
    } catch (const std::exception& error) {
        return FallBack(std::string(error.what()) + ": ", SettleMs);
    }
    Negotiation.Step = TRateStep::Proving;
    Negotiation.StepWait.Start(ProofMs);
    Ping();
}

void TGarmin::Ping() {
    Negotiation.PingWait.Start(PingMs);
    SendCommand(DeviceCommand::Ping);
}

// Two acknowledged pings prove the rate; the second has its own time, since the receiver,
// once it heard the first, no longer returns to 9600 by itself.
void TGarmin::RateQueueAdvanced(std::int32_t remaining) {
    if (Negotiation.Step != TRateStep::Proving || remaining > 0) return;
    if (++Negotiation.PingsAcknowledged < 2) {
        Negotiation.StepWait.Start(ProofMs);
        return Ping();
    }
    Negotiation.PingWait.Stop();
    if (Negotiation.Offered == Negotiation.Asked) return EndRateChange("Line at " + Baud(PortRate));
    EndRateChange("The receiver offered " + Baud(Negotiation.Offered) + " for " + Baud(Negotiation.Asked) +
                  ": line at " + Baud(PortRate));
}

void TGarmin::TickLineRate(std::int32_t elapsed) {
    if (Negotiation.Step == TRateStep::Idle) return;
    if (Negotiation.StepWait.Elapse(elapsed)) return EndRateStep();
    if (Negotiation.Step == TRateStep::Proving && Negotiation.PingWait.Elapse(elapsed)) {
        Negotiation.PingWait.Start(PingMs);
        PacketLink->Resend();
    }
}

void TGarmin::EndRateStep() {
    switch (Negotiation.Step) {
        case TRateStep::Asking:
            FallBack("The receiver did not answer the request for " + Baud(Negotiation.Asked) + ": ", 0);
            break;
        case TRateStep::Switching: SwitchLineRate(); break;
        case TRateStep::Proving:
            FallBack("The receiver did not confirm " + Baud(Negotiation.Offered) + ": ", SettleMs - ProofMs);
            break;
        default: EndRateChange(Negotiation.Note); break;
    }
}

// Both ends meet at 9600 again: the host switches now, the receiver once it has waited for
// pings in vain; until then the host sends nothing. The port is switched last: a port that
// cannot go back throws, and the wait must end all the same.
void TGarmin::FallBack(const std::string& why, std::int32_t settle) {
    PacketLink->ClearQueue();
    Negotiation.PingWait.Stop();
    const std::string note = why + "line at " + Baud(BaseLineRate);
    if (settle == 0) {
        EndRateChange(note);
    } else {
        Negotiation.Step = TRateStep::Settling;
        Negotiation.StepWait.Start(settle);
        Negotiation.Note = note;
    }
    SetPortRate(BaseLineRate);
}

void TGarmin::EndRateChange(const std::string& note) {
    Negotiation.Step = TRateStep::Idle;
    Negotiation.Note = note;
    End(true);
}

void TGarmin::SetPortRate(std::int32_t baud) {
    if (baud == PortRate) return;
    if (!PacketLink->CanChangeRate()) throw TQuillonError("The port cannot change its rate");
    PacketLink->ChangeRate(baud);
    PortRate = baud;
}
