#pragma once

#include <string>
#include <vector>

#include "gpx/TransferFileKind.h"

// quillon-cli convert [--format gpx|overlay] IN OUT
struct TConvertOptions {
    std::string Input;
    std::string Output;
    TTransferFileKind OutputKind = TTransferFileKind::Overlay;  // Overlay or Gpx
};

// The value of --format: "gpx" or "overlay". Throws TUsageError.
TTransferFileKind FormatNamed(const std::string& name);

// The arguments after the command word. OUT's format comes from --format, else from its
// extension. Throws TUsageError.
TConvertOptions ParseConvertOptions(const std::vector<std::string>& args);
