#include "sim/SimLine.h"

#include <algorithm>

#include "garmin/LineRates.h"

namespace {

// Output nobody reads (no host on the line) is dropped beyond this, oldest first.
constexpr std::size_t MaxWaitingBytes = 64 * 1024;

// A UART at the wrong rate sees mostly idle line and breaks: never a frame's DLE.
std::string Junk(std::string_view bytes) {
    std::string junk(bytes.size(), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) & 0x80) junk[i] = '\xFF';
    return junk;
}

}  // namespace

TSimLine::TSimLine(TSimReceiver& receiver) : Receiver(receiver), Output{{receiver.Rate(), {}}}, HostRate(BaseLineRate) {
    Receiver.OnOutput = [this](const std::string& bytes) { Queue(bytes); };
    Receiver.OnRateChange = [this](std::int32_t baud) { Switch(baud); };
}

TSimLine::~TSimLine() {
    Receiver.OnOutput = nullptr;
    Receiver.OnRateChange = nullptr;
}

std::string TSimLine::Heard(std::string_view bytes) {
    CountWire(Wire.BytesFromHost, bytes.size(), HostRate);
    return HostRate == ReceiverRate() ? std::string(bytes) : Junk(bytes);
}

std::string TSimLine::NextToHost(std::size_t max) const {
    const std::string_view next = std::string_view(Output.front().Bytes).substr(0, max);
    return ReceiverRate() == HostRate ? std::string(next) : Junk(next);
}

void TSimLine::Sent(std::size_t count) {
    count = std::min(count, Output.front().Bytes.size());
    CountWire(Wire.BytesToHost, count, ReceiverRate());
    Output.front().Bytes.erase(0, count);
    WaitingBytes -= count;
    DropSentBursts();
}

void TSimLine::Queue(const std::string& bytes) {
    Output.back().Bytes += bytes;
    WaitingBytes += bytes.size();
    while (WaitingBytes > MaxWaitingBytes) {
        const std::size_t drop = std::min(WaitingBytes - MaxWaitingBytes, Output.front().Bytes.size());
        Output.front().Bytes.erase(0, drop);
        WaitingBytes -= drop;
        DropSentBursts();
    }
}

void TSimLine::Switch(std::int32_t baud) {
    Output.push_back({baud, {}});
    DropSentBursts();
}

// The receiver's end changes its rate once the bytes before the change have left.
void TSimLine::DropSentBursts() {
    while (Output.size() > 1 && Output.front().Bytes.empty()) Output.pop_front();
}

void TSimLine::CountWire(std::uint64_t& counter, std::size_t bytes, std::int32_t baud) {
    counter += bytes;
    if (baud > 0) Wire.Seconds += static_cast<double>(bytes) * 10.0 / baud;
}
