// quillon-cli: the download and the upload of the desktop program, without a display.
#include <QCoreApplication>
#include <iostream>

#include "cli/CliOptions.h"
#include "cli/Commands.h"
#include "cli/ConvertCommand.h"
#include "cli/PortsCommand.h"
#include "cli/platform/Terminal.h"
#include "host/Windows1252.h"

namespace {

// The message goes through MessageText because it may come from any layer; endl flushes it before
// the program can end.
void Complain(const std::string& message) {
    std::cerr << "quillon-cli: " << MessageText(message).toStdString() << std::endl;
}

// Converting and listing ports report a failure only by throwing, which main turns into ExitError,
// so reaching their return means success. A download or an upload hands back a status and a
// message instead.
int RunCommand(const TCliOptions& options) {
    if (options.Command == TCliCommand::Convert) {
        RunConvert(options.Conversion);
        return ExitOk;
    }
    if (options.Command == TCliCommand::Ports) {
        ListPorts(std::cout);
        return ExitOk;
    }
    // A stream without a buffer is in a failed state from the start, so everything written to it
    // vanishes. It is declared before the display and therefore outlives it.
    std::ostream nowhere(nullptr);  // --quiet: errors only, and they do not go through the display
    TProgressDisplay display(options.Quiet ? nowhere : std::cerr,
                             StandardErrorIsTerminal() ? std::function<int()>(StandardErrorColumns) : nullptr);
    const TRunResult result =
        options.Command == TCliCommand::Download ? RunDownload(options, display) : RunUpload(options, display);
    if (result.ExitStatus != ExitOk) Complain(result.Message);
    return result.ExitStatus;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TCliOptions options;
    try {
        options = ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const TUsageError& error) {
        Complain(error.what());
        std::cerr << "Try 'quillon-cli --help'." << std::endl;
        return ExitUsage;
    }
    if (options.Help || options.Version) {
        std::cout << (options.Help ? CliUsage() : CliVersion()) << std::flush;
        // The flush above forces the text out first, so that a failed write, to a full disk for
        // instance, already shows in the stream's state here.
        return std::cout ? ExitOk : ExitError;
    }
    try {
        return RunCommand(options);
    } catch (const std::exception& error) {
        Complain(error.what());
        return ExitError;
    }
}
