/*
 * Carries application packets over a USB transport with one write and one read outstanding at a
 * time. The first packet queued starts a session, and the queue is held back until the receiver
 * confirms it; after that each finished write pulls the next packet. Reads go to the interrupt
 * pipe until the receiver announces bulk data, then to the bulk pipe until an empty transfer ends
 * the burst. Nothing is acknowledged per packet: a packet counts as through once its transfer is
 * written, and only the product request is timed for an answer. A failed session is final.
 */
#include "garmin/link/UsbLink.h"

#include <exception>

#include "base/QuillonError.h"

namespace {

// Picks the reader of a pipe: 0 for interrupt, 1 for bulk. Separate readers keep bytes collected
// on one pipe apart from the other's.
constexpr std::size_t PipeIndex(TUsbPipe pipe) { return pipe == TUsbPipe::Interrupt ? 0 : 1; }

}  // namespace

TUsbLink::TUsbLink(TUsbTransport& transport, TPacketTrace* trace)
    : Transport(transport),
      PacketTrace(trace),
      Readers{
          TUsbPacketReader([this](const TUsbPacket& packet) { HandlePacket(packet); },
                           [this](const TUsbHeader& header, const std::string& reason) { Skipped(header, reason); }),
          TUsbPacketReader([this](const TUsbPacket& packet) { HandlePacket(packet); },
                           [this](const TUsbHeader& header, const std::string& reason) { Skipped(header, reason); })} {
    Transport.OnRead = [this](TUsbPipe pipe, std::string_view bytes) { Guarded([&] { Received(pipe, bytes); }); };
    Transport.OnWritten = [this] { Guarded([this] { Written(); }); };
    Transport.OnLost = [this](const std::string& message) { Fail({TLinkFault::Lost, message, nullptr}); };
}

TUsbLink::~TUsbLink() {
    // The callbacks capture this object, so the transport must not keep them after it is gone.
    Transport.OnRead = nullptr;
    Transport.OnWritten = nullptr;
    Transport.OnLost = nullptr;
}

void TUsbLink::StartSession() {
    if (Session != TSessionState::None) return;
    Session = TSessionState::Starting;
    StartsSent = 0;
    // The read is posted before the start packet is written, so the answer finds a read waiting.
    ReadNext();
    SendStart();
}

// Counts the try and arms its wait at once, though the packet itself stays pending while another
// transfer is in flight.
void TUsbLink::SendStart() {
    ++StartsSent;
    StartWait.Start(StartSessionMs);
    StartPending = true;
    WriteNext();
}

void TUsbLink::SendPacket(const TGarminPacket& packet) {
    if (Session == TSessionState::Failed) throw TQuillonError("The USB receiver is gone");
    TOutgoing outgoing{EncodeUsbPacket({UsbLayer::Application, packet.PacketId, packet.Data}), true, packet.PacketId};
    if (packet.PacketId == Pid::ProductRqst) AwaitingProduct = true;
    // Queued before the session starts, so the packet that triggers the start goes out once the
    // session is confirmed.
    Queue.push_back(std::move(outgoing));
    if (Session == TSessionState::None) return StartSession();
    WriteNext();
}

void TUsbLink::ClearQueue() {
    Queue.clear();
    // A transfer already handed over cannot be recalled. The mark keeps its completion from arming
    // the answer wait or reporting queue progress.
    if (InFlight) InFlight->Dropped = true;
    AwaitingProduct = false;
    AnswerWait.Stop();
}

void TUsbLink::TakeAsAcknowledged(std::uint8_t packetId) {
    if (packetId != Pid::ProductRqst) return;
    AwaitingProduct = false;
    AnswerWait.Stop();
}

// A written request is no longer in the queue, so a new one is built. It is added only if no
// answer is being waited for and no live request is queued or in flight, which prevents
// duplicates.
void TUsbLink::Resend() {
    if (!AwaitingProduct || AnswerWait.Running()) return;
    for (const TOutgoing& waiting : Queue)
        if (waiting.PacketId == Pid::ProductRqst) return;
    if (InFlight && InFlight->PacketId == Pid::ProductRqst && !InFlight->Dropped) return;
    Queue.push_back(
        {EncodeUsbPacket({UsbLayer::Application, Pid::ProductRqst, std::string(2, '\0')}), true, Pid::ProductRqst});
    WriteNext();
}

void TUsbLink::TimerTick(std::int32_t elapsed) {
    if (Session == TSessionState::Starting && StartWait.Elapse(elapsed)) {
        if (StartsSent < StartSessionTries) return SendStart();
        return Fail({TLinkFault::Failed, UsbLinkTexts::NoSession, nullptr});
    }
    if (AnswerWait.Elapse(elapsed) && AwaitingProduct) {
        if (OnRequestUnanswered)
            OnRequestUnanswered();
        else
            Resend();
    }
}

void TUsbLink::ChangeRate(std::int32_t /*baud*/) { throw TQuillonError("The port cannot change its rate"); }

// One transfer on the wire at a time; Start Session goes before every application packet.
void TUsbLink::WriteNext() {
    if (InFlight || Session == TSessionState::Failed) return;
    if (StartPending) {
        StartPending = false;
        const TUsbPacket start{UsbLayer::Protocol, UsbPid::StartSession, {}};
        InFlight = TOutgoing{EncodeUsbPacket(start), false, 0};
        Trace('>', start);
    } else if (Session == TSessionState::Started && !Queue.empty()) {
        InFlight = std::move(Queue.front());
        Queue.pop_front();
        // Checked here as well as in Trace, to spare copying the payload when no trace is open.
        if (PacketTrace && PacketTrace->IsOpen())
            Trace('>', {UsbLayer::Application, InFlight->PacketId, InFlight->Transfer.substr(UsbHeaderSize)});
    } else {
        return;
    }
    // InFlight is set before this call, because Written ignores a completion that finds it empty.
    Transport.Write(InFlight->Transfer);
}

