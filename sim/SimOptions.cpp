/*
 * Turns the simulator's command line into a filled TSimOptions and holds the help text.
 * ParseSimOptions looks each argument up in one of two tables of small handlers; a handler that
 * takes a number, list or text sends it through a converter that checks it before anything is
 * stored. A bad value throws at once, while the rules that join several options run after the last
 * argument, so options may come in any order. Paths are stored as given, without opening a file.
 */
#include "sim/SimOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>

#include "base/QuillonError.h"
#include "garmin/records/CodePage1252.h"
#include "sim/ProtocolArrayText.h"

namespace {

// Two bytes of product id, two of version, 250 of text and the closing zero make 255 bytes, the
// most a serial packet's data can hold.
constexpr std::size_t MaxDescription = 250;
// A USB receiver's product data may hold more than 255 bytes.
constexpr std::size_t MaxUsbDescription = 2000;

// Every failure leaves as this exception, so a caller of ParseSimOptions never gets half-filled
// options.
[[noreturn]] void ThrowUsageError(const std::string& text) { throw TQuillonError(text); }

// Parses a plain decimal number from 0 to `max`, both included. The callers' casts to narrower
// types rely on that bound: with 0xFFFF as `max`, "65535" passes and "65536" throws. `option`
// serves only the message.
std::uint64_t Whole(const std::string& option, const std::string& text, std::uint64_t max) {
    std::uint64_t value = 0;
    const char* last = text.data() + text.size();
    // from_chars takes no sign, leading space or "0x" prefix for an unsigned value, and reports a
    // number too big for 64 bits as an error instead of wrapping.
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // Stopping before the end means trailing text: "12x" parses as 12 but leaves `end` at the x,
    // so it is refused.
    if (text.empty() || error != std::errc() || end != last || value > max)
        ThrowUsageError(option + " needs a whole number 0.." + std::to_string(max) + ", not \"" + text + "\"");
    return value;
}

// Accepts what strtod reads, such as "0.25" or "1e-3", as long as the whole text is used and the
// value lies in 0..1, both ends included.
double Probability(const std::string& option, const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test: strtod gives 0 for it and leaves `end` on the terminator,
    // which would pass as a valid 0. The range is written as a negated "inside" test because NaN
    // fails both comparisons and is refused that way; "value < 0 || value > 1" would let it
    // through.
    if (text.empty() || *end != '\0' || !(value >= 0.0 && value <= 1.0))
        ThrowUsageError(option + " needs a probability 0..1, not \"" + text + "\"");
    return value;
}

// "19200,115200"; empty for a receiver that ignores rate requests.
std::vector<std::int32_t> Rates(const std::string& option, const std::string& list) {
    // Well within std::int32_t, so the cast below keeps the value.
    constexpr std::uint64_t MaxRate = 4'000'000;
    std::vector<std::int32_t> rates;
    // The list itself never changes, so the condition only skips an empty one; otherwise the loop
    // ends at the break after the last item.
    for (std::size_t start = 0; !list.empty();) {
        const std::size_t comma = list.find(',', start);
        // Without a further comma, `comma` is npos and the length is huge, which substr cuts to
        // the rest of the list. An empty item reaches Whole as empty text and throws, so "19200,"
        // and "19200,,38400" are both refused.
        const auto rate = static_cast<std::int32_t>(Whole(option, list.substr(start, comma - start), MaxRate));
        // Whole lets 0 through, but it is no line rate.
        if (rate == 0) ThrowUsageError(option + " needs rates above 0");
        rates.push_back(rate);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return rates;
}

// Milliseconds, kept well inside the two seconds the receiver waits for a ping; counted in
// whole ticks, rounded up.
int SwitchDelay(const std::string& option, const std::string& text) {
    constexpr std::uint64_t MaxDelayMs = 1000;
    // Adding one tick less 1 ms before the division rounds up: 1 ms gives one tick, and 0 stays 0.
    return static_cast<int>((Whole(option, text, MaxDelayMs) + SimTickMs - 1) / SimTickMs);
}

// It travels in the product data packet, after id and version and before a zero byte.
std::string Description(const std::string& utf8) {
    // Converted before it is measured, so the limit counts bytes as sent: "é" is two bytes in
    // UTF-8 but one here.
    std::string text = Utf8ToWindows1252(utf8, TUnassigned1252::QuestionMark);
    // Only the larger USB limit can be tested here, since --usb may still follow; ParseSimOptions
    // applies the serial one at the end.
    if (text.size() > MaxUsbDescription)
        ThrowUsageError("--description is longer than " + std::to_string(MaxUsbDescription) + " characters");
    return text;
}

}  // namespace

// Reads `args` from index 0, so the program name must not be among them: it would be an unknown
// option. When an option with a value is repeated, the last one wins.
TSimOptions ParseSimOptions(const std::vector<std::string>& args) {
    using TArg = const std::string&;
    using TFlag = void (*)(TSimOptions&);
    using TValued = void (*)(TSimOptions&, TArg option, TArg value);
    // Lambdas without captures convert to plain function pointers; the table is built on the first
    // call and shared by later ones.
    static const std::map<std::string, TFlag> flags = {
        {"--pace", [](TSimOptions& o) { o.Pace = true; }},
        {"--silent", [](TSimOptions& o) { o.Config.Silent = true; }},
        {"--nmea", [](TSimOptions& o) { o.Config.Nmea = true; }},
        {"--verbose", [](TSimOptions& o) { o.Verbose = true; }},
        {"--usb", [](TSimOptions& o) { o.Config.Usb = true; }},
        {"--kernel-driver", [](TSimOptions& o) { o.UsbFaults.KernelDriver = true; }},
        {"--no-session", [](TSimOptions& o) { o.UsbFaults.NoSession = true; }},
        {"--help", [](TSimOptions& o) { o.Help = true; }},
        {"-h", [](TSimOptions& o) { o.Help = true; }},
        {"--version", [](TSimOptions& o) { o.Version = true; }},
    };
    // Handlers get the option's name as well, so that one converter can name the right option in
    // its message.
    static const std::map<std::string, TValued> valued = {
        {"--link", [](TSimOptions& o, TArg, TArg v) { o.LinkPath = v; }},
        {"--data", [](TSimOptions& o, TArg, TArg v) { o.DataPath = v; }},
        {"--record", [](TSimOptions& o, TArg, TArg v) { o.RecordPath = v; }},
        {"--wire", [](TSimOptions& o, TArg, TArg v) { o.WirePath = v; }},
        {"--rates", [](TSimOptions& o, TArg n, TArg v) { o.Config.Rates = Rates(n, v); }},
        {"--switch-delay", [](TSimOptions& o, TArg n, TArg v) { o.Config.SwitchDelayTicks = SwitchDelay(n, v); }},
        {"--product-id",
         [](TSimOptions& o, TArg n, TArg v) { o.Config.ProductId = static_cast<std::uint16_t>(Whole(n, v, 0xFFFF)); }},
        {"--software-version",
         [](TSimOptions& o, TArg n, TArg v) {
             // Hundredths of a version: 310 stands for 3.10. ProductDataPacket writes it as two
             // bytes, hence the limit.
             o.Config.SoftwareVersion = static_cast<std::uint16_t>(Whole(n, v, 0xFFFF));
         }},
        {"--description", [](TSimOptions& o, TArg, TArg v) { o.Config.Description = Description(v); }},
        {"--protocols", [](TSimOptions& o, TArg, TArg v) { o.Config.ProtocolArray = EncodeProtocolArray(v); }},
        {"--corrupt", [](TSimOptions& o, TArg n, TArg v) { o.Config.CorruptRate = Probability(n, v); }},
        {"--corrupt-payload", [](TSimOptions& o, TArg n, TArg v) { o.Config.PayloadCorruptRate = Probability(n, v); }},
        {"--lose", [](TSimOptions& o, TArg n, TArg v) { o.Config.LoseRate = Probability(n, v); }},
        {"--lose-acks", [](TSimOptions& o, TArg n, TArg v) { o.Config.LoseAckRate = Probability(n, v); }},
        {"--dollar", [](TSimOptions& o, TArg n, TArg v) { o.Config.DollarRate = Probability(n, v); }},
        {"--short-record",
         [](TSimOptions& o, TArg n, TArg v) { o.Config.ShortRecord = static_cast<int>(Whole(n, v, 0xFFFF)); }},
        {"--drop-record",
         [](TSimOptions& o, TArg n, TArg v) { o.Config.DroppedRecord = static_cast<int>(Whole(n, v, 0xFFFF)); }},
        {"--cancelling-flips",
         [](TSimOptions& o, TArg n, TArg v) { o.Config.CancellingFlips = static_cast<int>(Whole(n, v, 0xFFFF)); }},
        {"--cancelling-flips-times",
         [](TSimOptions& o, TArg n, TArg v) { o.Config.CancellingFlipsTimes = static_cast<int>(Whole(n, v, 0xFFFF)); }},
        {"--seed", [](TSimOptions& o, TArg n, TArg v) { o.Config.Seed = Whole(n, v, UINT64_MAX); }},
        {"--unplug-after",
         [](TSimOptions& o, TArg n, TArg v) { o.UsbFaults.UnplugAfter = static_cast<int>(Whole(n, v, 1000000)); }},
    };

    TSimOptions o;
    // Remembers that an id was given at all, as the stored number cannot tell a default from the
    // same id typed by the user.
    bool productGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (const auto flag = flags.find(a); flag != flags.end()) {
            flag->second(o);
        } else if (const auto option = valued.find(a); option != valued.end()) {
            if (i + 1 >= args.size()) ThrowUsageError(a + " needs a value");
            // The increment consumes the value, so the loop does not read it as an option. It is
            // taken whatever it looks like, even with a leading dash.
            option->second(o, a, args[++i]);
            productGiven = productGiven || a == "--product-id";
        } else {
            ThrowUsageError("unknown option \"" + a + "\"");
        }
    }
    // Help and version need no line to serve, but their arguments are still parsed in full: an
    // unknown option beside --help throws.
    if (o.LinkPath.empty() && !o.Help && !o.Version && !o.Config.Usb)
        ThrowUsageError("--link PATH or --usb is required");
    // An UnplugAfter of 0 counts as no fault.
    const bool usbFault = o.UsbFaults.KernelDriver || o.UsbFaults.NoSession || o.UsbFaults.UnplugAfter > 0;
    if (usbFault && !o.Config.Usb) ThrowUsageError("--kernel-driver, --no-session and --unplug-after need --usb");
    if (!o.Config.Usb && o.Config.Description.size() > MaxDescription)
        ThrowUsageError("--description is longer than " + std::to_string(MaxDescription) + " characters");
    // Must wait for the whole command line: an explicit --product-id holds whether it comes before
    // or after --protocols.
    if (o.Config.ProtocolArray && !productGiven) o.Config.ProductId = ArrayReceiverProductId;
    return o;
}

