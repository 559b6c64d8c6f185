#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/TranslatedText.h"
#include "garmin/LineRates.h"
#include "garmin/link/ByteChannel.h"
#include "garmin/link/Countdown.h"
#include "garmin/link/Framing.h"
#include "garmin/link/PacketLink.h"

namespace SerialLinkTexts {
inline constexpr const char* Unanswered =
    QT_TRANSLATE_NOOP("Quillon", "The receiver left the same packet unanswered 8 times in a row");
}  // namespace SerialLinkTexts

// Garmin's serial link: DLE frames with checksums, stop and wait. Every packet but ACK/NAK waits
// in a queue as its finished frame; only the oldest is on the line until the receiver
// acknowledges it, and it goes again after a NAK or a silence. The link acknowledges every good
// packet itself before handing it up, answers ACK and NAK itself, and asks for a damaged frame
// again with a NAK when nothing of its own waits. A packet identical to the one before it is the
// receiver's resend after a lost acknowledgement: acknowledged again, but not handed up.
// While uploading, a packet goes again a second after it left, and at once after a damaged
// frame or once the line has gone quiet on bytes that made no good frame; the link gives up when
// the receiver has left it unanswered MaxUnansweredSends times.
class TSerialLink : public TPacketLink {
public:
    // SerialLinkTexts::Unanswered names the number.
    static constexpr std::int32_t MaxUnansweredSends = 8;

    explicit TSerialLink(TByteChannel& channel);
    TSerialLink(const TSerialLink&) = delete;
    TSerialLink& operator=(const TSerialLink&) = delete;
    ~TSerialLink() override;

    void SendPacket(const TGarminPacket& packet) override;
    void ClearQueue() override;
    void TakeAsAcknowledged(std::uint8_t packetId) override;
    void ForgetLastPacket() override { LastHandled.reset(); }
    void Resend() override;
    void SetUploading(bool uploading) override { Uploading = uploading; }
    void TimerTick(std::int32_t elapsed) override;
    bool CanChangeRate() const override { return Channel.HasRate(); }
    void ChangeRate(std::int32_t baud) override;
    std::int32_t MillisecondsToLeave() const override;
    std::uint64_t PacketsReceived() const override { return PacketCount; }

    // Bytes as they came from the channel. A failure while they are handled (the channel
    // refusing an acknowledgement, say) goes to OnFailed; the rest of the bytes are still read.
    void ReceiveData(std::string_view bytes);
    // Packets that wait for the receiver, the one on the line included.
    std::size_t WaitingPackets() const { return Queue.size(); }
    // Read-only view of the frame parser, so that fuzzing can watch the bound of its buffer.
    const TFrameParser& Parser() const { return Receiver; }

private:
    // Until an unacknowledged packet goes again; the first product request is asked about
    // sooner, since a receiver in another mode never answers it.
    static constexpr std::int32_t FirstRequestMs = 2000;
    static constexpr std::int32_t ResendMs = 5000;
    // A receiver acknowledges within milliseconds; the wait adds the time the frame needs to
    // leave at the line's rate.
    static constexpr std::int32_t UploadResendMs = 1000;
    // A receiver sends a frame in one go: this long a pause after its bytes ends whatever came.
    static constexpr std::int32_t GarbledQuietMs = 100;

    struct TQueuedFrame {
        std::uint8_t PacketId = 0;
        std::string Frame;
    };

    void DeliverPacket(const TGarminPacket& packet);
    void HandOut(const TGarminPacket& packet);
    void Guarded(const std::function<void()>& handle);
    // ACK or NAK of a received packet; sent at once, never queued.
    void Answer(std::uint8_t answerId, std::uint8_t packetId);
    void AskAgain(std::uint8_t packetId);
    void HandleAck(const TGarminPacket& packet);
    void AdvanceQueue();
    void SendAgain();
    bool AnswerGarbled() const;
    void TakeGarbleAsNak();
    void SendHead(std::int32_t wait);
    std::int32_t HeadWait() const;
    std::int32_t MillisecondsFor(std::size_t bytes) const;
    void Write(const std::string& frame);
    void RequestUnanswered();
    void GiveUp();

    TByteChannel& Channel;
    std::deque<TQueuedFrame> Queue;
    TFrameParser Receiver;
    std::optional<TGarminPacket> LastHandled;
    std::uint64_t PacketCount = 0;
    TCountdown ResendWait;
    std::int32_t LineRate = BaseLineRate;
    std::size_t LastWriteBytes = 0;
    bool Uploading = false;
    // How often the packet at the head of the queue went out.
    std::int32_t HeadSends = 0;
    // Where the parser stood on the line when the head last went out, and how long since then
    // or since the last bytes came.
    std::uint64_t HeadSentAt = 0;
    std::int32_t QuietMs = 0;
};