void TUsbLink::Written() {
    if (!InFlight) return;
    const std::size_t packetSize = Transport.MaxPacketSize();
    // A transfer that fills its last USB packet needs an empty one to mark its end: with 64-byte
    // packets, 128 bytes need it and 130 do not. Its completion comes back here with the flag set
    // and passes on.
    if (!InFlight->ZeroLengthSent && packetSize > 0 && InFlight->Transfer.size() % packetSize == 0) {
        InFlight->ZeroLengthSent = true;
        return Transport.Write({});
    }
    const TOutgoing done = std::move(*InFlight);
    // Must be emptied before WriteNext, which sends nothing while a transfer is in flight.
    InFlight.reset();
    if (done.Application && !done.Dropped && done.PacketId == Pid::ProductRqst && AwaitingProduct)
        AnswerWait.Start(FirstRequestMs);
    WriteNext();
    if (done.Application && !done.Dropped && OnQueueAdvanced)
        OnQueueAdvanced(static_cast<std::int32_t>(WaitingPackets()));
}

void TUsbLink::ReadNext() {
    if (Reading || Session == TSessionState::Failed) return;
    Reading = NextPipe;
    Transport.Read(NextPipe, ReadLength);
}

void TUsbLink::Received(TUsbPipe pipe, std::string_view bytes) {
    Reading.reset();
    // A zero-length packet on bulk IN ends the burst; anywhere else it is nothing.
    if (pipe == TUsbPipe::Bulk && bytes.empty()) NextPipe = TUsbPipe::Interrupt;
    // A read shorter than asked for marks the end of the transfer. Parsing precedes ReadNext, so a
    // data announcement in these bytes already steers the next read.
    Readers[PipeIndex(pipe)].ReceiveTransfer(bytes, bytes.size() < ReadLength);
    ReadNext();
}

void TUsbLink::HandlePacket(const TUsbPacket& packet) {
    ++PacketCount;
    if (packet.Layer == UsbLayer::Protocol) return HandleProtocolPacket(packet);
    if (packet.Layer != UsbLayer::Application) return Skipped({packet.Layer, packet.PacketId, 0}, "unknown layer");
    // Ids are 16 bits wide here but 8 in TGarminPacket: 0x1FF would be cut to 0xFF and pass for
    // product data.
    if (packet.PacketId > 0xFF) return Skipped({packet.Layer, packet.PacketId, 0}, "unknown packet id");
    Trace('<', packet);
    if (!OnPacket) return;
    // A failure while one packet is handled costs that packet only.
    try {
        OnPacket({static_cast<std::uint8_t>(packet.PacketId), packet.Data});
    } catch (...) {
        // Reported without Fail, so the session goes on, unlike an exception that reaches Guarded.
        if (OnFailed) OnFailed(FailureOf(std::current_exception()));
    }
}

void TUsbLink::HandleProtocolPacket(const TUsbPacket& packet) {
    Trace('<', packet);
    if (packet.PacketId == UsbPid::DataAvailable) {
        NextPipe = TUsbPipe::Bulk;
        return;
    }
    // A second confirmation, as after a repeated start, is ignored.
    if (packet.PacketId != UsbPid::SessionStarted || Session != TSessionState::Starting) return;
    Session = TSessionState::Started;
    StartWait.Stop();
    // A repeated start that has not gone out yet is no longer needed.
    StartPending = false;
    // The unit number is little-endian: bytes 78 56 34 12 give 0x12345678. Shorter data leaves
    // Unit as it was.
    if (packet.Data.size() >= 4)
        for (std::size_t i = 0; i < 4; ++i)
            Unit |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(packet.Data[i])) << (8 * i);
    WriteNext();
    if (OnSessionStarted) OnSessionStarted(Unit);
}

void TUsbLink::Skipped(const TUsbHeader& header, const std::string& reason) {
    ++SkippedCount;
    if (PacketTrace && PacketTrace->IsOpen())
        PacketTrace->Packet('<', {static_cast<std::uint8_t>(header.PacketId & 0xFF), {}},
                            "skipped: layer " + std::to_string(header.Layer) + " id " +
                                std::to_string(header.PacketId) + ", " + reason);
}

void TUsbLink::Trace(char direction, const TUsbPacket& packet, const std::string& note) {
    if (!PacketTrace || !PacketTrace->IsOpen()) return;
    std::string text = note;
    if (packet.Layer != UsbLayer::Application) text = "usb layer " + std::to_string(packet.Layer);
    PacketTrace->Packet(direction, {static_cast<std::uint8_t>(packet.PacketId & 0xFF), packet.Data}, text);
}

void TUsbLink::Guarded(const std::function<void()>& handle) {
    try {
        handle();
    } catch (...) {
        Fail(FailureOf(std::current_exception()));
    }
}

void TUsbLink::Fail(const TLinkFailure& failure) {
    // Only the first failure is reported. The state changes before OnFailed runs, so an owner that
    // sends from there gets the exception of SendPacket.
    if (Session == TSessionState::Failed) return;
    Session = TSessionState::Failed;
    Queue.clear();
    StartWait.Stop();
    AnswerWait.Stop();
    AwaitingProduct = false;
    if (OnFailed) OnFailed(failure);
}
