#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "garmin/capabilities/GarminCapabilities.h"
#include "garmin/link/Framing.h"
#include "sim/DataSet.h"
#include "sim/FaultInjector.h"
#include "sim/SimConfig.h"
#include "sim/SimLineRate.h"
#include "sim/SimSender.h"
#include "sim/UploadRecord.h"

// A Garmin receiver as the host meets it on the line, stepped by its owner: bytes from the
// host go in through Receive, its own bytes leave through OnOutput, and Tick drives its
// resend timer and NMEA output. Deterministic for a given seed; never throws on anything
// the host sends.
class TSimReceiver {
public:
    TSimReceiver(TSimConfig config, TSimDataSet data);

    std::function<void(const std::string& bytes)> OnOutput;
    // One line per packet in either direction, for --verbose.
    std::function<void(const std::string& line)> OnLog;
    // Its bytes go out at this rate from now on; those it emitted before went at the old one.
    std::function<void(std::int32_t baud)> OnRateChange;

    void Receive(std::string_view bytes);
    void Tick();

    // A USB receiver's packets, whole: what it sends, and that what it had not sent yet is
    // dropped (a new request, an abort).
    std::function<void(const TGarminPacket& packet)> OnPacket;
    std::function<void()> OnDropOutput;
    // A packet of the host's on a USB receiver.
    void ReceivePacket(const TGarminPacket& packet);
    // Something the host did wrong below the packets (on USB), for the record of the uploads.
    void NoteHostError(const std::string& text);

    // The formats it uses: its protocol array when it has one, else the product table.
    const TGarminCapabilities& Capabilities() const { return Caps; }
    const TUploadRecord& Uploads() const { return UploadLog; }
    const TSimDataSet& Data() const { return DataSet; }
    std::int32_t Rate() const { return LineRate.Rate(); }

private:
    void HandlePacket(const TGarminPacket& packet);
    void NoteAcknowledged();
    void Dispatch(const TGarminPacket& packet);
    void AnswerProductRequest();
    void HandleCommand(const TGarminPacket& packet);
    void QueueDownload(std::uint16_t command);
    const TGarminProtocols& ProtocolsFor(std::uint16_t command) const;
    void DamageRecords(std::vector<TGarminPacket>& packets);
    void FlipCancellingBits(TGarminPacket& packet);
    void TakeUpload(const TGarminPacket& packet);
    void KeepUpload(const TGarminPacket& packet);
    void AnswerRateRequest(const TGarminPacket& packet);
    void AnnounceRate();
    void Transmit(const TGarminPacket& packet, const char* note);
    // Queued stop-and-wait on a serial line; handed out at once on USB.
    void Send(std::vector<TGarminPacket> packets);
    void DropOutput();
    std::string DamagedFrame(const TGarminPacket& packet);
    void Emit(std::string bytes);
    void SendNmea();
    void Log(const std::string& line);

    TSimConfig Config;
    TSimDataSet DataSet;
    TGarminPacket ProductPacket;
    TGarminCapabilities Caps;
    TFaultInjector Faults;
    TFrameParser Parser;
    TSimSender Sender;
    TUploadRecord UploadLog;
    TSimLineRate LineRate;
    // The host resends a packet whose acknowledgement it missed; it is acknowledged again
    // but acted on once.
    std::optional<TGarminPacket> LastFromHost;
    // Packets of ours that were waiting when LastFromHost arrived.
    std::size_t OlderPending = 0;
    std::string PendingInput;
    bool Receiving = false;
    // Transfers that got their cancelling flips, and the place of the host's record in its upload.
    int FlipsDone = 0;
    int UploadRecordNumber = 0;
    // The route of the running upload in the data set.
    std::optional<std::size_t> KeptRoute;
    int NmeaTickCount = 0;
    int NmeaCount = 0;
};
