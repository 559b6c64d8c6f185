/*
 * Stands between a run and the receiver Inner, and reads everything twice to catch damage on the
 * line. A download reads the kinds that differ a third time, then hands the agreed records to
 * Outer. An upload is read back the same way; what differs is sent once more and read back again.
 * Phase tells which step is running, Reads holds that step's reads, and each Finished from Inner
 * either starts the next step or ends the run.
 */
#include "session/VerifyingReceiver.h"

#include <algorithm>

#include "session/ReadAgreement.h"

namespace {

constexpr TRecordKind KindsInOrder[] = {TRecordKind::Waypoint, TRecordKind::Route, TRecordKind::Track};

// An upload is checked for these two kinds only; tracks are not read back.
TRecordKinds WaypointsAndRoutes() {
    TRecordKinds kinds;
    kinds.Add(TRecordKind::Waypoint);
    kinds.Add(TRecordKind::Route);
    return kinds;
}

std::string RecordName(const TGarminWaypoint& waypoint, std::size_t) { return "waypoint " + waypoint.Name; }
std::string RecordName(const TGarminRoute& route, std::size_t) { return "route " + route.Name; }
// An unnamed track is named by its place counted from one, so place 0 gives "track 1".
std::string RecordName(const TGarminTrack& track, std::size_t place) {
    return "track " + (track.Name.empty() ? std::to_string(place + 1) : track.Name);
}

template <class TRecord>
void Name(const std::vector<TRecord>& records, const std::vector<std::size_t>& places,
          std::vector<std::string>& names) {
    // The places index the agreed records, not those of a single read.
    for (std::size_t place : places) names.push_back(RecordName(records[place], place));
}

}  // namespace

void TVerifyingReceiver::StartDownload(TRecordKinds kinds, TReceiverRun& run) {
    Outer = &run;
    Phase = TPhase::Reading;
    Stopped = false;
    Plan = nullptr;
    Kinds = kinds;
    Reads.clear();
    Read(kinds);
}

void TVerifyingReceiver::StartUpload(const TUploadPlan& plan, TReceiverRun& run) {
    Outer = &run;
    Phase = TPhase::Sending;
    Stopped = false;
    // Kept as a pointer until Finish, because CheckSent compares against the plan after the upload
    // itself is over.
    Plan = &plan;
    TakenWaypoints = TakenRoutes = 0;
    // Must start empty: NamesChanged uses emplace, which would keep a name left from an earlier
    // run.
    Renamed.clear();
    Reads.clear();
    Inner.StartUpload(plan, *this);
}

void TVerifyingReceiver::Stop(const std::string& reason) {
    // Set before Inner is told, so that a Finished coming from within Inner.Stop already sees it
    // and starts no further read or upload.
    Stopped = true;
    Inner.Stop(reason);
}

void TVerifyingReceiver::Read(TRecordKinds kinds) {
    // The entry is added before the transfer starts, since callbacks such as DownloadEnded fill
    // Reads.back(). It also makes Reads.size() the number of the running read.
    Reads.push_back({kinds, {}, {}, {}, {}, {}});
    Inner.StartDownload(kinds, *this);
}

void TVerifyingReceiver::TransferStarting(const TTransferPart& part) {
    TTransferPart told = part;
    // A part without a kind keeps its title. During a second read "Downloading waypoints" becomes
    // "Downloading waypoints (second read)".
    if (part.Kind) switch (Phase) {
            case TPhase::Reading:
                if (Reads.size() > 1) told.Title += Reads.size() == 2 ? " (second read)" : " (third read)";
                break;
            case TPhase::Checking:
            case TPhase::Rechecking: told.Title = "Reading back: " + part.Title; break;
            case TPhase::Resending: told.Title = "Sending again: " + part.Title; break;
            case TPhase::Sending: break;
        }
    Outer->TransferStarting(told);
}

void TVerifyingReceiver::DownloadEnded(TRecordKind kind, TTransferOutcome outcome, std::int32_t missing) {
    Reads.back().Ends[kind] = {outcome, missing};
}

