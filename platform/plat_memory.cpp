// Memory: the heap kept between frames, and zero-fills that leave alone the
// pages of the program's zero-initialised records it has never touched.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "platform.h"

// The ends of the executable's initialised data and of its zero-initialised
// data (the linker's symbols).
extern "C" char _edata[];
extern "C" char _end[];

void plat_keep_heap()
{
    // The software OpenGL driver builds every frame's commands in heap blocks
    // that it frees when the frame is drawn: with the default settings the
    // top of the heap was handed back to the system after each frame and
    // taken again (each page faulting in anew) in the next, and large
    // temporary buffers came from fresh mappings every time.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}

namespace {

constexpr uint64_t k_present = uint64_t(1) << 63;
constexpr uint64_t k_swapped = uint64_t(1) << 62;

// Zeroes the whole pages [first, first + count * page) that the process has
// touched; false when the page map cannot be read (nothing was written).
bool zero_touched_pages(uintptr_t first, size_t count, size_t page)
{
    const int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    uint64_t entry[512];
    size_t done = 0;
    bool ok = true;
    while (done < count) {
        const size_t n = (count - done) < 512 ? (count - done) : 512;
        const off_t at = off_t((first / page + done) * sizeof(uint64_t));
        const ssize_t got = pread(fd, entry, n * sizeof(uint64_t), at);
        if (got != ssize_t(n * sizeof(uint64_t))) {
            ok = false;
            break;
        }
        // runs of touched pages are cleared in one go
        size_t k = 0;
        while (k < n) {
            if (!(entry[k] & (k_present | k_swapped))) {
                ++k;
                continue;
            }
            size_t e = k + 1;
            while (e < n && (entry[e] & (k_present | k_swapped))) ++e;
            std::memset(reinterpret_cast<void*>(first + (done + k) * page), 0, (e - k) * page);
            k = e;
        }
        done += n;
    }
    close(fd);
    if (!ok) std::memset(reinterpret_cast<void*>(first + done * page), 0, (count - done) * page);
    return true;
}

}  // namespace

void plat_zero_fill(void* p, size_t n)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const uintptr_t a = reinterpret_cast<uintptr_t>(p), b = a + n;
    // only the whole pages of the zero-initialised data past the last page
    // of initialised data: the system maps them anonymously, and a page
    // never touched reads as zeros (elsewhere an untouched page may still
    // hold what the executable file gives it)
    const uintptr_t lo = (reinterpret_cast<uintptr_t>(_edata) + page - 1) / page * page;
    const uintptr_t hi = reinterpret_cast<uintptr_t>(_end) / page * page;
    const uintptr_t first = (a + page - 1) / page * page, last = b / page * page;
    if (n < 16 * page || first < lo || last > hi || last <= first) {
        std::memset(p, 0, n);
        return;
    }
    if (!zero_touched_pages(first, (last - first) / page, page)) {
        std::memset(p, 0, n);
        return;
    }
    std::memset(p, 0, first - a);
    std::memset(reinterpret_cast<void*>(last), 0, b - last);
}
