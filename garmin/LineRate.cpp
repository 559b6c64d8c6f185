// TGarmin's rate change: asynchronous messages off, the rate asked for, the rate the receiver
// offers taken, both ends switched, and the new rate proven by two acknowledged pings within
// the two seconds after which the receiver returns to 9600 by itself.
#include <exception>

#include "base/QuillonError.h"
#include "garmin/Garmin.h"
#include "garmin/records/RecordBytes.h"

namespace {

// For the receiver's answer to the request.
constexpr std::int32_t AnswerTicks = 3;
// For the acknowledgements of both pings.
constexpr std::int32_t ProofTicks = 2;
// From the switch until the receiver has surely given up waiting for pings (two seconds).
constexpr std::int32_t SettleTicks = 3;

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
    Negotiation.TicksLeft = AnswerTicks;
    PacketLink->SendPacket({Pid::AsyncEvents, std::string(2, '\0')});
    std::string rate;
    AppendU32(rate, static_cast<std::uint32_t>(Negotiation.Asked));
    PacketLink->SendPacket({Pid::BaudRqst, rate});
}

// The receiver switches right after its answer: the host follows with the rate offered, not the
// one it asked for.
void TGarmin::HandleRateAnswer(const TGarminPacket& packet) {
    const TRecordReader answer(packet.Data);
    if (Negotiation.Step != TRateStep::Asking || !answer.Holds(4)) return;
    const auto offered = static_cast<std::int32_t>(answer.U32(0));
    if (offered <= 0) return;
    PacketLink->ClearQueue();
    if (offered == PortRate) return EndRateChange("The receiver stays at " + Baud(offered));
    try {
        SetPortRate(offered);
    } catch (const std::exception& error) {
        return FallBack(std::string(error.what()) + ": ", SettleTicks);
    }
    ProveLineRate(offered);
}

void TGarmin::ProveLineRate(std::int32_t offered) {
    Negotiation.Step = TRateStep::Proving;
    Negotiation.Offered = offered;
    Negotiation.TicksLeft = ProofTicks;
    SendCommand(DeviceCommand::Ping);
    SendCommand(DeviceCommand::Ping);
}

void TGarmin::RateQueueAdvanced(std::int32_t remaining) {
    if (Negotiation.Step != TRateStep::Proving || remaining > 0) return;
    if (Negotiation.Offered == Negotiation.Asked) return EndRateChange("Line at " + Baud(PortRate));
    EndRateChange("The receiver offered " + Baud(Negotiation.Offered) + " for " + Baud(Negotiation.Asked) +
                  ": line at " + Baud(PortRate));
}

void TGarmin::TickLineRate() {
    if (Negotiation.Step == TRateStep::Idle || --Negotiation.TicksLeft > 0) return;
    switch (Negotiation.Step) {
        case TRateStep::Asking:
            FallBack("The receiver did not answer the request for " + Baud(Negotiation.Asked) + ": ", 0);
            break;
        case TRateStep::Proving:
            FallBack("The receiver did not confirm " + Baud(Negotiation.Offered) + ": ", SettleTicks - ProofTicks);
            break;
        default: EndRateChange(Negotiation.Note); break;
    }
}

// Both ends meet at 9600 again: the host switches now, the receiver once it has waited for
// pings in vain; until then the host sends nothing. The port is switched last: a port that
// cannot go back throws, and the wait must end all the same.
void TGarmin::FallBack(const std::string& why, std::int32_t settleTicks) {
    PacketLink->ClearQueue();
    const std::string note = why + "line at " + Baud(BaseLineRate);
    if (settleTicks == 0) {
        EndRateChange(note);
    } else {
        Negotiation.Step = TRateStep::Settling;
        Negotiation.TicksLeft = settleTicks;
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
