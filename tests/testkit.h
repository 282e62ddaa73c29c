// File helpers shared by the tests: whole files as text or bytes, lines,
// the last lines of the log, and names in the test's working folder.
#ifndef QUENMARK_TESTKIT_H
#define QUENMARK_TESTKIT_H

#include <poll.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform.h"

namespace testkit {

// The whole file, byte for byte; "" when it cannot be read.
inline std::string get_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The whole file in one read (byte by byte through a stream iterator it cost
// whole CPU-seconds per picture in the sanitized test build); empty when it
// cannot be read.
inline std::vector<unsigned char> read_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) return {};
    const std::streamoff size = f.tellg();
    if (size <= 0) return {};
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    f.seekg(0);
    if (!f.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
    return bytes;
}

inline void write_file(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

// A 24-bit bitmap of w x h at path whose pixel (x, y) from the bottom left
// is (x mod 256, y mod 256, 77) in red, green and blue; false when it could
// not be written.
inline bool write_pattern_bmp(const std::string& path, int w, int h)
{
    std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
            p[0] = (unsigned char)(x & 255);
            p[1] = (unsigned char)(y & 255);
            p[2] = 77;
        }
    return plat_write_bmp24(path.c_str(), w, h, rgb.data()) == 1;
}

// The file's lines without their line ends ('\n'; a '\r' before it stays).
inline std::vector<std::string> read_lines(const std::string& path)
{
    std::vector<std::string> out;
    std::ifstream f(path);
    std::string l;
    while (std::getline(f, l)) out.push_back(l);
    return out;
}

// How many times `what` stands in the text, none overlapping.
inline size_t occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The last n lines of the log (or of another file).
inline std::vector<std::string> log_tail(size_t n, const std::string& path = "Error.out")
{
    std::vector<std::string> all = read_lines(path);
    if (all.size() < n) return all;
    return std::vector<std::string>(all.end() - (std::ptrdiff_t)n, all.end());
}

// The file from byte `from` on (a report written since then); "" when it
// cannot be read.
inline std::string file_from(const std::string& path, std::streamoff from)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(from);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The bound of a wait for an event that comes at once on an idle machine (a
// datagram on 127.0.0.1, a file another thread writes), s: generous, so a
// loaded machine only delays it; reached only when the event never comes.
inline constexpr double k_event_cap = 120.0;

// Waits until ready() is true, looking after each pause of a millisecond,
// at most cap seconds' worth of pauses (more on a loaded machine, whose
// pauses run longer); answers ready() at the end.
template <class F>
bool wait_until(F ready, double cap = k_event_cap)
{
    for (long looks = long(cap * 1000); !ready(); --looks) {
        if (looks <= 0) return ready();
        poll(nullptr, 0, 1);
    }
    return true;
}

// true when there is a display to open windows on (DISPLAY set, not empty).
// A test that needs a window skips only when there is none; with a display,
// a window, GL context or atlas that cannot be had fails the test.
inline bool have_display()
{
    const char* d = std::getenv("DISPLAY");
    return d && d[0];
}

// Why the kits' last window opener failed: the window, its GL context or
// the interface atlas, with SDL's error where there is one ("" while none
// failed).
inline std::string& window_failure()
{
    static std::string why;
    return why;
}

// n of the report's bullet (U+2022) as "Avimber.out" holds them, in UTF-8.
inline std::string bullets(size_t n)
{
    std::string s;
    for (size_t k = 0; k < n; ++k) s += "\xE2\x80\xA2";
    return s;
}

// A name in the test's working folder, as a full path.
inline std::string here(const std::string& name)
{
    return (std::filesystem::current_path() / name).string();
}

#ifdef QUENMARK_PROGRAM_FOLDER
// Every aircraft file the program folder's "Aircraft" holds (the data kit's
// stock designs), at any depth, full paths in name order.
inline std::vector<std::string> stock_designs()
{
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(std::string(QUENMARK_PROGRAM_FOLDER) + "Aircraft", ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".acf") out.push_back(it->path().string());
    std::sort(out.begin(), out.end());
    return out;
}
#endif

}  // namespace testkit

// For a test (its body or its fixture's SetUp) that needs a window: skips
// the test when there is no display at all; with a display, fails it with
// the reason when `open` (a call of an opener, true once the window is had)
// is false.
#define NEED_WINDOW(open)                                                                              \
    do {                                                                                               \
        if (!::testkit::have_display()) GTEST_SKIP() << "no display (DISPLAY is not set)";             \
        if (!(open)) FAIL() << #open " failed with a display there: " << ::testkit::window_failure(); \
    } while (0)

#endif