void TVerifyingReceiver::Uploaded(TRecordKind kind, std::int32_t count) {
    // Records sent again were already counted. With 10 waypoints sent and 2 of them repeated,
    // passing both reports on would make 12.
    if (Phase != TPhase::Sending) return;
    if (kind == TRecordKind::Waypoint) TakenWaypoints += static_cast<std::size_t>(count);
    if (kind == TRecordKind::Route) TakenRoutes += static_cast<std::size_t>(count);
    Outer->Uploaded(kind, count);
}

void TVerifyingReceiver::NamesChanged(const std::vector<TNameChange>& changes) {
    if (Phase != TPhase::Sending) return;
    for (const TNameChange& change : changes) Renamed.emplace(change.Source, change.Sent);
    Outer->NamesChanged(changes);
}

void TVerifyingReceiver::Failed(TStopReason reason, const std::string& message, std::exception_ptr error) {
    // A run may answer by calling Stop, as TTransferSession does; the Finished that follows then
    // takes the stopped path.
    Outer->Failed(reason, message, error);
}

// A stopped download still hands on its first read, whole or as far as it came.
void TVerifyingReceiver::Finished() {
    if (Stopped) {
        if (Phase == TPhase::Reading) {
            // A second or third read that was cut short would look like a disagreement, so only
            // the first is kept. There is always one, because StartDownload begins it at once.
            Reads.resize(1);
            HandOn();
        }
        // No verification is passed, so the result does not claim that a check took place.
        return Finish(std::nullopt);
    }
    switch (Phase) {
        case TPhase::Sending:
        case TPhase::Resending:
            // What is read back is read twice too: a read damaged past its checksum would send
            // a good record again, or call a bad one good.
            Phase = Phase == TPhase::Sending ? TPhase::Checking : TPhase::Rechecking;
            // ReadFinished repeats the read with these kinds and DifferingKinds compares only
            // them. The reads of an earlier check are dropped, as they show the receiver before
            // the second sending.
            Kinds = WaypointsAndRoutes();
            Reads.clear();
            return Read(Kinds);
        case TPhase::Reading:
        case TPhase::Checking:
        case TPhase::Rechecking: return ReadFinished();
    }
}

void TVerifyingReceiver::ReadFinished() {
    // One read proves nothing, so the same kinds are read again.
    if (Reads.size() == 1) return Read(Kinds);
    const TRecordKinds differing = DifferingKinds();
    // Only the kinds in dispute are read a third time: if the waypoints agree and the routes
    // differ, just the routes. With three reads present, control always goes on to the result.
    if (Reads.size() == 2 && !differing.Empty()) return Read(differing);
    if (Phase != TPhase::Reading) return CheckSent();
    TVerification verification;
    HandOn(&verification);
    Finish(verification);
}

TRecordKinds TVerifyingReceiver::DifferingKinds() const {
    TRecordKinds differing;
    const TRead& a = Reads[0];
    const TRead& b = Reads[1];
    // Whole lists are compared, so a lost record or another order counts as a difference as well
    // as a changed one.
    if (Kinds.Has(TRecordKind::Waypoint) && a.Waypoints != b.Waypoints) differing.Add(TRecordKind::Waypoint);
    if (Kinds.Has(TRecordKind::Route) && a.Routes != b.Routes) differing.Add(TRecordKind::Route);
    if (Kinds.Has(TRecordKind::Track) && a.Tracks != b.Tracks) differing.Add(TRecordKind::Track);
    return differing;
}

void TVerifyingReceiver::HandOn(TVerification* verification) {
    for (TRecordKind kind : KindsInOrder)
        if (Kinds.Has(kind)) HandOnKind(kind, verification);
}

template <class TRecord>
std::vector<std::vector<TRecord>> TVerifyingReceiver::ReadsOf(TRecordKind kind,
                                                              std::vector<TRecord> TRead::*records) const {
    std::vector<std::vector<TRecord>> reads;
    for (const TRead& read : Reads)
        if (read.Kinds.Has(kind)) reads.push_back(read.*records);
    return reads;
}

