#pragma once

#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/ProgressDisplay.h"

// The two workflows. Failures before the first transfer (the file, the port) are thrown as
// TQuillonError; everything later ends up in the result.
TRunResult RunDownload(const TCliOptions& options, TProgressDisplay& display);
TRunResult RunUpload(const TCliOptions& options, TProgressDisplay& display);
