#pragma once

#include <string>
#include <string_view>

// Upper case in Windows-1252, letters with diacritics included, whatever the C locale.
std::string AnsiUpperCase(std::string_view text);
