#include "overlay/PagePrefault.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace {

[[maybe_unused]] std::uintptr_t RoundDown(std::uintptr_t address, std::uintptr_t unit) { return address / unit * unit; }
[[maybe_unused]] std::uintptr_t RoundUp(std::uintptr_t address, std::uintptr_t unit) {
    return RoundDown(address + unit - 1, unit);
}

}  // namespace

// MADV_POPULATE_WRITE is Linux's, from 5.14 on; other systems let the pages fault in.
void PrefaultPages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = RoundUp(address, page);
    const std::uintptr_t end = RoundDown(address + size, page);
    if (end <= begin) return;
    // Large pages (2 MiB on the common systems) only where one fits whole, so that the memory
    // around, the heap's other blocks say, keeps its mapping undivided.
    constexpr std::uintptr_t LargePage = 2 * 1024 * 1024;
    const std::uintptr_t largeBegin = RoundUp(begin, LargePage);
    const std::uintptr_t largeEnd = RoundDown(end, LargePage);
    if (largeEnd > largeBegin) madvise(reinterpret_cast<void*>(largeBegin), largeEnd - largeBegin, MADV_HUGEPAGE);
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
}
