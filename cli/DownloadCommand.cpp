#include "cli/Commands.h"

// The port is opened before the file, so that a wrong port leaves an existing file untouched.
TRunResult RunDownload(const TCliOptions& options, TProgressDisplay& display) {
    TCliSession session(options, display);
    return session.Download(options.File);
}
