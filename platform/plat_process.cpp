// The process itself: memory advice for the program's global records.
#include <sys/mman.h>

#include <cstdint>

#include "platform.h"

extern "C" char __bss_start, _end;

// The global records (about 150 MB, zero at start and zero-filled again by
// the start-up) are asked for huge pages: the zero-fill and every later first
// touch cost one fault per 2 MB instead of one per 4 KB. Only advice: where
// the system gives no huge pages nothing changes.
void plat_process_start()
{
    const uintptr_t huge = 2u << 20;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(&__bss_start) + huge - 1) & ~(huge - 1);
    const uintptr_t to = reinterpret_cast<uintptr_t>(&_end) & ~(huge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}
