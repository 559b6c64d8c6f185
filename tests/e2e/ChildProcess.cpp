/*
 * Starts programs by fork and exec and waits for them with deadlines, using a steady clock that
 * changes of the system time do not move. A child held by the class writes to a pipe that is read
 * line by line, while a program run to its end writes to files. Both paths share the same start,
 * polling and kill steps. Once a child has been reaped its status is stored, and from then on its
 * process id must not be signalled or waited for.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <stdexcept>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

// Runs argv with stdin from /dev/null, stdout on stdoutFd (or into stdoutPath), stderr into
// stderrPath. The child gets SIGTERM when the test dies, so no simulator outlives a crash.
pid_t Spawn(const std::vector<std::string>& argv, int stdoutFd, const std::string& stdoutPath,
            const std::string& stderrPath) {
    // Built before the fork, so the child need not allocate memory. The pointers borrow from argv,
    // which outlives the exec.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start " + argv[0]);
    if (pid > 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no signal would ever come; a changed parent id
    // reveals that.
    if (getppid() != parent) _exit(127);
    const int in = open("/dev/null", O_RDONLY);
    const int out = stdoutFd >= 0 ? stdoutFd : open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // dup2 clears close-on-exec on the copy, so descriptor 1 survives the exec while the pipe's
    // original ends close.
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
    execvp(args[0], args.data());
    // _exit skips the exit handlers and stream buffers inherited from the test.
    _exit(127);
}

// SIGTERM is 15, so a child it ended gives 143.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
    const TClock::time_point deadline = TClock::now() + timeout;
    for (;;) {
        int status = 0;
        // Asked before the deadline is checked, so even a zero timeout notices a child that has
        // ended.
        if (waitpid(pid, &status, WNOHANG) == pid) return ExitCode(status);
        if (TClock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Kill(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace

TChildProcess::TChildProcess(const std::vector<std::string>& argv, const std::string& stderrPath) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    try {
        ChildPid = Spawn(argv, fds[1], "", stderrPath);
    } catch (...) {
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    // While the parent held the write end open, reading would never reach end of file.
    close(fds[1]);
    Stdout = fds[0];
}

TChildProcess::~TChildProcess() {
    if (!Status) Terminate(std::chrono::seconds(5));
    close(Stdout);
}

std::string TChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const TClock::time_point deadline = TClock::now() + timeout;
    std::string line;
    char c = 0;
    while (TClock::now() < deadline) {
        pollfd p{Stdout, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
        // The cast cuts 0.4 ms to 0; adding 1 keeps poll from spinning.
        if (poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
        if (read(Stdout, &c, 1) != 1) break;
        if (c == '\n') return line;
        line += c;
    }
    return {};
}

std::optional<int> TChildProcess::Wait(std::chrono::milliseconds timeout) {
    if (!Status) {
        Status = WaitFor(ChildPid, timeout);
        if (!Status) {
            Kill(ChildPid);
            // Marks the child as reaped, so the destructor does not signal an id that may have
            // been reused.
            Status = -1;
            return std::nullopt;
        }
    }
    return Status;
}

std::optional<int> TChildProcess::Terminate(std::chrono::milliseconds timeout) {
    if (!Status) kill(ChildPid, SIGTERM);
    return Wait(timeout);
}

int RunProgram(const std::vector<std::string>& argv, const std::string& outputPath, std::chrono::milliseconds timeout) {
    const pid_t pid = Spawn(argv, -1, outputPath, outputPath + ".err");
    if (const std::optional<int> code = WaitFor(pid, timeout)) return *code;
    Kill(pid);
    return -1;
}
