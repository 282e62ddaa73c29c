// Process hooks of every test program.
//
// A death test's child ends by design (a fatal alert ends the program), and
// the leak checker's end-of-run scan of that child says nothing: the child
// ends in the middle of the program's life. The scan reads every byte of the
// program's global records, which makes it the dearest part of such a child.
// Children of the test program (forked, or the test program run again for a
// death test) therefore end with their exit status and their files flushed,
// without that scan. The test program itself keeps its leak check, and so do
// the programs the tests start (a fork followed by exec drops these hooks).
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform.h"

namespace {

void end_without_leak_scan(int status, void*)
{
    std::fflush(nullptr);
    _exit(status);
}

void in_forked_child() { on_exit(end_without_leak_scan, nullptr); }

// true in the test program run again for one death test
bool death_test_child()
{
    FILE* f = std::fopen("/proc/self/cmdline", "rb");
    if (!f) return false;
    static char buf[8192];
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    const char flag[] = "--gtest_internal_run_death_test";
    for (size_t i = 0; i + sizeof flag - 1 <= n; ++i)
        if (std::memcmp(buf + i, flag, sizeof flag - 1) == 0) return true;
    return false;
}

struct process_hooks {
    process_hooks()
    {
        plat_process_start();
        pthread_atfork(nullptr, nullptr, in_forked_child);
        if (death_test_child()) on_exit(end_without_leak_scan, nullptr);
    }
} g_process_hooks;

}  // namespace
