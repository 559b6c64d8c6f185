#pragma once

#include <ostream>

// quillon-cli ports: the serial devices present, one a line under a heading: device,
// description, maker, USB ids; then the mounted units that are drives. Throws TQuillonError when the list cannot be
// written.
void ListPorts(std::ostream& out);
