#pragma once

// Programs run by the end-to-end tests, each with a deadline: nothing a test starts
// outlives it.
#include <sys/types.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

class TChildProcess {
public:
    // Starts argv[0] (searched in PATH) with stdout on a pipe and stderr into stderrPath.
    TChildProcess(const std::vector<std::string>& argv, const std::string& stderrPath);
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // The first line of stdout, without its newline; empty if none came in time.
    std::string ReadLine(std::chrono::milliseconds timeout);
    // Exit code (128 + n for signal n), or nothing when it did not end in time (it is then killed).
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    // SIGTERM, then the exit code as Wait gives it.
    std::optional<int> Terminate(std::chrono::milliseconds timeout);

private:
    pid_t ChildPid = -1;
    int Stdout = -1;
    std::optional<int> Status;
};

// Runs a program to its end; the exit code, or -1 after killing it at the deadline.
int RunProgram(const std::vector<std::string>& argv, const std::string& outputPath, std::chrono::milliseconds timeout);
