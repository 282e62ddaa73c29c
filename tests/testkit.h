// File helpers shared by the tests: whole files as text or bytes, lines,
// the last lines of the log, and names in the test's working folder.
#ifndef QUENMARK_TESTKIT_H
#define QUENMARK_TESTKIT_H

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace testkit {

// The whole file, byte for byte; "" when it cannot be read.
inline std::string get_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline std::vector<unsigned char> read_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
}

inline void write_file(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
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

}  // namespace testkit

#endif
