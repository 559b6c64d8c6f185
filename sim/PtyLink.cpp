/*
 * Sets up a pseudo-terminal and a symbolic link to its slave. The constructor's three steps must
 * run in order: opening the master yields the slave's name, which the other two need. The
 * destructor removes the link before closing both ends.
 */
#include "sim/PtyLink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/QuillonError.h"

namespace {

// Reads errno, so it has to follow the failed call directly.
[[noreturn]] void Fail(const std::string& what) { throw TQuillonError(what + ": " + std::strerror(errno)); }

}  // namespace

TPtyLink::TPtyLink(std::string linkPath) : LinkName(std::move(linkPath)) {
    // A constructor that throws gets no destructor call, so the descriptors are closed here. The
    // link needs no care, since making it is the last step.
    try {
        OpenMaster();
        OpenSlave();
        MakeLink();
    } catch (...) {
        Close();
        throw;
    }
}

TPtyLink::~TPtyLink() {
    if (Linked) {
        // Only our own link goes; someone may have replaced it meanwhile.
        char target[4096];
        const ssize_t n = readlink(LinkName.c_str(), target, sizeof target - 1);
        // readlink adds no terminating zero, hence the string built from its length.
        if (n >= 0 && std::string(target, static_cast<std::size_t>(n)) == SlaveName) unlink(LinkName.c_str());
    }
    Close();
}

void TPtyLink::OpenMaster() {
    Master = posix_openpt(O_RDWR | O_NOCTTY);
    if (Master < 0) Fail("Cannot open a pseudo-terminal");
    if (grantpt(Master) != 0 || unlockpt(Master) != 0) Fail("Cannot unlock the pseudo-terminal");
    fcntl(Master, F_SETFD, FD_CLOEXEC);
    // Lets reads and writes on the master return at once instead of blocking the caller's loop.
    fcntl(Master, F_SETFL, fcntl(Master, F_GETFL) | O_NONBLOCK);
    char name[256];
    if (ptsname_r(Master, name, sizeof name) != 0) Fail("Cannot name the pseudo-terminal");
    SlaveName = name;
}

void TPtyLink::OpenSlave() {
    Slave = open(SlaveName.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (Slave < 0) Fail("Cannot open " + SlaveName);
    termios t{};
    if (tcgetattr(Slave, &t) != 0) Fail("Cannot read the settings of " + SlaveName);
    // Otherwise the terminal would echo input and translate line ends, altering binary data.
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    t.c_cflag |= CLOCAL | CREAD;
    if (tcsetattr(Slave, TCSANOW, &t) != 0) Fail("Cannot set " + SlaveName + " to raw mode");
}

void TPtyLink::MakeLink() {
    struct stat st {};
    // lstat looks at the link itself, so one whose target is gone is found and replaced too.
    if (lstat(LinkName.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode))
            throw TQuillonError(LinkName + " exists and is not a symbolic link; not replacing it");
        if (unlink(LinkName.c_str()) != 0) Fail("Cannot replace the link " + LinkName);
    }
    if (symlink(SlaveName.c_str(), LinkName.c_str()) != 0) Fail("Cannot create the link " + LinkName);
    Linked = true;
}

void TPtyLink::Close() {
    if (Slave >= 0) close(Slave);
    if (Master >= 0) close(Master);
    // Resetting to -1 makes a second Close do nothing.
    Slave = Master = -1;
}
