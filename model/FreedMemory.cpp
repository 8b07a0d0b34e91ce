#include "model/FreedMemory.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

// jemalloc's control entry, when the executable is linked with it
// (cmake/PelixAllocator.cmake); null otherwise.
extern "C" int mallctl(const char* pszName, void* pOld, size_t* pnOld, void* pNew, size_t nNew)
    __attribute__((weak));

void GiveBackPages(const void* pFrom, const void* pEnd) {
    static const auto s_nPage = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t nStart = (reinterpret_cast<uintptr_t>(pFrom) + s_nPage - 1) & ~(s_nPage - 1);
    const uintptr_t nStop = reinterpret_cast<uintptr_t>(pEnd) & ~(s_nPage - 1);
    if (nStart < nStop)
        ::madvise(reinterpret_cast<void*>(nStart), nStop - nStart, MADV_DONTNEED);
}

void ReturnFreedPages() {
    // 4096 is MALLCTL_ARENAS_ALL: every arena at once.
    if (mallctl != nullptr)
        mallctl("arena.4096.purge", nullptr, nullptr, nullptr, 0);
}
