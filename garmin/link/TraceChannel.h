#pragma once

#include "garmin/link/ByteChannel.h"
#include "garmin/link/Framing.h"
#include "garmin/link/PacketTrace.h"

// A serial channel that writes every frame that passes it, both ways, to a packet trace while
// the trace is open: the link above and the channel below stay as they are.
class TTraceChannel : public TByteChannel {
public:
    TTraceChannel(TByteChannel& line, TPacketTrace& trace);
    ~TTraceChannel() override;
    TTraceChannel(const TTraceChannel&) = delete;
    TTraceChannel& operator=(const TTraceChannel&) = delete;

    void Write(const std::string& bytes) override;
    void Drain() override { Line.Drain(); }
    bool HasRate() const override { return Line.HasRate(); }
    void SetRate(std::int32_t baud) override { Line.SetRate(baud); }

private:
    TByteChannel& Line;
    TPacketTrace& Trace;
    TFrameParser Sent;
    TFrameParser Received;
};
