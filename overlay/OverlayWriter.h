#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "garmin/records/GarminRecords.h"

// The overlay file of one download: the symbol blocks of what the receiver hands out, then the
// closing section. Every write is checked: a failure (a full disk) throws TQuillonError naming
// the file and releases it, so no later block is reported as written.
class TOverlayWriter {
public:
    TOverlayWriter() = default;
    ~TOverlayWriter();
    TOverlayWriter(const TOverlayWriter&) = delete;
    TOverlayWriter& operator=(const TOverlayWriter&) = delete;

    // Replaces an existing file's content or creates the file; the count starts at 0.
    // Throws TFileError (Open or Create) with the system's reason.
    void Open(const std::string& fileName);
    bool IsOpen() const { return File != nullptr; }
    std::int32_t SymbolCount() const { return Blocks; }

    // One symbol block each, numbered on from the last; without an open file they do nothing.
    void WriteWaypoint(const TGarminWaypoint& waypoint);
    void WriteRoute(const TGarminRoute& route);
    void WriteTrack(const TGarminTrack& track);
    // The closing section with the number of blocks written.
    void WriteClosing();
    // Releases the file; throws when its last bytes could not be stored.
    void Close();

private:
    void WriteText(std::string_view text);
    [[noreturn]] void Fail(int error);

    std::FILE* File = nullptr;
    std::string FileName;
    std::int32_t Blocks = 0;  // written since Open
};
