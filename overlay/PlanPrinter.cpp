#include "overlay/PlanPrinter.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "garmin/records/CodePage1252.h"
#include "overlay/OverlayNumbers.h"
#include "transfer/PlannedNames.h"

namespace {

// Name, two coordinates, the blanks between them and the line end.
constexpr std::size_t LongestPointLine = MaxPlannedName + 2 * MaxCoordinateText + 3;

// Lines gather in a buffer that goes to the stream in large pieces, as characters only: a
// locale imbued into the stream must not group or localise the numbers.
class TPlanText {
public:
    explicit TPlanText(std::ostream& out) : Out(out) {}

    void Append(std::string_view text) {
        if (text.size() > Room()) Flush();
        if (text.size() > Room()) {
            Out.write(text.data(), static_cast<std::streamsize>(text.size()));
            return;
        }
        Used = std::copy(text.begin(), text.end(), Used);
    }

    // A name the plan holds in Windows-1252, as UTF-8; names of plain ASCII are copied as they are.
    void AppendName(std::string_view name) {
        if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return Append(name);
        Append(Windows1252ToUtf8(name, TUnassigned1252::QuestionMark));
    }

    // Room for at least `length` characters at the returned place; Commit takes them up to its end.
    char* Reserve(std::size_t length) {
        if (length > Room()) Flush();
        return Used;
    }
    void Commit(char* end) { Used = end; }

    void Flush() {
        Out.write(Buffer, Used - Buffer);
        Used = Buffer;
    }

private:
    std::size_t Room() const { return static_cast<std::size_t>(std::end(Buffer) - Used); }

    std::ostream& Out;
    char Buffer[1 << 16];
    char* Used = Buffer;
};

// " LAT LON" and the line end.
char* WritePosition(char* out, double latitude, double longitude) {
    *out++ = ' ';
    out = WriteCoordinate(out, latitude);
    *out++ = ' ';
    out = WriteCoordinate(out, longitude);
    *out++ = '\n';
    return out;
}

// "NAME COUNT", then "LAT LON" per point; a segment after the first begins with "LAT LON new".
void PrintTrack(const TGarminTrack& track, TPlanText& text) {
    text.AppendName(track.Name);
    text.Append(" " + std::to_string(track.Points.size()) + "\n");
    for (std::size_t i = 0; i < track.Points.size(); ++i) {
        const TGarminTrackPoint& point = track.Points[i];
        char* line = WriteCoordinate(text.Reserve(LongestPointLine), point.Latitude);
        *line++ = ' ';
        line = WriteCoordinate(line, point.Longitude);
        if (i > 0 && point.NewSegment) line = std::copy_n(" new", 4, line);
        *line++ = '\n';
        text.Commit(line);
    }
}

}  // namespace

void PrintPlan(const TUploadPlan& plan, std::ostream& out, const TReceiverNames* names) {
    TPlanText text(out);
    for (const TGarminWaypoint& waypoint : plan.Waypoints) {
        text.AppendName(names ? names->Sent(waypoint.Name) : waypoint.Name);
        char* line = text.Reserve(LongestPointLine);
        text.Commit(WritePosition(line, waypoint.Latitude, waypoint.Longitude));
    }
    for (const TPlannedRoute& planned : plan.Routes) {
        text.AppendName(planned.Name);
        char count[24] = {' '};
        char* end = std::to_chars(count + 1, std::end(count) - 1, planned.Points.size()).ptr;
        *end++ = '\n';
        text.Append(std::string_view(count, static_cast<std::size_t>(end - count)));
        const auto firstNumber = static_cast<std::size_t>(planned.FirstPointNumber);
        for (std::size_t i = 0; i < planned.Points.size(); ++i) {
            // The plan's own names are written in place: a million points take no string each.
            const std::string_view own = OwnPointName(planned, i);
            if (names)
                text.AppendName(names->Sent(PlannedPointName(planned, i)));
            else if (!own.empty())
                text.AppendName(own);
            char* line = text.Reserve(LongestPointLine);
            if (!names && own.empty()) line = WriteRoutePointName(line, firstNumber + i);
            text.Commit(WritePosition(line, planned.Points[i].Latitude, planned.Points[i].Longitude));
        }
    }
    for (const TGarminTrack& track : plan.Tracks) PrintTrack(track, text);
    text.Flush();
}
