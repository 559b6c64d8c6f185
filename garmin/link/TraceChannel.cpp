/*
 * Passes bytes through unchanged between the channel below and the hooks of its user, while one
 * frame parser per direction turns the same bytes into trace lines.
 */
#include "garmin/link/TraceChannel.h"

TTraceChannel::TTraceChannel(TByteChannel& line, TPacketTrace& trace)
    : Line(line),
      Trace(trace),
      Sent([this](const TGarminPacket& packet) { Trace.Packet('>', packet); }),
      Received([this](const TGarminPacket& packet) { Trace.Packet('<', packet); },
               [this](std::uint8_t packetId) {
                   // Only the identifier is passed on for a damaged frame, so its data shows as
                   // "-".
                   Trace.Packet('<', {packetId, {}}, "damaged");
               }) {
    Line.OnData = [this](std::string_view bytes) {
        // Traced before it is handed up, so a reply written from within OnData appears after the
        // packet it answers.
        if (Trace.IsOpen()) Received.ReceiveData(bytes);
        if (OnData) OnData(bytes);
    };
    Line.OnLost = [this](const std::string& message) {
        if (OnLost) OnLost(message);
    };
}

TTraceChannel::~TTraceChannel() {
    Line.OnData = nullptr;
    Line.OnLost = nullptr;
}

// Traced before it is written: a receiver that answers at once comes after it.
void TTraceChannel::Write(const std::string& bytes) {
    if (Trace.IsOpen()) Sent.ReceiveData(bytes);
    Line.Write(bytes);
}
