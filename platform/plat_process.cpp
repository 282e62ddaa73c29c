// The process itself: memory advice for a test program's global records.
#include <sys/mman.h>

#include <cstdint>

#include "platform.h"

extern "C" char __bss_start, _end;

namespace {

// The global records (about 150 MB, zero at start and zero-filled again by
// the start-up) are asked for huge pages: the zero-fill, every later first
// touch and the leak checker's scan cost one fault per 2 MB instead of one
// per 4 KB, which speeds up the many short test programs. Only advice:
// where the system gives no huge pages nothing changes.
void advise_global_records()
{
    const uintptr_t huge = 2u << 20;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(&__bss_start) + huge - 1) & ~(huge - 1);
    const uintptr_t to = reinterpret_cast<uintptr_t>(&_end) & ~(huge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

// The advice is taken before any initialiser of the program runs: a 2 MB
// stretch that an initialiser has already touched (the address sanitizer's
// registration of each module's globals writes beside them) keeps small
// pages for good.
__attribute__((section(".preinit_array"), used)) void (*const g_advise_early)() = advise_global_records;

}  // namespace

// Linked into the test programs by their process hooks; the advice, given
// again, changes nothing. The programs' entry does not call it, so the
// advice is not linked into them.
void plat_process_start() { advise_global_records(); }
