#pragma once

#include <string>
#include <string_view>

// Packet data of a Protocol_Array from comma-separated tags in order, such as
// "P000,L001,A010,A100,D108": a letter and a number 0..65535 each. Any tag letter is
// accepted, as receivers announce P and L entries too. Throws TQuillonError naming the bad tag.
std::string EncodeProtocolArray(std::string_view tags);
