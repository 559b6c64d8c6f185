#include "cli/CliOptions.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "base/QuillonError.h"
#include "port/PortNames.h"

namespace {

[[noreturn]] void Bad(const std::string& text) { throw TUsageError(text); }

std::optional<std::int64_t> Whole(const std::string& text) {
    std::int64_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

std::int64_t WholeNumber(const std::string& option, const std::string& text, std::int64_t min, std::int64_t max) {
    const std::optional<std::int64_t> value = Whole(text);
    if (!value || *value < min || *value > max)
        Bad(option + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not '" +
            text + "'");
    return *value;
}

std::int32_t LineRate(const std::string& text) {
    const std::optional<std::int64_t> value = Whole(text);
    if (!value || !IsFasterLineRate(*value)) {
        std::string rates;
        for (const std::int32_t rate : FasterLineRates) rates += (rates.empty() ? "" : ", ") + std::to_string(rate);
        Bad("--baud takes " + rates + ", not '" + text + "'");
    }
    return static_cast<std::int32_t>(*value);
}

TCliCommand CommandOf(const std::string& word) {
    if (word == "download") return TCliCommand::Download;
    if (word == "upload") return TCliCommand::Upload;
    if (word == "convert") return TCliCommand::Convert;
    if (word == "ports") return TCliCommand::Ports;
    Bad(word.empty() || word[0] == '-' ? "a command comes first: download, upload, convert or ports"
                                       : "unknown command '" + word + "'");
}

QString DeviceOf(const std::string& argument) {
    try {
        return PortDeviceFromArgument(QString::fromStdString(argument));
    } catch (const TQuillonError& e) {
        Bad(e.what());
    }
}

// Reads the options and the file name that follow the command word.
class TArgumentReader {
public:
    TArgumentReader(const std::vector<std::string>& args, TCliOptions& options) : Args(args), Options(options) {}

    bool TimeoutGiven = false;
    bool RouteNumberGiven = false;
    bool BaudGiven = false;

    void ReadAll() {
        bool optionsEnded = false;
        for (Index = 1; Index < Args.size(); ++Index) {
            const std::string& a = Args[Index];
            if (!optionsEnded && a == "--")
                optionsEnded = true;
            else if (!optionsEnded && a.size() > 1 && a[0] == '-')
                ReadOption(a);
            else
                ReadFile(a);
        }
        if (Options.File.empty()) Bad("no overlay FILE given");
    }

private:
    void ReadOption(const std::string& a) {
        const std::size_t equals = a.find('=');
        const std::string name = a.substr(0, equals);
        Inline = equals == std::string::npos ? std::nullopt : std::optional(a.substr(equals + 1));
        if (name == "--port") {
            Once(!Options.PortArgument.isEmpty(), name);
            const std::string port = Value(name);
            Options.PortArgument = QString::fromStdString(port);
            Options.PortDevice = DeviceOf(port);
        } else if (name == "--timeout") {
            Once(TimeoutGiven, name);
            TimeoutGiven = true;
            Options.TimeoutSeconds = static_cast<int>(WholeNumber(name, Value(name), 1, MaxTimeoutSeconds));
        } else if (name == "--route-number") {
            Once(RouteNumberGiven, name);
            RouteNumberGiven = true;
            Options.RouteNumber = static_cast<std::int32_t>(WholeNumber(name, Value(name), 0, MaxRouteNumber));
        } else if (name == "--baud") {
            Once(BaudGiven, name);
            BaudGiven = true;
            Options.Baud = LineRate(Value(name));
        } else if (name == "--format") {
            Once(Options.Format.has_value(), name);
            Options.Format = FormatNamed(Value(name));
        } else if (name == "--dry-run" && !Inline) {
            Options.DryRun = true;
        } else if ((name == "--quiet" || name == "-q") && !Inline) {
            Options.Quiet = true;
        } else {
            Bad("unknown option '" + a + "'");
        }
    }

    std::string Value(const std::string& name) {
        if (Inline) return *Inline;
        if (Index + 1 >= Args.size()) Bad(name + " needs a value");
        return Args[++Index];
    }

    static void Once(bool given, const std::string& name) {
        if (given) Bad(name + " given twice");
    }

    void ReadFile(const std::string& a) {
        if (!Options.File.empty()) Bad("one overlay FILE only, not also '" + a + "'");
        if (a.empty()) Bad("the overlay FILE name is empty");
        Options.File = a;
    }

    const std::vector<std::string>& Args;
    TCliOptions& Options;
    std::size_t Index = 0;
    std::optional<std::string> Inline;
};

void CheckCombination(const TCliOptions& o, const TArgumentReader& reader) {
    const bool portGiven = !o.PortArgument.isEmpty();
    if (o.Command == TCliCommand::Download) {
        if (o.DryRun) Bad("--dry-run belongs to upload");
        if (reader.RouteNumberGiven) Bad("--route-number belongs to upload");
        if (o.File == "-" && o.Format == TTransferFileKind::Overlay)
            Bad("an overlay file cannot go to standard output: GPX can");
    } else if (o.Format) {
        Bad("--format belongs to download and convert: an upload tells its file's format from its content");
    }
    if (o.DryRun) {
        if (portGiven || reader.TimeoutGiven || reader.RouteNumberGiven || reader.BaudGiven)
            Bad("--dry-run sends nothing: it takes no --port, --timeout, --route-number or --baud");
    } else if (!portGiven) {
        Bad("--port PORT is required");
    }
}

bool Asks(const std::vector<std::string>& args, const char* option) {
    const auto end = std::find(args.begin(), args.end(), "--");
    return std::find(args.begin(), end, option) != end;
}

}  // namespace

TCliOptions ParseCliOptions(const std::vector<std::string>& args) {
    TCliOptions o;
    o.Help = Asks(args, "--help") || Asks(args, "-h");
    o.Version = Asks(args, "--version");
    if (o.Help || o.Version) return o;
    if (args.empty()) Bad("a command is missing: download, upload, convert or ports");
    o.Command = CommandOf(args[0]);
    if (o.Command == TCliCommand::Ports) {
        if (args.size() > 1) Bad("ports takes nothing more, not '" + args[1] + "'");
        return o;
    }
    if (o.Command == TCliCommand::Convert) {
        o.Conversion = ParseConvertOptions({args.begin() + 1, args.end()});
        return o;
    }
    TArgumentReader reader(args, o);
    reader.ReadAll();
    CheckCombination(o, reader);
    return o;
}

std::string CliUsage() {
    return "Usage: quillon-cli download --port PORT [--baud N] [--format gpx|overlay] [--timeout SECONDS] [--quiet] "
           "FILE\n"
           "  or:  quillon-cli upload --port PORT [--baud N] [--route-number N] [--timeout SECONDS] [--quiet] FILE\n"
           "  or:  quillon-cli upload --dry-run FILE\n"
           "  or:  quillon-cli convert [--format gpx|overlay] IN OUT\n"
           "  or:  quillon-cli ports\n"
           "  or:  quillon-cli --help | --version\n"
           "\n"
           "Moves waypoints, routes and tracks between a Garmin GPS receiver on a serial line\n"
           "(9600 baud, 8N1) and an ASCII overlay file (*.OVL) or a GPX file, and converts\n"
           "overlay files and GPX files into each other.\n"
           "\n"
           "  download             every waypoint, route and track of the receiver into FILE,\n"
           "                       replacing it: in an overlay file waypoints as point symbols,\n"
           "                       routes and tracks as polylines; in GPX (FILE ending in .gpx,\n"
           "                       or --format gpx; - is standard output) with names, comments,\n"
           "                       times, elevations and track segments\n"
           "  upload               an overlay FILE's point symbols as waypoints WP0000, WP0001,\n"
           "                       ..., then each polyline as a route ROUTE 000, ROUTE 001, ...;\n"
           "                       a GPX FILE's waypoints and routes with their own names (its\n"
           "                       tracks are left out)\n"
           "  convert              the overlay file or GPX file IN into OUT: point symbols\n"
           "                       become waypoints and polylines routes, or the other way;\n"
           "                       GPX tracks become polylines. OUT is replaced only when\n"
           "                       all of IN could be read\n"
           "  ports                the serial devices present: device, description, maker and\n"
           "                       USB ids; each one's device or name serves as PORT\n"
           "  --port PORT          COM1 to COM8, a device path such as /dev/ttyUSB0, or the name\n"
           "                       of a device present such as ttyUSB0. COMn is /dev/ttyS<n-1>\n"
           "                       unless the key COMn of the section [Ports] in\n"
           "                       Meridane/Quillon.conf under $XDG_CONFIG_HOME (by default\n"
           "                       ~/.config) names another device; on Windows COMn itself\n"
           "  --baud N             after identifying the receiver at 9600 baud, ask it for N\n"
           "                       (19200, 38400, 57600 or 115200) and go on at the rate it\n"
           "                       offers, or at 9600 when it refuses; back to 9600 at the end\n"
           "  --route-number N     the number of the first uploaded route, 0 to 255, for\n"
           "                       receivers that number their routes; the next ones get N+1,\n"
           "                       N+2, ... (default 0)\n"
           "  --timeout SECONDS    give up when the receiver sends no valid packet for this long\n"
           "                       (default " +
           std::to_string(DefaultTimeoutSeconds) +
           ")\n"
           "  --dry-run            print what an upload would send, one line each, in sending\n"
           "                       order, and send nothing\n"
           "  --quiet, -q          print errors only\n"
           "  --format gpx|overlay the format of download's FILE or convert's OUT; by default\n"
           "                       from its extension, .gpx or .ovl in any case (overlay\n"
           "                       otherwise)\n"
           "\n"
           "Progress goes to standard error, on a terminal as a bar as wide as the terminal.\n"
           "Exit status: 0 every transfer completed without leaving out or missing a record;\n"
           "1 an error (file, port, record format) or records left out that could not be read\n"
           "or that the receiver announced and never sent; 2 wrong usage; 3 cancelled (Ctrl-C,\n"
           "SIGTERM) or timed out. A download that is cancelled or times out still ends FILE\n"
           "with its closing section, which counts the symbols written; one that received\n"
           "nothing leaves FILE as it was.\n";
}

std::string CliVersion() { return std::string("quillon-cli ") + QUILLON_VERSION + "\n"; }
