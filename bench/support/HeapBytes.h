// The bytes a benchmark's process has allocated and not freed, as its
// allocator counts them: jemalloc's statistics when the program's allocator
// is linked in (cmake/PelixAllocator.cmake), the C library's otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef PELIX_JEMALLOC
#include <jemalloc/jemalloc.h>
#else
#include <malloc.h>
#endif

inline size_t HeapBytesInUse() {
#ifdef PELIX_JEMALLOC
    // The statistics are a snapshot taken when the epoch advances.
    uint64_t nEpoch = 1;
    size_t nSize = sizeof(nEpoch);
    mallctl("epoch", &nEpoch, &nSize, &nEpoch, nSize);
    size_t nAllocated = 0;
    nSize = sizeof(nAllocated);
    if (mallctl("stats.allocated", &nAllocated, &nSize, nullptr, 0) != 0)
        return 0;
    return nAllocated;
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}
