// garmin-sim: a simulated Garmin receiver on a pseudo-terminal or a umockdev USB device.
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/QuillonError.h"
#include "sim/BuiltinDataSet.h"
#include "sim/DataSetJson.h"
#include "sim/PtyLink.h"
#include "sim/PtyServer.h"
#include "sim/SimOptions.h"
#include "sim/SimReceiver.h"
#include "sim/SimUsbDevice.h"
#include "sim/UploadRecordJson.h"
#include "sim/WireCountJson.h"
#include "sim/usb/UsbServer.h"

namespace {

// Set by the signal handler and passed by reference to both servers, which run until it is
// nonzero; volatile sig_atomic_t is a type a handler may write.
volatile std::sig_atomic_t StopRequested = 0;

void RequestStop(int) { StopRequested = 1; }

// The empty initializer leaves sa_flags at 0, so without SA_RESTART a blocking call can end with
// EINTR when a stop signal arrives. With SIGPIPE ignored, writing to a closed pipe fails instead
// of killing the process before the records are written.
void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

int Serve(const TSimOptions& options, char** argv) {
    // Comes first because it may start the program again, which would repeat whatever had been
    // done before it.
    if (options.Config.Usb) EnterMockEnvironment(argv);
    const TSimDataSet data = options.DataPath ? LoadDataSet(*options.DataPath) : ParseDataSet(BuiltinDataSetJson());
    TSimReceiver receiver(options.Config, data);
    if (options.Verbose) receiver.OnLog = [](const std::string& line) { std::cerr << line << '\n'; };
    // Must precede the line printed below: a parent may send SIGTERM as soon as it reads that
    // line, and the records must still be written.
    InstallSignalHandlers();
    TWireCount wire;
    if (options.Config.Usb) {
        TSimUsbDevice device(receiver, options.UsbFaults);
        ServeUsb(
            device, [](const std::string& folder) { std::cout << folder << std::endl; }, StopRequested);
    } else {
        TPtyLink link(options.LinkPath);
        // endl flushes, so a parent reading through a pipe is not kept waiting.
        std::cout << link.LinkPath() << std::endl;
        wire = ServePty(receiver, link.MasterFd(), options.Pace, StopRequested);
    }
    if (options.RecordPath) WriteUploadRecord(receiver.Uploads(), *options.RecordPath);
    if (options.WirePath) WriteWireCount(wire, *options.WirePath);
    return 0;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when Serve throws TQuillonError, otherwise 0, also after a
// stop signal.
int main(int argc, char** argv) {
    std::optional<TSimOptions> options;
    try {
        options = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const TQuillonError& e) {
        std::cerr << "garmin-sim: " << e.what() << "\n" << SimUsage();
        return 2;
    }
    if (options->Help) {
        std::cout << SimUsage();
        return 0;
    }
    if (options->Version) {
        std::cout << "garmin-sim " << QUILLON_VERSION << '\n';
        return 0;
    }
    try {
        return Serve(*options, argv);
    } catch (const TQuillonError& e) {
        std::cerr << "garmin-sim: " << e.what() << "\n";
        return 1;
    }
}