std::string SimUsage() {
    // Adjacent literals join into one string. The text repeats limits set in code, such as 250,
    // 2000, 0..1000 and 999, so a change there needs one here too.
    return "Usage: garmin-sim --link PATH [OPTION]...\n"
           "  or:  garmin-sim --usb [OPTION]...\n"
           "  or:  garmin-sim --help | --version\n"
           "\n"
           "Serves a simulated Garmin receiver on a pseudo-terminal linked from PATH, or with\n"
           "--usb as the USB device 091e:0003 on a umockdev testbed, until SIGTERM or SIGINT.\n"
           "\n"
           "Options:\n"
           "  --link PATH        make the pseudo-terminal and a symbolic link to it at PATH,\n"
           "                     and print PATH\n"
           "  --usb              a USB receiver: prints the testbed's folder; run a client with\n"
           "                     UMOCKDEV_DIR set to it under umockdev-wrapper (port usb:)\n"
           "  --unplug-after N   (--usb) vanish after sending N packets\n"
           "  --kernel-driver    (--usb) the kernel's garmin_gps driver holds the interface\n"
           "  --no-session       (--usb) never answer Start Session\n"
           "  --data FILE        JSON data set (default: the built-in sample set)\n"
           "  --record FILE      write what the host uploaded as JSON on exit\n"
           "  --wire FILE        write the bytes that crossed the line each way as JSON on exit,\n"
           "                     with the least time the line needed for them\n"
           "  --product-id N     product id (default 73; 999 with --protocols)\n"
           "  --software-version N\n"
           "                     version times 100 (default 310)\n"
           "  --description TEXT\n"
           "                     product description (up to 250 characters; 2000 with --usb)\n"
           "  --protocols LIST   protocol array to announce, e.g. P000,L001,A010,A100,D108;\n"
           "                     without it no array is sent and the product table decides\n"
           "  --rates LIST       the rates it takes when the host asks, besides 9600 (default\n"
           "                     19200,38400,57600,115200); it offers the closest one. An empty\n"
           "                     LIST ignores the request. Without a ping at the new rate within\n"
           "                     2 s it returns to 9600\n"
           "  --switch-delay MS  switch to the offered rate MS milliseconds (0..1000, default 50)\n"
           "                     after the host acknowledged the offer\n"
           "  --pace             move bytes no faster than the line's rate: 960 bytes per second\n"
           "                     each way at 9600 baud\n"
           "  --corrupt P        flip a bit in each sent byte with probability P\n"
           "  --corrupt-payload P\n"
           "                     the same for sent identifier, data and checksum bytes only\n"
           "  --lose P           drop each received packet with probability P (no ACK)\n"
           "  --lose-acks P      the same for the host's acknowledgements only\n"
           "  --dollar P         send a \"$\" of line noise after each packet with probability P\n"
           "  --short-record N   cut the Nth record of every download to 3 bytes\n"
           "  --drop-record N    count the Nth record of every download but never send it\n"
           "  --cancelling-flips N\n"
           "                     flip two bits that cancel in the checksum in the position of\n"
           "                     the Nth record of a transfer either way: sent so in a download,\n"
           "                     kept so of an upload\n"
           "  --cancelling-flips-times K\n"
           "                     in the first K transfers whose Nth record holds a\n"
           "                     position, other bits each time (default 1)\n"
           "  --silent           answer nothing\n"
           "  --nmea             send NMEA 0183 text ($GPRMC) instead of Garmin packets\n"
           "  --seed N           seed of the faults above (default 1)\n"
           "  --verbose          log every packet on standard error\n"
           "  --help, -h         this help\n"
           "  --version          the version\n";
}
