// What the fuzzing harnesses share: the input written to a file of the
// working folder, and the program's records set up once.
#ifndef QUENMARK_FUZZKIT_H
#define QUENMARK_FUZZKIT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KQ_FILE.h"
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

// A property the harness knows of the reader did not hold: the input is a
// fault like a sanitizer's finding (the run stops, libFuzzer keeps the input,
// the replay fails).
inline void check(bool holds, const char* what)
{
    if (holds) return;
    // on both streams: a fuzzing run closes the harness's standard error
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::fflush(stderr);
    std::printf("fuzz check failed: %s\n", what);
    std::fflush(stdout);
    std::abort();
}

// Where "Error.out" ends now, for logged_since.
inline std::streamoff log_mark()
{
    if (!xer.is_open()) return -1;
    xer.flush();
    return std::streamoff(xer.tellp());
}

// 1 when a line was written to "Error.out" after the mark.
inline bool logged_since(std::streamoff mark)
{
    if (!xer.is_open()) return false;
    xer.flush();
    return std::streamoff(xer.tellp()) > mark;
}

// The bytes of the file at path (none when it cannot be read).
inline std::vector<unsigned char> bytes_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The input as changes to a base file (a file too large for the fuzzer to
// grow from nothing, such as a design or a situation): records of a 3-byte
// offset (little-endian, taken modulo the base's size), a length byte n and
// n bytes laid over the base from that offset (cut at the base's end); a
// length of 0 cuts the file at the offset instead. No record: the base as
// it is.
inline std::vector<unsigned char> patched(const std::vector<unsigned char>& base, const uint8_t* data, size_t size)
{
    std::vector<unsigned char> out = base;
    size_t at = 0;
    while (at + 4 <= size && !out.empty()) {
        const size_t off = (size_t(data[at]) | size_t(data[at + 1]) << 8 | size_t(data[at + 2]) << 16) % out.size();
        const size_t n = data[at + 3];
        at += 4;
        if (n == 0) {
            out.resize(off);
            continue;
        }
        for (size_t k = 0; k < n && at < size; ++k, ++at)
            if (off + k < out.size()) out[off + k] = data[at];
    }
    return out;
}

// The bytes as file `path`; false when they cannot be written.
inline bool write(const std::string& path, const std::vector<unsigned char>& bytes)
{
    return write(path, bytes.data(), bytes.size());
}

// A preference file of type prf that was just read whole (handle_prefs
// answered 1) is written back, read again and written again: each step
// succeeds, and the two files written are the same bytes (the writer's form
// is canonical, and what the reader mends stays mended).
// writer: the program's writer of that type (by default handle_prefs's).
inline int32_t write_prefs(int32_t prf, char* path) { return handle_prefs(prf, FILE_OPR_WRITE, path); }
// same_bytes false: each step is checked, the bytes are not compared (a
// file whose text a line-end letter of its own cut otherwise).
inline void check_prefs_round_trip(int32_t prf, int32_t (*writer)(int32_t, char*) = write_prefs, bool same_bytes = true)
{
    char first[] = "fuzz_prefs_1.prf", second[] = "fuzz_prefs_2.prf";
    check(writer(prf, first) == 1, "a preference file that was read could not be written");
    char again[] = "fuzz_prefs_1.prf";
    check(handle_prefs(prf, FILE_OPR_READ, again) == 1, "a preference file the program wrote could not be read back");
    check(writer(prf, second) == 1, "a preference file read back could not be written again");
    if (same_bytes)
        check(bytes_of("fuzz_prefs_1.prf") == bytes_of("fuzz_prefs_2.prf"),
              "a preference file written, read back and written again changed its bytes");
}

// The working folder with a closing separator.
inline std::string here()
{
    return std::filesystem::current_path().string() + "/";
}

}  // namespace fuzzkit

#endif
