// quillon-cli's command line: help, version and every kind of wrong usage.
#include <filesystem>

#include <gtest/gtest.h>

#include "CliTestSupport.h"

namespace {

TEST(CliUsage, HelpAndVersionGoToStandardOutput) {
    TCliWorkspace w;
    // The first element is spelled out so that the type of the list can be deduced; the brace
    // lists after it convert to that type. Help must win over whatever else the line lacks or
    // holds: "download --help" has no port or file, and "-h" comes after a port.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"download", "--help"}, {"upload", "--port", "COM99", "-h"}}) {
        const TCliRun run = w.Cli(args);
        EXPECT_EQ(run.ExitStatus, 0);
        // rfind with position 0 matches only at the very start of the text, so it serves as a
        // prefix test here and in the tests below.
        EXPECT_EQ(run.Out.rfind("Usage: quillon-cli download --port PORT", 0), 0u) << run.Out;
        EXPECT_NE(run.Out.find("--timeout SECONDS"), std::string::npos);
        EXPECT_NE(run.Out.find("(default 10)"), std::string::npos);
        EXPECT_NE(run.Out.find("quillon-cli ports\n"), std::string::npos);
        EXPECT_NE(run.Out.find("--quiet, -q"), std::string::npos);
    }
    const TCliRun version = w.Cli({"--version"});
    EXPECT_EQ(version.ExitStatus, 0);
    EXPECT_EQ(version.Out.rfind("quillon-cli ", 0), 0u);
}

TEST(CliUsage, WrongUsageExitsWithTwoAndTouchesNothing) {
    TCliWorkspace w;
    // Nothing here creates the file or the port. A command line let through by mistake would
    // therefore fail on opening with status 1 instead of the 2 expected, or leave the file behind.
    const std::string file = w.Path("x.ovl");
    const std::string port = w.Path("port");
    // Some values sit just past a limit. A timeout of 2147484 seconds is 2147484000 ms, more than
    // a signed 32-bit number holds (2147483647). Route number 4294967296 is 2^32 and would wrap to
    // a valid 0 in 32 bits; 256 is one more than the highest route number. Others are options that
    // belong to the other command, options given twice, values given to switches, and a directory
    // in place of a file.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"copy", file},
        {"--port", port, file},
        {"download", file},
        {"download", "--port"},
        {"download", "--port", port},
        {"download", "--port", "COM9", file},
        {"download", "--port", "ttyNOSUCH0", file},
        {"download", "--port", port, "--dry-run", file},
        {"download", "--port", port, "--route-number", "1", file},
        {"download", "--port", port, file, file},
        {"download", "--port", port, "--port", port, file},
        {"download", "--port", port, "--verbose", file},
        {"download", "--port", port, "--timeout", "0", file},
        {"download", "--port", port, "--timeout", "ten", file},
        {"download", "--port", port, "--timeout", "2147484", file},
        {"upload", "--port", port, "--route-number", "1.5", file},
        {"upload", "--port", port, "--route-number", "4294967296", file},
        {"upload", "--port", port, "--route-number", "256", file},
        {"upload", "--port", port, "--route-number", "-1", file},
        {"upload", "--port", port, "--format", "gpx", file},
        {"download", "--port", port, "--format", "kml", file},
        {"download", "--port", port, "--format", "overlay", "-"},
        {"upload", "--dry-run", "--port", port, file},
        {"upload", "--dry-run", "--timeout", "5", file},
        {"upload", "--dry-run", "--baud", "115200", file},
        {"upload", "--dry-run", "--trace", port, file},
        {"upload", "--port", port, "--name-length", "6", file},
        {"upload", "--dry-run", "--name-length", "0", file},
        {"upload", "--dry-run", "--name-length", "256", file},
        {"download", "--port", port, "--trace=", file},
        {"download", "--port", port, "--baud", "9600", file},
        {"download", "--port", port, "--baud", "4800", file},
        {"download", "--port", port, "--baud", "115200x", file},
        {"download", "--port", port, "--baud", "38400", "--baud", "38400", file},
        {"upload", "--dry-run=yes", file},
        {"upload", "--port", port, "--tracks", file},
        {"download", "--port", port, "--waypoints=yes", file},
        {"download", "--port", port, w.Path("")},
        {"upload", file},
        {"upload", "--port", port, "--quiet=yes", file},
        {"ports", "COM1"},
    };
    for (const std::vector<std::string>& args : cases) {
        // The arguments joined to one line, so that a failed check tells which of the many cases
        // it was.
        std::string shown;
        for (const std::string& a : args) shown += " " + a;
        const TCliRun run = w.Cli(args);
        // Status 2 is kept for wrong usage; a correct command line whose work fails ends with 1.
        // Scripts can tell the two apart, so a new check of the arguments belongs on this side.
        EXPECT_EQ(run.ExitStatus, 2) << shown;
        EXPECT_EQ(run.Err.rfind("quillon-cli: ", 0), 0u) << shown << "\n" << run.Err;
        EXPECT_NE(run.Err.find("--help"), std::string::npos) << shown;
        EXPECT_FALSE(std::filesystem::exists(file)) << shown;
    }
}

// Whatever this machine has: a heading with a line per device, or the word that there is none.
TEST(CliUsage, PortsListsTheSerialDevicesPresent) {
    TCliWorkspace w;
    const TCliRun run = w.CliWithSettings("", {"ports"});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_TRUE(run.Out.rfind("DEVICE  ", 0) == 0 || run.Out == "No serial devices found.\n") << run.Out;
    EXPECT_EQ(run.Err, "");
}

// COM numbers that the settings lead to a device of their own are listed as --port takes them.
TEST(CliUsage, PortsListsTheComPortsOfTheSettings) {
    TCliWorkspace w;
    const TCliRun run = w.CliWithSettings("[Ports]\nCOM2=/dev/ttyUSB7\nCOM5=/dev/rfcomm0\n", {"ports"});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    const std::string mapped =
        "\nCOM ports of the settings (section [Ports] of Meridane/Quillon.conf):\n"
        "COM2  /dev/ttyUSB7\nCOM5  /dev/rfcomm0\n";
    // The devices listed ahead of this part differ from machine to machine, so only the end of the
    // output is compared.
    EXPECT_TRUE(run.Out.ends_with(mapped)) << run.Out;
}

TEST(CliUsage, QuietLeavesOnlyTheError) {
    TCliWorkspace w;
    const TCliRun run = w.Cli({"download", "-q", "--port", w.Path("none"), w.Path("y.ovl")});
    EXPECT_EQ(run.ExitStatus, 1);
    // The whole of standard error is compared: with -q no other line may stand beside the error.
    EXPECT_EQ(run.Err, "quillon-cli: Cannot open " + w.Path("none") + ": not present\n");
}

TEST(CliUsage, OptionsTakeTheirValueInline) {
    TCliWorkspace w;
    // Status 1 instead of 2 shows that the "--name=value" form was accepted for all three options;
    // a refused one would have ended the run before the port was tried.
    const TCliRun run = w.Cli({"download", "--port=" + w.Path("none"), "--timeout=5", "--baud=57600", w.Path("y.ovl")});
    EXPECT_EQ(run.ExitStatus, 1) << run.Err;  // parsed, then the port could not be opened
    EXPECT_EQ(run.Err.rfind("quillon-cli: Cannot open " + w.Path("none"), 0), 0u) << run.Err;
}

}  // namespace
