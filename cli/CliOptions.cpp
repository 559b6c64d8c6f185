/*
 * Turns the command line into one TCliOptions value and builds the --help text from the same two
 * tables, one of commands and one of options. ParseCliOptions settles requests for help and
 * version first, then the command word, then lets a TArgumentReader walk the rest: options store
 * their values through their Take functions, files go to a callback of the command. For download
 * and upload, which options go together is checked only after everything is read, since they may
 * come in any order. Wrong usage found here is thrown as a TUsageError.
 */
#include "cli/CliOptions.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "base/QuillonError.h"
#include "garmin/RouteRecords.h"
#include "port/PortNames.h"
#include "port/UsbPortNames.h"

namespace {

// Declared noreturn so that functions with a result, such as FormatNamed and CommandOf, may end in
// this call without a return statement.
[[noreturn]] void ThrowUsageError(const std::string& text) { throw TUsageError(text); }

// Accepts the text only if all of it is one decimal number: "12x", " 5", "+5", an empty text and a
// value beyond 64 bits give nullopt. "-5" does pass, and is left to the caller's range check.
std::optional<std::int64_t> Whole(const std::string& text) {
    std::int64_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

// Both bounds are allowed values. A text that is no number and a number out of range get the same
// message, which names the range.
std::int64_t WholeNumber(const std::string& option, const std::string& text, std::int64_t min, std::int64_t max) {
    const std::optional<std::int64_t> value = Whole(text);
    if (!value || *value < min || *value > max)
        ThrowUsageError(option + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                        ", not '" + text + "'");
    return *value;
}

// The message lists the rates from FasterLineRates, so it follows that list. The value is narrowed
// to 32 bits only after it has passed the check.
std::int32_t LineRate(const std::string& text) {
    const std::optional<std::int64_t> value = Whole(text);
    if (!value || !IsFasterLineRate(*value)) {
        std::string rates;
        for (const std::int32_t rate : FasterLineRates) rates += (rates.empty() ? "" : ", ") + std::to_string(rate);
        ThrowUsageError("--baud takes " + rates + ", not '" + text + "'");
    }
    return static_cast<std::int32_t>(*value);
}

QString DeviceOf(const std::string& argument) {
    // A USB name is passed on unchanged and never reaches the lookup of serial ports.
    if (IsUsbPort(QString::fromStdString(argument))) return QString::fromStdString(argument);
    // A port name that cannot be resolved counts as wrong usage, so the lookup's error is thrown
    // again as a usage error with its text kept.
    try {
        return PortDeviceFromArgument(QString::fromStdString(argument));
    } catch (const TQuillonError& e) {
        ThrowUsageError(e.what());
    }
}

TTransferFileKind FormatNamed(const std::string& name) {
    if (name == "gpx") return TTransferFileKind::Gpx;
    if (name == "overlay") return TTransferFileKind::Overlay;
    ThrowUsageError("--format takes gpx or overlay, not '" + name + "'");
}

// The words and options of --help start in this column, their lines go on below each other. A
// label too long for it stands on a line of its own, as help2man expects of an option.
constexpr std::size_t HelpColumn = 23;

std::string HelpEntry(const std::string& label, const std::string& text) {
    std::string entry = "  " + label;
    // Two columns stay free between label and text, so with its indent of two a label may have 19
    // characters. "--timeout SECONDS" (17) is padded on the same line; "--max-route-points N" (20)
    // gets a line of its own.
    if (entry.size() + 2 <= HelpColumn)
        entry.append(HelpColumn - entry.size(), ' ');
    else
        entry += '\n' + std::string(HelpColumn, ' ');
    for (const char c : text) {
        entry += c;
        // The indent follows each line break of the text, so a table text must not end with one:
        // that would print a line of blanks.
        if (c == '\n') entry.append(HelpColumn, ' ');
    }
    return entry + '\n';
}

// What the parser matches and what --help prints for one command, kept together so that neither
// can list a command the other lacks.
struct TCommandWord {
    const char* Word;
    TCliCommand Command;
    const char* Help;
};

// The order is that of --help and of the list in error messages. ParseCliOptions treats Ports and
// Convert specially and reads any other command as a transfer, so a new entry needs a branch there
// too unless it takes the same arguments.
const TCommandWord Commands[] = {
    {"download", TCliCommand::Download,
     "every waypoint, route and track of the receiver into FILE,\n"
     "replacing it: in an overlay file waypoints as point symbols,\n"
     "routes and tracks as polylines; in GPX (FILE ending in .gpx,\n"
     "or --format gpx; - is standard output) with names, comments,\n"
     "times, elevations and track segments"},
    {"upload", TCliCommand::Upload,
     "an overlay FILE's point symbols as waypoints WP0000, WP0001,\n"
     "..., then each polyline as a route ROUTE 000, ROUTE 001, ...;\n"
     "a GPX FILE's waypoints, routes and tracks with their own\n"
     "names; a unit that is a drive gets one new GPX file of\n"
     "them; - is standard input"},
    {"convert", TCliCommand::Convert,
     "the overlay file or GPX file IN into OUT: point symbols\n"
     "become waypoints and polylines routes, or the other way;\n"
     "GPX tracks become polylines. OUT is replaced only when\n"
     "all of IN could be read; IN - is standard input"},
    {"ports", TCliCommand::Ports,
     "the serial devices present: device, description, maker and\n"
     "USB ids; each one's device or name serves as PORT; then the\n"
     "mounted units that are drives, whose mount point serves"},
};

// "download, upload, convert or ports"
std::string CommandWords() {
    std::string words;
    for (std::size_t i = 0; i < std::size(Commands); ++i)
        words += (i == 0 ? "" : i + 1 == std::size(Commands) ? " or " : ", ") + std::string(Commands[i].Word);
    return words;
}

TCliCommand CommandOf(const std::string& word) {
    for (const TCommandWord& command : Commands)
        if (word == command.Word) return command.Command;
    // The test for an empty word comes first, as word[0] is of use only after it. A leading '-'
    // means an option was put before the command, as in "--port COM1 download", and gets a hint
    // about the order instead of "unknown command".
    ThrowUsageError(word.empty() || word[0] == '-' ? "a command comes first: " + CommandWords()
                                                   : "unknown command '" + word + "'");
}

// An option of download and upload, and of convert where it says so. One with an Argument takes
// a value, as the next argument or after '=', and may be given once; a flag takes none and may
// be repeated.
struct TCliOption {
    // The full spelling, under which a given value is recorded; TArgumentReader::Given must be
    // asked by this name.
    const char* Name;
    const char* Alias;     // or nullptr
    // Also decides how the option is parsed: nullptr makes it a flag, and "--quiet=1" is then
    // refused.
    const char* Argument;  // as --help names the value; nullptr for a flag
    bool Convert;          // convert takes it too
    // A plain function pointer, so the lambdas of the table cannot capture anything and get the
    // options passed in. The name is the one the user typed, for messages; a flag receives an
    // empty value.
    void (*Take)(TCliOptions& options, const std::string& name, const std::string& value);
    // A std::string rather than a literal, because the text of --timeout is put together with its
    // default at run time.
    std::string Help;  // its lines in --help
};

const std::vector<TCliOption>& CliOptionTable() {
    using TArg = const std::string&;
    // Built at the first call and constant from then on, so the pointers that
    // TArgumentReader::Find returns into it stay valid.
    static const std::vector<TCliOption> table = {
        {"--port", nullptr, "PORT", false,
         [](TCliOptions& o, TArg, TArg value) {
             o.PortArgument = QString::fromStdString(value);
             // The device is resolved while parsing, so a bad port name is reported before any
             // transfer begins. The argument as typed is kept beside it.
             o.PortDevice = DeviceOf(value);
         },
         "COM1 to COM8, a device path such as /dev/ttyUSB0, the name\n"
         "of a device present such as ttyUSB0, or usb: for the first\n"
         "Garmin USB receiver (usb:N the one after N others, as in\n"
         "GPSBabel). COMn is /dev/ttyS<n-1>\n"
         "unless the key COMn of the section [Ports] in\n"
         "Meridane/Quillon.conf under $XDG_CONFIG_HOME (by default\n"
         "~/.config) names another device; on Windows COMn itself.\n"
         "A unit that is a drive: its mount point, or any folder that\n"
         "holds Garmin/GarminDevice.xml"},
        {"--baud", nullptr, "N", false, [](TCliOptions& o, TArg, TArg value) { o.Baud = LineRate(value); },
         "after identifying the receiver at 9600 baud, ask it for N\n"
         "(19200, 38400, 57600 or 115200) and go on at the rate it\n"
         "offers, or at 9600 when it refuses; back to 9600 at the end.\n"
         "Ignored on USB, with a note"},
        {"--route-number", nullptr, "N", false,
         [](TCliOptions& o, TArg name, TArg value) {
             // The range check comes before the narrowing cast. The help below states the limits
             // as plain text, so it has to be changed along with MaxRouteNumber.
             o.RouteNumber = static_cast<std::int32_t>(WholeNumber(name, value, 0, MaxRouteNumber));
         },
         "the number of the first uploaded route, 0 to 255, for\n"
         "receivers that number their routes; the next ones get N+1,\n"
         "N+2, ... (default 0)"},
        {"--timeout", nullptr, "SECONDS", false,
         [](TCliOptions& o, TArg name, TArg value) {
             o.TimeoutSeconds = static_cast<int>(WholeNumber(name, value, 1, MaxTimeoutSeconds));
         },
         "give up when the receiver sends no valid packet for this long\n"
         "(default " +
             std::to_string(DefaultTimeoutSeconds) + ")"},
        {"--trace", nullptr, "TRACE", false,
         [](TCliOptions& o, TArg name, TArg value) {
             // "--trace=" and an empty argument both arrive here as an empty value, which is not
             // the same as a missing one: Value has refused that already.
             if (value.empty()) ThrowUsageError(name + " needs a file name");
             o.TraceFile = value;
         },
         "write every packet both ways to the file TRACE, one line each:\n"
         "seconds, > to or < from the receiver, packet id, data in hex;\n"
         "for a bug report"},
        {"--dry-run", nullptr, nullptr, false, [](TCliOptions& o, TArg, TArg) { o.DryRun = true; },
         "print what an upload would send, one line each, in sending\n"
         "order, and send nothing"},
        {"--waypoints", "-w", nullptr, false, [](TCliOptions& o, TArg, TArg) { o.Kinds.Add(TRecordKind::Waypoint); },
         "download waypoints; with --routes and --tracks, which may be\n"
         "combined, only the kinds given (all three by default)"},
        {"--routes", "-r", nullptr, false, [](TCliOptions& o, TArg, TArg) { o.Kinds.Add(TRecordKind::Route); },
         "download routes"},
        {"--tracks", "-t", nullptr, false, [](TCliOptions& o, TArg, TArg) { o.Kinds.Add(TRecordKind::Track); },
         "download tracks"},
        {"--name-length", nullptr, "N", false,
         [](TCliOptions& o, TArg name, TArg value) {
             o.NameLength =
                 static_cast<std::size_t>(WholeNumber(name, value, 1, static_cast<std::int64_t>(MaxPacketData)));
         },
         "with --dry-run: print the names a receiver whose waypoint\n"
         "names hold N characters gets (default 6, the shortest\n"
         "there is; up to 6 upper-cased, as those receivers do). A\n"
         "real upload takes the length the receiver tells, and says\n"
         "which names it had to shorten"},
        {"--polylines", nullptr, "routes|tracks", false,
         [](TCliOptions& o, TArg name, TArg value) {
             if (value != "routes" && value != "tracks")
                 ThrowUsageError(name + " takes routes or tracks, not '" + value + "'");
             // Only the two words get this far, so one comparison is enough to tell them apart.
             o.Fit.PolylinesAsTracks = value == "tracks";
         },
         "upload an overlay's polylines as routes (the default) or as\n"
         "tracks; a GPX file's routes and tracks stay what they are"},
        {"--max-route-points", nullptr, "N", false,
         [](TCliOptions& o, TArg name, TArg value) {
             // Two is the least because the first and the last point stay in any case.
             o.Fit.MaxRoutePoints = static_cast<std::size_t>(WholeNumber(name, value, 2, MaxRoutePoints));
         },
         "thin each uploaded route to at most N points (2 or more),\n"
         "leaving out the points whose loss moves the route least;\n"
         "the first, the last and every named point stay"},
        {"--max-track-points", nullptr, "N", false,
         [](TCliOptions& o, TArg name, TArg value) {
             // The upper limit is that of a planned line, MaxPlannedRoutePoints, and not the
             // MaxRoutePoints that bounds the option for routes.
             o.Fit.MaxTrackPoints = static_cast<std::size_t>(WholeNumber(name, value, 2, MaxPlannedRoutePoints));
         },
         "thin each uploaded track to at most N points (2 or more) in\n"
         "the same way; each segment keeps its ends"},
        {"--verify", nullptr, nullptr, false, [](TCliOptions& o, TArg, TArg) { o.Verify = true; },
         "check against damage that slips past the line's checksum:\n"
         "download reads everything twice, a third time where the\n"
         "reads differ, and keeps what two reads agree on; upload\n"
         "reads its waypoints and routes back, sends what differs\n"
         "once more and checks again. Exit status 1 when anything\n"
         "stays in doubt. Not for units that are drives"},
        {"--quiet", "-q", nullptr, false, [](TCliOptions& o, TArg, TArg) { o.Quiet = true; }, "print errors only"},
        {"--format", nullptr, "gpx|overlay", true,
         [](TCliOptions& o, TArg, TArg value) { o.Format = FormatNamed(value); },
         "the format of download's FILE or convert's OUT; by default\n"
         "from its extension, .gpx or .ovl in any case (overlay\n"
         "otherwise)"},
    };
    return table;
}

// "--port PORT", "--quiet, -q"
std::string Label(const TCliOption& option) {
    std::string label = option.Name;
    if (option.Argument) label += " " + std::string(option.Argument);
    if (option.Alias) label += ", " + std::string(option.Alias);
    return label;
}

// Reads the options and the files that follow the command word.
class TArgumentReader {
public:
    // Keeps references to both arguments, so they must outlive the reader. The command must
    // already be set in the options, since Find and the error text depend on it.
    TArgumentReader(const std::vector<std::string>& args, TCliOptions& options) : Args(args), Options(options) {}

    void ReadAll(const std::function<void(const std::string&)>& readFile) {
        bool optionsEnded = false;
        // Starts at 1 because Args[0] is the command word. The index is a member so that Value can
        // step over an argument it takes: in "--baud 19200 tour.gpx" the loop goes on with
        // tour.gpx.
        for (Index = 1; Index < Args.size(); ++Index) {
            const std::string& a = Args[Index];
            if (!optionsEnded && a == "--")
                optionsEnded = true;
            else if (!optionsEnded && a.size() > 1 && a[0] == '-')
                ReadOption(a);
            else
                readFile(a);
        }
    }

    // Knows only options that take a value. Flags are not recorded, so callers look at their
    // fields instead, such as DryRun and Verify.
    bool Given(const std::string& name) const { return GivenOnce.contains(name); }

private:
    void ReadOption(const std::string& a) {
        // Split at the first '=', so a value may hold further ones: "--trace=a=b" gives the name
        // "--trace" and the value "a=b". Without '=' the name is the whole argument.
        const std::size_t equals = a.find('=');
        const std::string name = a.substr(0, equals);
        // Set anew for each option, so that no value is carried over to the next one. An empty
        // text after '=' is still a value, unlike nullopt.
        Inline = equals == std::string::npos ? std::nullopt : std::optional(a.substr(equals + 1));
        const TCliOption* option = Find(name);
        // Short flags cannot be joined: "-rt" matches no entry and is reported as unknown.
        if (!option || (!option->Argument && Inline))
            ThrowUsageError("unknown option '" + a + "'" +
                            (Options.Command == TCliCommand::Convert ? " for convert" : ""));
        if (!option->Argument) return option->Take(Options, name, {});
        // Recorded under the table's name, so an alias would count as the same option. The second
        // element returned by insert is false when the name was there already.
        if (!GivenOnce.insert(option->Name).second) ThrowUsageError(name + " given twice");
        option->Take(Options, name, Value(name));
    }

    const TCliOption* Find(const std::string& name) const {
        for (const TCliOption& option : CliOptionTable()) {
            // For convert, options it does not take are passed over as if they did not exist, and
            // ReadOption then adds "for convert" to its message.
            if (Options.Command == TCliCommand::Convert && !option.Convert) continue;
            if (name == option.Name || (option.Alias && name == option.Alias)) return &option;
        }
        return nullptr;
    }

    std::string Value(const std::string& name) {
        // Takes the part after '=' if there was one, else the next argument, even if that begins
        // with '-'. "--route-number -1" therefore reaches the range check and gets its message
        // rather than "unknown option '-1'".
        if (Inline) return *Inline;
        if (Index + 1 >= Args.size()) ThrowUsageError(name + " needs a value");
        // Moves the index onto the value, so that ReadAll does not read it again as an option or a
        // file.
        return Args[++Index];
    }

    const std::vector<std::string>& Args;
    TCliOptions& Options;
    std::size_t Index = 0;
    std::optional<std::string> Inline;
    std::set<std::string> GivenOnce;  // the options with a value that were given
};

// A folder named where a file is written is a slip the user should hear of as such.
void RefuseFolder(const std::string& target, const std::string& writer) {
    // With an error code is_directory does not throw; a path that does not exist or cannot be
    // examined gives false and is let through here.
    std::error_code ignored;
    if (std::filesystem::is_directory(target, ignored))
        ThrowUsageError("'" + target + "' is a folder: " + writer + " as a file in it, such as '" +
                        (std::filesystem::path(target) / "tour.gpx").string() + "'");
}

void ReadTransfer(TCliOptions& o, TArgumentReader& reader) {
    reader.ReadAll([&](const std::string& a) {
        // An empty File means that none was given yet, which holds only because the next line
        // refuses an empty name.
        if (!o.File.empty()) ThrowUsageError("one overlay FILE only, not also '" + a + "'");
        if (a.empty()) ThrowUsageError("the overlay FILE name is empty");
        o.File = a;
    });
    if (o.File.empty()) ThrowUsageError("no overlay FILE given");

    const bool portGiven = reader.Given("--port");
    const bool routeNumberGiven = reader.Given("--route-number");
    // Only download and upload come here, so the two else branches below are about uploads alone.
    if (o.Command == TCliCommand::Download) {
        if (o.DryRun) ThrowUsageError("--dry-run belongs to upload");
        if (routeNumberGiven) ThrowUsageError("--route-number belongs to upload");
        RefuseFolder(o.File, "download writes FILE");
        // Only an explicit --format overlay is refused here; without --format the field stays
        // unset for "-".
        if (o.File == "-" && o.Format == TTransferFileKind::Overlay)
            ThrowUsageError("an overlay file cannot go to standard output: GPX can");
        // Empty means that none of --waypoints, --routes and --tracks was given. It is filled in
        // for downloads only, since for an upload a kind in the set is an error.
        if (o.Kinds.Empty()) o.Kinds = TRecordKinds::All();
        if (reader.Given("--polylines") || reader.Given("--max-route-points") || reader.Given("--max-track-points"))
            ThrowUsageError("--polylines, --max-route-points and --max-track-points belong to upload");
    } else if (!o.Kinds.Empty()) {
        ThrowUsageError("--waypoints, --routes and --tracks belong to download: an upload sends all its file holds");
    } else if (o.Format) {
        ThrowUsageError("--format belongs to download and convert: an upload tells its file's format from its content");
    }
    // DryRun implies an upload here, as a download with it has been refused above. What is left
    // for a dry run is what shapes the printed plan, such as --name-length, --polylines and the
    // point limits, and --quiet.
    if (o.DryRun) {
        if (portGiven || reader.Given("--timeout") || routeNumberGiven || reader.Given("--baud") ||
            reader.Given("--trace") || o.Verify)
            ThrowUsageError(
                "--dry-run sends nothing: it takes no --port, --timeout, --route-number, --baud, --trace "
                "or --verify");
    } else if (reader.Given("--name-length")) {
        ThrowUsageError("--name-length belongs to --dry-run: an upload takes the length the receiver tells");
    } else if (!portGiven) {
        // Comes last, so that a command line with options that do not fit together hears of those
        // before it hears of the missing port.
        ThrowUsageError("--port PORT is required");
    }
}

// OUT's format comes from --format, else from its extension.
void ReadConversion(TCliOptions& o, TArgumentReader& reader) {
    std::vector<std::string> files;
    reader.ReadAll([&](const std::string& a) {
        if (a.empty()) ThrowUsageError("a file name is empty");
        // Checked before the file is added, so the list never holds more than IN and OUT.
        if (files.size() == 2) ThrowUsageError("convert takes IN and OUT only, not also '" + a + "'");
        files.push_back(a);
    });
    if (files.size() < 2) ThrowUsageError("convert needs IN and OUT");
    // Only OUT is held to this; "-" as IN is accepted and stands for standard input.
    if (files[1] == "-") ThrowUsageError("convert writes OUT as a file, not to standard output");
    RefuseFolder(files[1], "convert writes OUT");
    // --format wins over the name: with "--format overlay", an OUT called tour.gpx is written as
    // an overlay. The extension is looked at only without the option.
    const std::optional<TTransferFileKind> format = o.Format ? o.Format : TransferFileKindByExtension(files[1]);
    if (!format)
        ThrowUsageError("the format of '" + files[1] +
                        "' does not show in its name: give --format gpx or --format overlay");
    // The format surely has a value at this point, because ThrowUsageError does not return.
    o.Conversion = {files[0], files[1], *format};
}

bool Asks(const std::vector<std::string>& args, const char* option) {
    // The search ends at the first "--", so that "upload --port COM1 -- --help" uploads a file
    // named --help. Without "--" the whole list is searched.
    const auto end = std::find(args.begin(), args.end(), "--");
    return std::find(args.begin(), end, option) != end;
}

}  // namespace

TCliOptions ParseCliOptions(const std::vector<std::string>& args) {
    TCliOptions o;
    // Looked for before anything is checked, so --help and --version work without a command and
    // even beside arguments that would be refused. The other fields then keep their defaults.
    o.Help = Asks(args, "--help") || Asks(args, "-h");
    o.Version = Asks(args, "--version");
    if (o.Help || o.Version) return o;
    if (args.empty()) ThrowUsageError("a command is missing: " + CommandWords());
    // Must be set before the reader runs, which uses it to choose the options that apply.
    o.Command = CommandOf(args[0]);
    if (o.Command == TCliCommand::Ports) {
        if (args.size() > 1) ThrowUsageError("ports takes nothing more, not '" + args[1] + "'");
        return o;
    }
    TArgumentReader reader(args, o);
    if (o.Command == TCliCommand::Convert)
        ReadConversion(o, reader);
    else
        ReadTransfer(o, reader);
    return o;
}

// The commands and options are printed from the tables the parser uses, in table order; only the
// synopsis and the closing notes are fixed text and must be kept in step by hand.
std::string CliUsage() {
    std::string usage =
        "Usage: quillon-cli download --port PORT [OPTION]... FILE\n"
        "  or:  quillon-cli upload --port PORT [OPTION]... FILE\n"
        "  or:  quillon-cli upload --dry-run [OPTION]... FILE\n"
        "  or:  quillon-cli convert [--format gpx|overlay] IN OUT\n"
        "  or:  quillon-cli ports\n"
        "  or:  quillon-cli --help | --version\n"
        "\n"
        "Moves waypoints, routes and tracks between a Garmin GPS receiver on a serial line\n"
        "(9600 baud, 8N1) and an ASCII overlay file (*.OVL) or a GPX file, and converts\n"
        "overlay files and GPX files into each other.\n"
        "\n"
        "Commands:\n";
    for (const TCommandWord& command : Commands) usage += HelpEntry(command.Word, command.Help);
    usage += "\nOptions:\n";
    for (const TCliOption& option : CliOptionTable()) usage += HelpEntry(Label(option), option.Help);
    return usage +
           "\n"
           "Progress goes to standard error, on a terminal as a bar as wide as the terminal,\n"
           "elsewhere as a line every 10 %.\n"
           "Exit status: 0 every transfer completed without leaving out or missing a record;\n"
           "1 an error (file, port, record format) or records left out that could not be read\n"
           "or that the receiver announced and never sent; 2 wrong usage; 3 cancelled (Ctrl-C,\n"
           "SIGTERM) or timed out. A download that is cancelled or times out still ends FILE\n"
           "with its closing section, which counts the symbols written; one that received\n"
           "nothing leaves FILE as it was.\n";
}

std::string CliVersion() { return std::string("quillon-cli ") + QUILLON_VERSION + "\n"; }
