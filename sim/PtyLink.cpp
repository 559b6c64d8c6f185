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

[[noreturn]] void Fail(const std::string& what) { throw TQuillonError(what + ": " + std::strerror(errno)); }

}  // namespace

TPtyLink::TPtyLink(std::string linkPath) : linkPath_(std::move(linkPath)) {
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
    if (linked_) {
        // Only our own link goes; someone may have replaced it meanwhile.
        char target[4096];
        const ssize_t n = readlink(linkPath_.c_str(), target, sizeof target - 1);
        if (n >= 0 && std::string(target, static_cast<std::size_t>(n)) == slavePath_) unlink(linkPath_.c_str());
    }
    Close();
}

void TPtyLink::OpenMaster() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) Fail("Cannot open a pseudo-terminal");
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) Fail("Cannot unlock the pseudo-terminal");
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    char name[256];
    if (ptsname_r(master_, name, sizeof name) != 0) Fail("Cannot name the pseudo-terminal");
    slavePath_ = name;
}

void TPtyLink::OpenSlave() {
    slave_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) Fail("Cannot open " + slavePath_);
    termios t{};
    if (tcgetattr(slave_, &t) != 0) Fail("Cannot read the settings of " + slavePath_);
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    t.c_cflag |= CLOCAL | CREAD;
    if (tcsetattr(slave_, TCSANOW, &t) != 0) Fail("Cannot set " + slavePath_ + " to raw mode");
}

void TPtyLink::MakeLink() {
    struct stat st {};
    if (lstat(linkPath_.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode))
            throw TQuillonError(linkPath_ + " exists and is not a symbolic link; not replacing it");
        if (unlink(linkPath_.c_str()) != 0) Fail("Cannot replace the link " + linkPath_);
    }
    if (symlink(slavePath_.c_str(), linkPath_.c_str()) != 0) Fail("Cannot create the link " + linkPath_);
    linked_ = true;
}

void TPtyLink::Close() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
    slave_ = master_ = -1;
}
