/*
 * Runs quillon-cli and garmin-sim as child processes and gathers their output for the tests. A
 * test starts a simulator first, on a serial link or a USB testbed, then calls Cli, which passes
 * its command line through RunWithUsb so that the same call serves both kinds. The simulator's
 * record is read after StopSim. Program paths come from environment variables, with plain names as
 * fallbacks.
 */
#include "CliTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Env(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value ? value : fallback;
}

}  // namespace

std::string CliPath() { return Env("QUILLON_CLI", "quillon-cli"); }

std::string GoldenPath(const std::string& name) { return Env("QUILLON_SOURCE_DIR", ".") + "/tests/cli/golden/" + name; }

std::string GpsBabelProgram() { return Env("GPSBABEL", ""); }

std::vector<std::string> Leftovers(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

const std::vector<std::string> ProtocolArrayReceiver = {"--protocols",
                                                        "P000,L001,A010,A100,D108,A201,D202,D108,D210,A301,D310,D301"};

bool TCliWorkspace::StartSim(const std::vector<std::string>& simArgs) {
    std::vector<std::string> argv{Env("GARMIN_SIM", "garmin-sim"), "--link", LinkPath, "--record", RecordPath()};
    argv.insert(argv.end(), simArgs.begin(), simArgs.end());
    Sim.emplace(argv, Dir / "sim.err");
    // The simulator counts as up only when the first line read from it is the link's path.
    return Sim->ReadLine(std::chrono::seconds(20)) == LinkPath;
}

bool TCliWorkspace::StartUsbSim(const std::vector<std::string>& simArgs) {
    std::vector<std::string> argv{Env("GARMIN_SIM", "garmin-sim"), "--usb", "--record", RecordPath()};
    argv.insert(argv.end(), simArgs.begin(), simArgs.end());
    Sim.emplace(argv, Dir / "sim.err");
    const std::string testbed = Sim->ReadLine(std::chrono::seconds(20));
    // The line read here is the testbed's folder; without it there is nothing to point
    // UMOCKDEV_DIR at.
    if (testbed.empty()) return false;
    // umockdev's preload library comes before AddressSanitizer's runtime in a sanitized build.
    const std::string asan = Env("ASAN_OPTIONS", "");
    // Options already in ASAN_OPTIONS are kept and ours follows them: "detect_leaks=0" becomes
    // "detect_leaks=0:verify_asan_link_order=0".
    UsbEnvironment = {"env", "UMOCKDEV_DIR=" + testbed, "LD_PRELOAD=libumockdev-preload.so.0",
                      "ASAN_OPTIONS=" + (asan.empty() ? "" : asan + ":") + "verify_asan_link_order=0"};
    return true;
}

int TCliWorkspace::RunWithUsb(std::vector<std::string> argv, const std::string& outputPath) {
    // Without a USB simulator UsbEnvironment is empty, and the program runs directly instead of
    // under env.
    argv.insert(argv.begin(), UsbEnvironment.begin(), UsbEnvironment.end());
    return RunProgram(argv, outputPath, std::chrono::seconds(60));
}

std::optional<int> TCliWorkspace::StopSim() {
    if (!Sim) return std::nullopt;
    return Sim->Terminate(std::chrono::seconds(20));
}

TCliRun TCliWorkspace::CliWithSettings(const std::string& conf, const std::vector<std::string>& args) {
    std::filesystem::create_directories(Dir / "config/Meridane");
    std::ofstream(Dir / "config/Meridane/Quillon.conf") << conf;
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", (Dir / "config").c_str(), 1);
    const TCliRun run = Cli(args);
    // The change was made in the test process itself, for the child to inherit, so it is undone
    // here; a variable that was not set is removed rather than left empty.
    if (saved)
        setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    return run;
}

TCliRun TCliWorkspace::Cli(const std::vector<std::string>& args, const std::string& stdoutPath,
                           const std::string& stdinPath) {
    std::vector<std::string> argv{CliPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string out = Dir / "cli.out";
    if (!stdoutPath.empty() || !stdinPath.empty()) {
        // The shell redirects standard output and input; stderr still goes to the workspace.
        std::string command = "exec \"$0\" \"$@\"";
        if (!stdoutPath.empty()) command += " >'" + stdoutPath + "'";
        if (!stdinPath.empty()) command += " <'" + stdinPath + "'";
        argv.insert(argv.begin(), {"sh", "-c", command});
    }
    TCliRun run;
    run.ExitStatus = RunWithUsb(argv, out);
    run.Out = ReadFile(out);
    run.Err = ReadFile(out + ".err");
    return run;
}

std::string PacketLines(const nlohmann::json& record) {
    std::ostringstream lines;
    for (const nlohmann::json& p : record["packets"])
        lines << p["id"].get<int>() << ' ' << p["data"].get<std::string>() << '\n';
    return lines.str();
}
