/*
 * Packs a comma-separated tag list into three bytes per tag, the letter and then its 16-bit
 * number, keeping the order of the list.
 */
#include "sim/ProtocolArrayText.h"

#include <cctype>
#include <charconv>

#include "base/QuillonError.h"
#include "garmin/records/RecordBytes.h"

namespace {

void AppendTag(std::string& out, std::string_view tag) {
    const bool letter = !tag.empty() && std::isalpha(static_cast<unsigned char>(tag[0]));
    unsigned number = 0;
    const char* first = tag.data() + (tag.empty() ? 0 : 1);
    const char* last = tag.data() + tag.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // Comparing end with last refuses trailing characters as in "D10x", and first == last a bare
    // letter or an empty tag, so tag[0] below exists.
    if (!letter || first == last || error != std::errc() || end != last || number > 0xFFFF)
        throw TQuillonError("Bad protocol tag \"" + std::string(tag) +
                            "\": expected a letter and a number 0..65535, such as D108");
    AppendU8(out, static_cast<std::uint8_t>(tag[0]));
    AppendU16(out, static_cast<std::uint16_t>(number));
}

}  // namespace

std::string EncodeProtocolArray(std::string_view tags) {
    std::string data;
    while (!tags.empty()) {
        const std::size_t comma = tags.find(',');
        AppendTag(data, tags.substr(0, comma));
        if (comma == std::string_view::npos) break;
        tags.remove_prefix(comma + 1);
        // Without this check a final comma would just end the loop unnoticed.
        if (tags.empty()) throw TQuillonError("Bad protocol list: it ends with a comma");
    }
    // 85 tags of three bytes fill exactly 255.
    if (data.size() > 255) throw TQuillonError("Bad protocol list: more than 85 tags");
    return data;
}
