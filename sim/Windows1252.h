#pragma once

#include <string>
#include <string_view>

// Receivers keep text in an 8-bit code page (the records hold Windows-1252); data set and
// record files are JSON, so UTF-8. A character the code page lacks, or a byte that is not
// UTF-8, becomes '?'.
std::string Utf8ToWindows1252(std::string_view utf8);
std::string Windows1252ToUtf8(std::string_view text);
