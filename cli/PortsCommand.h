#pragma once

#include <ostream>

// quillon-cli ports: the serial devices present, one a line under a heading: device,
// description, maker, USB ids; then the Garmin USB receivers as usb:N with bus and address, and
// what each says of itself (product, unit id) or why it cannot be opened; then the mounted units
// that are drives. Throws TQuillonError when the list cannot be
// written.
void ListPorts(std::ostream& out);
