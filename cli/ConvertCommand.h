#pragma once

#include "cli/CliOptions.h"

// IN, an overlay file or GPX (told from its content), written into OUT in OUT's format:
// point symbols and waypoints, polylines and routes; GPX tracks become polylines. OUT is
// replaced only when all of IN was read and written. Failures throw TQuillonError.
void RunConvert(const TConvertOptions& options);
