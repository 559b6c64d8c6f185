#include "overlay/PagePrefault.h"

// Windows has no call that backs fresh memory at once: its pages fault in as they are written.
void PrefaultPages(void*, std::size_t) {}
