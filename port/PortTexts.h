#pragma once

#include "base/TranslatedText.h"

// What the port layer tells the user, in English; shown through HostText, so in the host's
// language. %1 is the port ("COM1 (/dev/ttyS0)" or the device).
namespace PortTexts {

inline constexpr const char* NoPortChosen = QT_TRANSLATE_NOOP("Quillon", "No serial port chosen");
inline constexpr const char* CannotOpen = QT_TRANSLATE_NOOP("Quillon", "Cannot open %1: %2");
inline constexpr const char* InUse = QT_TRANSLATE_NOOP("Quillon", "in use by another program");
inline constexpr const char* NoPermission = QT_TRANSLATE_NOOP(
    "Quillon", "no permission; join the group dialout (sudo usermod -aG dialout $USER) and log in again");
inline constexpr const char* NotPresent = QT_TRANSLATE_NOOP("Quillon", "not present");
inline constexpr const char* CannotSetBaud = QT_TRANSLATE_NOOP("Quillon", "Cannot set %2 baud on %1: %3");
inline constexpr const char* Lost = QT_TRANSLATE_NOOP("Quillon", "Lost %1: %2");
inline constexpr const char* NotOpen = QT_TRANSLATE_NOOP("Quillon", "%1 is not open");
inline constexpr const char* CannotWrite = QT_TRANSLATE_NOOP("Quillon", "Cannot write to %1: %2");

}  // namespace PortTexts
