// What the fuzzing harnesses share: the input written to a file of the
// working folder, and the program's records set up once.
#ifndef QUENMARK_FUZZKIT_H
#define QUENMARK_FUZZKIT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "KQ_BIG_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"

namespace fuzzkit {

// The input as file `path` (folders made); false when it cannot be written.
inline bool write(const std::string& path, const uint8_t* data, size_t size)
{
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return true;
}

// The shell's records and the log, once per process.
inline void start()
{
    static bool done = false;
    if (done) return;
    done = true;
    init_shell_records();
    init_con_constants();
    if (!xer.is_open()) MACIBM_open_streams();
}

// "Error.out" begun afresh once it passes 1 MB: a long run refuses
// millions of inputs, each with its line. Call once per input.
inline void trim_log()
{
    static unsigned calls = 0;
    if (++calls % 1024 != 0 || !xer.is_open() || xer.tellp() < std::streamoff(1) << 20) return;
    xer.close();
    xer.open("Error.out", std::ios::out | std::ios::trunc);
}

// The working folder with a closing separator.
inline std::string here()
{
    return std::filesystem::current_path().string() + "/";
}

}  // namespace fuzzkit

#endif
