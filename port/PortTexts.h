#pragma once

// What the port layer tells the user, in English; shown through HostText, so in the host's
// language. %1 is the port ("COM1 (/dev/ttyS0)" or the device).
namespace PortTexts {

inline constexpr const char* NoPortChosen = "No serial port chosen";
inline constexpr const char* CannotOpen = "Cannot open %1: %2";
inline constexpr const char* InUse = "in use by another program";
inline constexpr const char* NoPermission =
    "no permission; join the group dialout (sudo usermod -aG dialout $USER) and log in again";
inline constexpr const char* NotPresent = "not present";
inline constexpr const char* CannotSetBaud = "Cannot set %2 baud on %1: %3";
inline constexpr const char* Lost = "Lost %1: %2";
inline constexpr const char* NotOpen = "%1 is not open";
inline constexpr const char* CannotWrite = "Cannot write to %1: %2";

inline constexpr const char* All[] = {NoPortChosen,  CannotOpen, InUse,   NoPermission, NotPresent,
                                      CannotSetBaud, Lost,       NotOpen, CannotWrite};

}  // namespace PortTexts
