#include "sim/SimReceiver.h"

#include "base/QuillonError.h"
#include "garmin/capabilities/ProductTable.h"
#include "garmin/capabilities/ProtocolArray.h"
#include "garmin/records/RecordBytes.h"
#include "sim/DownloadSequence.h"
#include "sim/NmeaSentence.h"
#include "sim/PacketText.h"

namespace {

// 2024-05-01 10:00:00 UTC: where the NMEA clock starts, so the output is repeatable.
constexpr double NmeaClockStart = 45413.0 + 10.0 / 24.0;

TGarPacket ProductDataPacket(const TSimConfig& config) {
    TGarPacket packet{Pid::ProductData, {}};
    AppendU16(packet.Data, config.ProductId);
    AppendU16(packet.Data, config.SoftwareVersion);
    AppendZeroTerminated(packet.Data, std::string_view(config.Description).substr(0, MaxPacketData - 5));
    return packet;
}

TGarminCapabilities OwnCapabilities(const TSimConfig& config, const TGarPacket& productData) {
    TGarminCapabilities caps;
    if (config.ProtocolArray) {
        ParseProtocolArray({Pid::ProtocolArray, *config.ProtocolArray}, caps);
    } else {
        TProductData product;
        ParseProductData(productData, product, caps);
    }
    return caps;
}

}  // namespace

TSimReceiver::TSimReceiver(TSimConfig config, TSimDataSet data)
    : config_(std::move(config)),
      data_(std::move(data)),
      productData_(ProductDataPacket(config_)),
      caps_(OwnCapabilities(config_, productData_)),
      faults_(config_.CorruptRate, config_.LoseRate, config_.Seed),
      parser_([this](const TGarPacket& p) { HandlePacket(p); }),
      sender_(
          config_.ResendTicks, config_.MaxResends,
          [this](const TGarPacket& p, bool resend) { Transmit(p, resend ? " (again)" : ""); },
          [this](const std::string& text) { Log(text); }) {}

void TSimReceiver::Receive(std::string_view bytes) {
    if (config_.Silent || config_.Nmea) return;  // deaf to Garmin packets
    // Bytes that arrive while a packet is being handled (a host wired in-process answers at
    // once) wait until that packet is done.
    pendingInput_.append(bytes);
    if (receiving_) return;
    receiving_ = true;
    for (std::size_t i = 0; i < pendingInput_.size(); ++i) {
        parser_.ReceiveData(std::string_view(pendingInput_).substr(i, 1));
        // A receiver resynchronises on the next DLE; it has no use for the host's "$" state.
        if (!parser_.RxBuffer().empty() && parser_.RxBuffer()[0] == '$') parser_.Clear();
    }
    pendingInput_.clear();
    receiving_ = false;
}

void TSimReceiver::Tick() {
    if (config_.Silent) return;
    if (!config_.Nmea) {
        sender_.Tick();
        return;
    }
    if (++nmeaTicks_ < config_.NmeaTicks) return;
    nmeaTicks_ = 0;
    SendNmea();
}

void TSimReceiver::HandlePacket(const TGarPacket& packet) {
    if (faults_.Lose()) {
        Log("<- " + PacketText(packet) + " lost");
        return;
    }
    Log("<- " + PacketText(packet));
    if (packet.PacketId == Pid::Ack) {
        sender_.HandleAck(packet);
    } else if (packet.PacketId == Pid::Nak) {
        sender_.HandleNak();
    } else {
        uploads_.Packets.push_back(packet);
        Transmit({Pid::Ack, std::string{static_cast<char>(packet.PacketId), '\0'}}, "");
        if (lastFromHost_ == packet)
            Log("   repeated: acknowledged again, not acted on");
        else
            Dispatch(packet);
    }
    lastFromHost_ = packet;
}

void TSimReceiver::Dispatch(const TGarPacket& packet) {
    switch (packet.PacketId) {
        case Pid::ProductRqst: AnswerProductRequest(); break;
        case Pid::CommandData: HandleCommand(packet); break;
        case Pid::Records:
        case Pid::WptData:
        case Pid::RteHdr:
        case Pid::RteWptData:
        case Pid::RteLinkData:
        case Pid::XferCmplt: RecordUploadPacket(packet, caps_, uploads_); break;
        default: break;
    }
}

void TSimReceiver::AnswerProductRequest() {
    // A host that asks who we are starts over: what it has not taken yet is dropped.
    sender_.Clear();
    std::vector<TGarPacket> answer{productData_};
    if (config_.ProtocolArray) answer.push_back({Pid::ProtocolArray, *config_.ProtocolArray});
    sender_.Queue(std::move(answer));
}

void TSimReceiver::HandleCommand(const TGarPacket& packet) {
    const TRecordReader r(packet.Data);
    if (!r.Holds(2)) return;
    const std::uint16_t command = r.U16(0);
    switch (command) {
        case 0:  // Cmnd_Abort_Transfer
            sender_.Clear();
            break;
        case Cmnd::TransferWpt:
        case Cmnd::TransferRte:
        case Cmnd::TransferTrk: QueueDownload(command); break;
        default: Log("   command " + std::to_string(command) + " not served"); break;
    }
}

void TSimReceiver::QueueDownload(std::uint16_t command) {
    try {
        if (command == Cmnd::TransferWpt) sender_.Queue(WaypointDownload(data_, caps_));
        if (command == Cmnd::TransferRte) sender_.Queue(RouteDownload(data_, caps_));
        if (command == Cmnd::TransferTrk) sender_.Queue(TrackDownload(data_, caps_));
    } catch (const TQuillonError& e) {
        // Formats it cannot write: it reports an empty store.
        Log(std::string("   ") + e.what() + ": sending no records");
        std::string count, number;
        AppendU16(count, 0);
        AppendU16(number, command);
        sender_.Queue({{Pid::Records, count}, {Pid::XferCmplt, number}});
    }
}

void TSimReceiver::Transmit(const TGarPacket& packet, const char* note) {
    Log("-> " + PacketText(packet) + note);
    Emit(BuildFrame(packet));
}

void TSimReceiver::Emit(std::string bytes) {
    faults_.Corrupt(bytes);
    if (OnOutput) OnOutput(bytes);
}

void TSimReceiver::SendNmea() {
    const double latitude = data_.Waypoints.empty() ? 0.0 : data_.Waypoints.front().Latitude;
    const double longitude = data_.Waypoints.empty() ? 0.0 : data_.Waypoints.front().Longitude;
    const std::string sentence = NmeaRmcSentence(latitude, longitude, NmeaClockStart + nmeaCount_++ / 86400.0);
    Log("-> " + sentence.substr(0, sentence.size() - 2));
    Emit(sentence);
}

void TSimReceiver::Log(const std::string& line) {
    if (OnLog) OnLog(line);
}