// The read that the agreed records come from tells what was left out and how the kind ended.
template <class TRecord>
const TVerifyingReceiver::TRead& TVerifyingReceiver::Source(TRecordKind kind, std::vector<TRecord> TRead::*records,
                                                            const std::vector<TRecord>& agreed) const {
    const auto source = std::find_if(
        Reads.begin(), Reads.end(), [&](const TRead& read) { return read.Kinds.Has(kind) && read.*records == agreed; });
    // Agreed records can be a mixture that equals no single read; the first read then speaks for
    // the kind.
    return source == Reads.end() ? Reads.front() : *source;
}

void TVerifyingReceiver::HandOnKind(TRecordKind kind, TVerification* verification) {
    const auto handOn = [&](auto records, const auto& send) {
        // The agreement is made anew for each kind, from two or three reads. Records go out first,
        // then those skipped, then how the kind ended.
        const auto agreement = AgreementOf(ReadsOf(kind, records));
        for (const auto& record : agreement.Records) send(record);
        const TRead& source = Source(kind, records, agreement.Records);
        for (const TSkippedRecord& skipped : source.Skipped)
            if (skipped.Kind == kind) Outer->RecordSkipped(skipped);
        // A read stopped before this kind ended has no entry, and then no end is reported.
        if (const auto end = source.Ends.find(kind); end != source.Ends.end())
            Outer->DownloadEnded(kind, end->second.first, end->second.second);
        // Null for a stopped download, where a single read leaves nothing to compare.
        if (!verification) return;
        Name(agreement.Records, agreement.Settled, verification->Settled);
        Name(agreement.Records, agreement.Doubtful, verification->Doubtful);
    };
    switch (kind) {
        case TRecordKind::Waypoint:
            return handOn(&TRead::Waypoints, [&](const TGarminWaypoint& w) { Outer->WaypointReceived(w); });
        case TRecordKind::Route: return handOn(&TRead::Routes, [&](const TGarminRoute& r) { Outer->RouteReceived(r); });
        case TRecordKind::Track: return handOn(&TRead::Tracks, [&](const TGarminTrack& t) { Outer->TrackReceived(t); });
    }
}

// What differs the first time goes once more; what differs after that is reported.
void TVerifyingReceiver::CheckSent() {
    const std::vector<TGarminWaypoint> waypoints =
        AgreementOf(ReadsOf(TRecordKind::Waypoint, &TRead::Waypoints)).Records;
    const std::vector<TGarminRoute> routes = AgreementOf(ReadsOf(TRecordKind::Route, &TRead::Routes)).Records;
    if (Phase == TPhase::Checking) {
        // Only the records the receiver took are compared; the rest are unsent, not damaged.
        // Resent is a member because the second upload reads it and the second check compares
        // against it.
        Resent = TSentRecords(*Plan, TakenWaypoints, TakenRoutes, Renamed).Differing(waypoints, routes);
        // An empty verification counts as matched, which tells the host that the check was made
        // and found nothing.
        if (Resent.Waypoints.empty() && Resent.Routes.empty()) return Finish(TVerification{});
        Phase = TPhase::Resending;
        return Inner.StartUpload(Resent, *this);
    }
    // The names in Resent are already those sent, so no renaming is applied. If A went as B and B
    // as C, a second lookup would search for A's record under C.
    const TUploadPlan still =
        TSentRecords(Resent, Resent.Waypoints.size(), Resent.Routes.size(), {}).Differing(waypoints, routes);
    TVerification verification;
    verification.Doubtful = RecordNames(still);
    // Whatever was sent again and no longer differs is settled: of three records repeated with one
    // still wrong, two are settled and one is doubtful.
    for (const std::string& name : RecordNames(Resent))
        if (std::find(verification.Doubtful.begin(), verification.Doubtful.end(), name) == verification.Doubtful.end())
            verification.Settled.push_back(name);
    Finish(verification);
}

void TVerifyingReceiver::Finish(std::optional<TVerification> verification) {
    // Outer is cleared before the calls, because the run may start its next transfer on this
    // receiver from within Finished; clearing afterwards would wipe the new run's pointers.
    TReceiverRun* run = Outer;
    Outer = nullptr;
    Plan = nullptr;
    // Goes before Finished, in which TTransferSession hands its result to the host.
    if (verification) run->Verified(*verification);
    run->Finished();
}
