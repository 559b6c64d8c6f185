#pragma once

#include <string>

// What a file to upload or convert holds, told from its content.
enum class TTransferFileKind { Overlay, Gpx, Other };

// GPX when the first element is <gpx>; an overlay file when it has an [Overlay] section.
// Reads no further than it needs. Throws TQuillonError naming the file when it cannot be read.
TTransferFileKind DetectTransferFileKind(const std::string& fileName);
