#pragma once

// quillon-cli run against garmin-sim on a pseudo-terminal: one temporary directory per test.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "tests/TestFiles.h"

std::string CliPath();
std::string GoldenPath(const std::string& name);
std::string GpsBabelProgram();

// "--protocols" for a receiver that announces A100 D108, A201 D202 D108 D210, A301 D310 D301.
extern const std::vector<std::string> ProtocolArrayReceiver;

// "ID HEX" per packet the host sent, acknowledgements left out, as the simulator recorded them.
std::string PacketLines(const nlohmann::json& record);

// The names of what a run may have left beside its target: files written under a temporary name.
std::vector<std::string> Leftovers(const std::string& dir);

struct TCliRun {
    int ExitStatus = -1;
    std::string Out;
    std::string Err;
};

class TCliWorkspace {
public:
    // Starts garmin-sim with the extra arguments; false (with the reason in Failure) when it
    // does not come up.
    bool StartSim(const std::vector<std::string>& simArgs);
    // Starts garmin-sim as a USB receiver on a umockdev testbed; quillon-cli (and RunWithUsb)
    // then run in that testbed, where usb: is the simulated receiver.
    bool StartUsbSim(const std::vector<std::string>& simArgs);
    // Runs a program in the USB receiver's testbed, as Cli does quillon-cli.
    int RunWithUsb(std::vector<std::string> argv, const std::string& outputPath);
    // Stops the simulator; its record of the uploads is then in RecordPath().
    std::optional<int> StopSim();
    // Runs quillon-cli to its end with these arguments; its standard output goes to stdoutPath
    // when one is given, and is then not collected.
    TCliRun Cli(const std::vector<std::string>& args, const std::string& stdoutPath = "",
                const std::string& stdinPath = "");
    // The same with settings of its own: `conf` as Meridane/Quillon.conf, none of the user's.
    TCliRun CliWithSettings(const std::string& conf, const std::vector<std::string>& args);

    std::string Path(const std::string& name) const { return Dir / name; }
    const std::string& Link() const { return LinkPath; }
    std::string RecordPath() const { return Dir / "record.json"; }
    std::string SimLog() const { return ReadFile(Dir / "sim.err"); }

private:
    TTempDir Dir;
    std::string LinkPath = Dir / "gps";
    std::optional<TChildProcess> Sim;
    // What programs run under to find the simulated USB receiver: env with umockdev's settings.
    std::vector<std::string> UsbEnvironment;
};
