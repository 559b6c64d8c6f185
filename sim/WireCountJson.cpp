/*
 * Writes the line's byte counts and duration as one line of JSON over any earlier file; closing
 * before the check makes a failed flush an error too.
 */
#include "sim/WireCountJson.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "base/QuillonError.h"

void WriteWireCount(const TWireCount& count, const std::string& path) {
    const nlohmann::json out = {
        {"bytes_to_host", count.BytesToHost}, {"bytes_from_host", count.BytesFromHost}, {"seconds", count.Seconds}};
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << out.dump() << "\n";
    file.close();
    if (!file) throw TQuillonError("Cannot write the wire count " + path);
}
