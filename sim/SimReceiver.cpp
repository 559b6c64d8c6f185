#include "sim/SimReceiver.h"

#include <algorithm>

#include "base/QuillonError.h"
#include "garmin/capabilities/ProductTable.h"
#include "garmin/capabilities/ProtocolArray.h"
#include "garmin/records/RecordBytes.h"
#include "sim/CancellingFlips.h"
#include "sim/DownloadSequence.h"
#include "sim/NmeaSentence.h"
#include "sim/PacketText.h"

namespace {

// 2024-05-01 10:00:00 UTC: where the NMEA clock starts, so the output is repeatable.
constexpr double NmeaClockStart = 45413.0 + 10.0 / 24.0;

TGarminPacket ProductDataPacket(const TSimConfig& config) {
    TGarminPacket packet{Pid::ProductData, {}};
    AppendU16(packet.Data, config.ProductId);
    AppendU16(packet.Data, config.SoftwareVersion);
    const std::size_t room = config.Usb ? config.Description.size() : MaxPacketData - 5;
    AppendZeroTerminated(packet.Data, std::string_view(config.Description).substr(0, room));
    return packet;
}

TGarminCapabilities OwnCapabilities(const TSimConfig& config, const TGarminPacket& productData) {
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
    : Config(std::move(config)),
      DataSet(std::move(data)),
      ProductPacket(ProductDataPacket(Config)),
      Caps(OwnCapabilities(Config, ProductPacket)),
      Faults(Config.Seed),
      Parser([this](const TGarminPacket& p) { HandlePacket(p); }),
      Sender(
          Config.ResendTicks, Config.MaxResends,
          [this](const TGarminPacket& p, bool resend) { Transmit(p, resend ? " (again)" : ""); },
          [this](const std::string& text) { Log(text); }),
      LineRate(Config.Rates, Config.SwitchDelayTicks, Config.RateFallbackTicks) {}

void TSimReceiver::Receive(std::string_view bytes) {
    if (Config.Silent || Config.Nmea) return;  // deaf to Garmin packets
    // Bytes that arrive while a packet is being handled (a host wired in-process answers at
    // once) wait until that packet is done.
    PendingInput.append(bytes);
    if (Receiving) return;
    Receiving = true;
    while (!PendingInput.empty()) {
        std::string next;
        next.swap(PendingInput);
        Parser.ReceiveData(next);
    }
    Receiving = false;
}

void TSimReceiver::Tick() {
    if (Config.Silent) return;
    switch (LineRate.Tick()) {
        case TSimLineRate::TChange::Switched: AnnounceRate(); break;
        case TSimLineRate::TChange::FellBack:
            Log("   no ping in time");
            AnnounceRate();
            break;
        case TSimLineRate::TChange::None: break;
    }
    if (!Config.Nmea) {
        Sender.Tick();
        return;
    }
    if (++NmeaTickCount < Config.NmeaTicks) return;
    NmeaTickCount = 0;
    SendNmea();
}

void TSimReceiver::ReceivePacket(const TGarminPacket& packet) {
    if (Config.Silent || Config.Nmea) return;
    Log("<- " + PacketText(packet));
    UploadLog.Packets.push_back(packet);
    Dispatch(packet);
}

void TSimReceiver::NoteHostError(const std::string& text) {
    Log("   " + text);
    UploadLog.Errors.push_back(text);
}

void TSimReceiver::HandlePacket(const TGarminPacket& packet) {
    if (Faults.Chance(Config.LoseRate) || (packet.PacketId == Pid::Ack && Faults.Chance(Config.LoseAckRate))) {
        Log("<- " + PacketText(packet) + " lost");
        return;
    }
    Log("<- " + PacketText(packet));
    if (packet.PacketId == Pid::Ack) {
        if (packet.Data.starts_with(static_cast<char>(Pid::BaudAcpt)) && LineRate.OfferAcknowledged()) AnnounceRate();
        if (Sender.HandleAck(packet)) NoteAcknowledged();
    } else if (packet.PacketId == Pid::Nak) {
        Sender.HandleNak();
    } else {
        UploadLog.Packets.push_back(packet);
        Transmit({Pid::Ack, std::string{static_cast<char>(packet.PacketId), '\0'}}, "");
        if (LastFromHost == packet) {
            Log("   repeated: acknowledged again, not acted on");
            return;
        }
        LastFromHost = packet;
        OlderPending = Sender.Waiting();
        Dispatch(packet);
        OlderPending = std::min(OlderPending, Sender.Waiting());
    }
}

// The host acknowledging an answer to its last packet shows that it got our ACK of that packet,
// so the same packet again is a new request. Acknowledging an older packet of ours shows
// nothing: the host may still be waiting for our ACK and resend.
void TSimReceiver::NoteAcknowledged() {
    if (OlderPending > 0)
        --OlderPending;
    else
        LastFromHost.reset();
}

void TSimReceiver::Dispatch(const TGarminPacket& packet) {
    switch (packet.PacketId) {
        case Pid::ProductRqst: AnswerProductRequest(); break;
        case Pid::CommandData: HandleCommand(packet); break;
        case Pid::Records:
        case Pid::WptData:
        case Pid::RteHdr:
        case Pid::RteWptData:
        case Pid::RteLinkData:
        case Pid::TrkHdr:
        case Pid::TrkData:
        case Pid::XferCmplt: TakeUpload(packet); break;
        case Pid::BaudRqst: AnswerRateRequest(packet); break;
        default: break;
    }
}

void TSimReceiver::AnswerProductRequest() {
    // A host that asks who we are starts over: what it has not taken yet is dropped.
    DropOutput();
    std::vector<TGarminPacket> answer{ProductPacket};
    if (Config.ProtocolArray) answer.push_back({Pid::ProtocolArray, *Config.ProtocolArray});
    Send(std::move(answer));
}

void TSimReceiver::HandleCommand(const TGarminPacket& packet) {
    const TRecordReader r(packet.Data);
    if (!r.Holds(2)) return;
    const std::uint16_t command = r.U16(0);
    switch (command) {
        case DeviceCommand::AbortTransfer: DropOutput(); break;
        case DeviceCommand::TransferWpt:
        case DeviceCommand::TransferRte:
        case DeviceCommand::TransferTrk: QueueDownload(command); break;
        case DeviceCommand::Ping: LineRate.Confirm(); break;
        default: Log("   command " + std::to_string(command) + " not served"); break;
    }
}

// A unit without a protocol for the transfer takes the command and sends nothing. A new
// transfer drops what an earlier one left unacknowledged: a host that closed its port right
// after its last ACK may have garbled that ACK.
void TSimReceiver::QueueDownload(std::uint16_t command) {
    DropOutput();
    if (ProtocolsFor(command).Empty()) {
        Log("   no protocol for command " + std::to_string(command) + ": not answered");
        return;
    }
    try {
        std::vector<TGarminPacket> packets = command == DeviceCommand::TransferWpt   ? WaypointDownload(DataSet, Caps)
                                             : command == DeviceCommand::TransferRte ? RouteDownload(DataSet, Caps)
                                                                                     : TrackDownload(DataSet, Caps);
        DamageRecords(packets);
        Send(std::move(packets));
    } catch (const TQuillonError& e) {
        // Formats it cannot write: it reports an empty store.
        Log(std::string("   ") + e.what() + ": sending no records");
        std::string count, number;
        AppendU16(count, 0);
        AppendU16(number, command);
        Send({{Pid::Records, count}, {Pid::XferCmplt, number}});
    }
}

const TGarminProtocols& TSimReceiver::ProtocolsFor(std::uint16_t command) const {
    if (command == DeviceCommand::TransferWpt) return Caps.WaypointProtocols;
    return command == DeviceCommand::TransferRte ? Caps.RouteProtocols : Caps.TrackProtocols;
}

// Packets are the count, the records and the transfer complete.
void TSimReceiver::DamageRecords(std::vector<TGarminPacket>& packets) {
    const auto isRecord = [&](int at) { return at > 0 && static_cast<std::size_t>(at) + 1 < packets.size(); };
    if (isRecord(Config.CancellingFlips)) FlipCancellingBits(packets[static_cast<std::size_t>(Config.CancellingFlips)]);
    if (isRecord(Config.ShortRecord)) {
        std::string& data = packets[static_cast<std::size_t>(Config.ShortRecord)].Data;
        data.resize(std::min<std::size_t>(data.size(), 3));
    }
    if (isRecord(Config.DroppedRecord)) packets.erase(packets.begin() + Config.DroppedRecord);
}

void TSimReceiver::FlipCancellingBits(TGarminPacket& packet) {
    if (FlipsDone >= Config.CancellingFlipsTimes) return;
    if (packet.PacketId != Pid::WptData && packet.PacketId != Pid::RteWptData) return;
    const TGarminProtocols& protocols = packet.PacketId == Pid::WptData ? Caps.WaypointProtocols : Caps.RouteProtocols;
    if (!::FlipCancellingBits(packet.Data, protocols, FlipsDone)) return;
    ++FlipsDone;
    Log("   two bits flipped that cancel in the checksum");
}

// The upload's record at the place the fault names is kept damaged, as a unit keeps what a
// line damaged past its checksum.
void TSimReceiver::TakeUpload(const TGarminPacket& packet) {
    if (packet.PacketId == Pid::Records) UploadRecordNumber = 0;
    const bool record = packet.PacketId != Pid::Records && packet.PacketId != Pid::XferCmplt;
    if (!record || ++UploadRecordNumber != Config.CancellingFlips) return KeepUpload(packet);
    TGarminPacket damaged = packet;
    FlipCancellingBits(damaged);
    KeepUpload(damaged);
}

// What the host uploads stays, as on a unit: a waypoint of the same name, and a route of the same
// number and name, are replaced. A route is kept as far as it came.
void TSimReceiver::KeepUpload(const TGarminPacket& packet) {
    const std::size_t waypoints = UploadLog.Waypoints.size();
    const std::size_t routes = UploadLog.Routes.size();
    const std::size_t points = routes == 0 ? 0 : UploadLog.Routes.back().Points.size();
    RecordUploadPacket(packet, Caps, UploadLog);
    if (UploadLog.Waypoints.size() > waypoints) {
        const TGarminWaypoint& taken = UploadLog.Waypoints.back();
        auto same = std::find_if(DataSet.Waypoints.begin(), DataSet.Waypoints.end(),
                                 [&](const TGarminWaypoint& w) { return w.Name == taken.Name; });
        if (same == DataSet.Waypoints.end())
            DataSet.Waypoints.push_back(taken);
        else
            *same = taken;
    }
    if (packet.PacketId == Pid::RteHdr && UploadLog.Routes.size() > routes) {
        const TSimRoute& taken = UploadLog.Routes.back();
        auto same = std::find_if(DataSet.Routes.begin(), DataSet.Routes.end(),
                                 [&](const TSimRoute& r) { return r.Name == taken.Name && r.Number == taken.Number; });
        if (same == DataSet.Routes.end())
            same = DataSet.Routes.insert(DataSet.Routes.end(), {taken.Name, taken.Number, {}});
        same->Points.clear();
        KeptRoute = static_cast<std::size_t>(same - DataSet.Routes.begin());
    }
    if (packet.PacketId == Pid::RteWptData && KeptRoute && !UploadLog.Routes.empty() &&
        UploadLog.Routes.back().Points.size() > points)
        DataSet.Routes[*KeptRoute].Points.push_back(UploadLog.Routes.back().Points.back());
    if (packet.PacketId == Pid::XferCmplt) KeptRoute.reset();
}

// The answer goes out at once, outside the stop-and-wait queue and never again; the receiver
// switches a short delay after the host acknowledged it.
void TSimReceiver::AnswerRateRequest(const TGarminPacket& packet) {
    const TRecordReader request(packet.Data);
    const std::optional<std::int32_t> offer =
        request.Holds(4) ? LineRate.Offer(static_cast<std::int32_t>(request.U32(0))) : std::nullopt;
    if (!offer) {
        Log("   rate request ignored");
        return;
    }
    std::string rate;
    AppendU32(rate, static_cast<std::uint32_t>(*offer));
    Transmit({Pid::BaudAcpt, rate}, "");
    if (LineRate.Promise(*offer)) AnnounceRate();
}

void TSimReceiver::AnnounceRate() {
    Log("   now at " + std::to_string(LineRate.Rate()) + " baud");
    if (OnRateChange) OnRateChange(LineRate.Rate());
}

void TSimReceiver::Send(std::vector<TGarminPacket> packets) {
    if (!Config.Usb) return Sender.Queue(std::move(packets));
    for (const TGarminPacket& packet : packets) Transmit(packet, "");
}

void TSimReceiver::DropOutput() {
    Sender.Clear();
    if (Config.Usb && OnDropOutput) OnDropOutput();
}

void TSimReceiver::Transmit(const TGarminPacket& packet, const char* note) {
    Log("-> " + PacketText(packet) + note);
    if (Config.Usb) {
        if (OnPacket) OnPacket(packet);
        return;
    }
    std::string frame = DamagedFrame(packet);
    if (Faults.Chance(Config.DollarRate)) frame += '$';
    Emit(std::move(frame));
}

// Identifier, data and checksum damaged as asked, the framing intact: only the checksum tells.
std::string TSimReceiver::DamagedFrame(const TGarminPacket& packet) {
    std::string payload = static_cast<char>(packet.PacketId) + packet.Data + static_cast<char>(Checksum(packet));
    Faults.Corrupt(payload, Config.PayloadCorruptRate);
    const TGarminPacket damaged{static_cast<std::uint8_t>(payload.front()), payload.substr(1, packet.Data.size())};
    return BuildFrame(damaged, static_cast<std::uint8_t>(payload.back()));
}

void TSimReceiver::Emit(std::string bytes) {
    Faults.Corrupt(bytes, Config.CorruptRate);
    if (OnOutput) OnOutput(bytes);
}

void TSimReceiver::SendNmea() {
    const double latitude = DataSet.Waypoints.empty() ? 0.0 : DataSet.Waypoints.front().Latitude;
    const double longitude = DataSet.Waypoints.empty() ? 0.0 : DataSet.Waypoints.front().Longitude;
    const std::string sentence = NmeaRmcSentence(latitude, longitude, NmeaClockStart + NmeaCount++ / 86400.0);
    Log("-> " + sentence.substr(0, sentence.size() - 2));
    Emit(sentence);
}

void TSimReceiver::Log(const std::string& line) {
    if (OnLog) OnLog(line);
}
