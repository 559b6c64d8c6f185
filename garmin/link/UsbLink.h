#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/TranslatedText.h"
#include "garmin/link/Countdown.h"
#include "garmin/link/PacketLink.h"
#include "garmin/link/PacketTrace.h"
#include "garmin/link/UsbPacket.h"
#include "garmin/link/UsbTransport.h"

// What the USB link tells the user, in English; the Qt hosts show it in their language.
namespace UsbLinkTexts {
inline constexpr const char* NoSession = QT_TRANSLATE_NOOP(
    "Quillon", "The USB receiver does not answer Start Session; switch it off and on again, then try once more");
}  // namespace UsbLinkTexts

// Garmin's USB link: 12-byte headers, no framing, no acknowledgement, no rate. Before its first
// packet the link starts a session (Start Session on bulk OUT, sent again when no Session
// Started comes on interrupt IN, and a failure after the last try). It always keeps one read
// running: interrupt IN, or bulk IN from a Data Available notice up to the zero-length packet
// that ends the burst. Packets go out one transfer at a time on bulk OUT, each followed by a
// zero-length packet when its length is a multiple of the endpoint's packet size; a packet is
// through (OnQueueAdvanced) when its transfer ended. The product request also waits for its
// answer: without one it is reported through OnRequestUnanswered, and Resend sends it again.
// Packets of other layers, of ids beyond the serial protocol's, cut short or too long are
// skipped (and traced as such).
class TUsbLink : public TPacketLink {
public:
    // `trace`, when given, receives every packet both ways while it is open.
    explicit TUsbLink(TUsbTransport& transport, TPacketTrace* trace = nullptr);
    TUsbLink(const TUsbLink&) = delete;
    TUsbLink& operator=(const TUsbLink&) = delete;
    ~TUsbLink() override;

    void SendPacket(const TGarminPacket& packet) override;
    void ClearQueue() override;
    void TakeAsAcknowledged(std::uint8_t packetId) override;
    void ForgetLastPacket() override {}
    void Resend() override;
    // Packets on USB are acknowledged below the link: nothing to resend while uploading.
    void SetUploading(bool) override {}
    void TimerTick(std::int32_t elapsed) override;
    bool CanChangeRate() const override { return false; }
    void ChangeRate(std::int32_t baud) override;
    std::int32_t MillisecondsToLeave() const override { return 0; }
    std::uint64_t PacketsReceived() const override { return PacketCount; }

    // Starts the session now; SendPacket does so itself. Throws when the transport refuses.
    void StartSession();
    bool SessionStarted() const { return Session == TSessionState::Started; }
    // The unit id of Session Started (0 until then, or when the receiver sent none).
    std::uint32_t UnitId() const { return Unit; }
    // Packets skipped: of another layer or id, cut short, too long.
    std::uint64_t PacketsSkipped() const { return SkippedCount; }
    // Packets waiting to go, the one on the wire included.
    std::size_t WaitingPackets() const { return Queue.size() + (InFlight ? 1 : 0); }

    std::function<void(std::uint32_t unitId)> OnSessionStarted;

    // Until Start Session goes again, and how often it goes; until the product request is
    // reported unanswered.
    static constexpr std::int32_t StartSessionMs = 1000;
    static constexpr std::int32_t StartSessionTries = 3;
    static constexpr std::int32_t FirstRequestMs = 2000;
    // What one read asks for: a multiple of every packet size USB knows.
    static constexpr std::size_t ReadLength = 4096;

private:
    enum class TSessionState : std::uint8_t { None, Starting, Started, Failed };
    struct TOutgoing {
        std::string Transfer;
        bool Application = true;
        std::uint8_t PacketId = 0;
        bool ZeroLengthSent = false;
        bool Dropped = false;
    };

    void SendStart();
    void WriteNext();
    void Written();
    void ReadNext();
    void Received(TUsbPipe pipe, std::string_view bytes);
    void HandlePacket(const TUsbPacket& packet);
    void HandleProtocolPacket(const TUsbPacket& packet);
    void Skipped(const TUsbHeader& header, const std::string& reason);
    void Guarded(const std::function<void()>& handle);
    void Fail(const TLinkFailure& failure);
    void Trace(char direction, const TUsbPacket& packet, const std::string& note = {});

    TUsbTransport& Transport;
    TPacketTrace* PacketTrace;
    std::array<TUsbPacketReader, 2> Readers;
    std::deque<TOutgoing> Queue;
    std::optional<TOutgoing> InFlight;
    bool StartPending = false;
    TSessionState Session = TSessionState::None;
    std::int32_t StartsSent = 0;
    TCountdown StartWait;
    bool AwaitingProduct = false;
    TCountdown AnswerWait;
    std::optional<TUsbPipe> Reading;
    TUsbPipe NextPipe = TUsbPipe::Interrupt;
    std::uint32_t Unit = 0;
    std::uint64_t PacketCount = 0;
    std::uint64_t SkippedCount = 0;
};
