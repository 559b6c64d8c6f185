/*
 * Holds the USB messages as English source strings. QT_TRANSLATE_NOOP marks them for extraction
 * under the context "Quillon" and otherwise leaves plain literals, so translation happens where a
 * text is shown. What %1 stands for differs from one text to another.
 */
#pragma once

#include "base/TranslatedText.h"

// What the USB port layer tells the user, in English; shown through HostText, so in the host's
// language. %1 is the port ("usb:0 (bus 1, address 2)").
namespace UsbTexts {

// Here %1 follows the colon as the reason USB cannot be used; it is not the port.
inline constexpr const char* NoUsb = QT_TRANSLATE_NOOP("Quillon", "Cannot use USB: %1");
inline constexpr const char* NoReceiver = QT_TRANSLATE_NOOP("Quillon", "no Garmin USB receiver is connected");
// %1 is how many receivers are connected. Numbering starts at 0, so with two connected usb:1 is
// the last and usb:2 gets this text.
inline constexpr const char* NoSuchReceiver =
    QT_TRANSLATE_NOOP("Quillon", "there is no such Garmin USB receiver (%1 connected; usb: or usb:0 is the first)");
inline constexpr const char* NoPermission =
    QT_TRANSLATE_NOOP("Quillon",
                      "no permission; install Quillon's udev rule 70-quillon-garmin.rules into /etc/udev/rules.d "
                      "(cmake --install puts it into lib/udev/rules.d), run sudo udevadm control --reload-rules, "
                      "then plug the receiver in again");
// %1 the driver, %2 the serial device it made.
inline constexpr const char* KernelDriver =
    QT_TRANSLATE_NOOP("Quillon",
                      "the kernel's %1 driver holds it and offers it as the serial port %2, where Quillon works "
                      "too; to use it on USB instead, unload the driver (sudo modprobe -r %1) and keep it away "
                      "(echo 'blacklist %1' | sudo tee /etc/modprobe.d/quillon-garmin.conf)");
// For a driver with no serial port to offer. %1, the driver, stands three times; one QString::arg
// call fills them all.
inline constexpr const char* KernelDriverNoTty =
    QT_TRANSLATE_NOOP("Quillon",
                      "the kernel's %1 driver holds it; to use it on USB, unload the driver (sudo modprobe -r %1) "
                      "and keep it away (echo 'blacklist %1' | sudo tee /etc/modprobe.d/quillon-garmin.conf)");
inline constexpr const char* NoEndpoints =
    QT_TRANSLATE_NOOP("Quillon", "not a Garmin receiver: its interrupt and bulk endpoints are missing");
inline constexpr const char* Unplugged = QT_TRANSLATE_NOOP("Quillon", "the receiver was unplugged");
inline constexpr const char* BaudIgnored =
    QT_TRANSLATE_NOOP("Quillon", "--baud is ignored on USB: a USB receiver has no line rate");

}  // namespace UsbTexts
