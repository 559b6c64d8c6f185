#pragma once

#include <optional>
#include <string>

// What a file to upload or convert holds, told from its content.
enum class TTransferFileKind { Overlay, Gpx, Other };

// GPX when the first element is <gpx>; an overlay file when it has an [Overlay] section.
// Reads no further than it needs. Throws TFileError when the file cannot be read.
TTransferFileKind DetectTransferFileKind(const std::string& fileName);

// Whether the file's first element is <gpx>. Throws TQuillonError naming the file when it
// cannot be opened.
bool StartsWithGpxElement(const std::string& fileName);

// The kind that a file name promises: ".gpx" or ".ovl", in any case; nothing for other names.
std::optional<TTransferFileKind> TransferFileKindByExtension(const std::string& fileName);
