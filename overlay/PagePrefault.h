#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

// Fresh memory about to be written is backed in one system call, by large pages where the
// system gives them, instead of one page fault per 4 KiB page: a fault costs far more on a
// virtual machine than the writing does. Hints only: where the system has no such calls, or
// refuses, the pages fault in as they are written.
void PrefaultPages(void* data, std::size_t size);

// Makes room for at least one more item, doubling a full vector into prefaulted storage.
template <class T>
void MakeRoomPrefaulted(std::vector<T>& items) {
    if (items.size() < items.capacity()) return;
    std::vector<T> larger;
    larger.reserve(std::max<std::size_t>(64, items.capacity() * 2));
    PrefaultPages(larger.data(), larger.capacity() * sizeof(T));
    std::move(items.begin(), items.end(), std::back_inserter(larger));
    items.swap(larger);
}
