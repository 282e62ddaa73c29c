// The design record's fields as its declaration lists them, and the
// differences between two aircraft files told by field name and values.
#ifndef QUENMARK_TESTS_ACF_DIFF_H
#define QUENMARK_TESTS_ACF_DIFF_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "KQ_TYPES_acft.h"

namespace testkit {

// One field of the design record as the record's declaration lists it.
struct acf_field {
    std::string name, type;
    std::vector<size_t> dims;
    size_t offset = 0, bytes = 0;
};

// The record's fields in order, read from its declaration; empty when the
// declaration does not add up to the record's size (then offsets are told).
inline std::vector<acf_field> acf_fields()
{
    std::ifstream in(std::string(QUENMARK_TEST_SOURCE) + "../KQutils/records/KQ_TYPES_acft.h");
    std::vector<acf_field> out;
    const std::regex decl(R"(^\s*(float|int32_t|char)\s+(\w+)((\[\d+\])*)\s*;)");
    const std::regex dim(R"(\[(\d+)\])");
    bool inside = false;
    size_t at = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("struct acft_struct", 0) == 0) inside = true;
        if (!inside) continue;
        if (line.rfind("};", 0) == 0) break;
        std::smatch m;
        if (!std::regex_search(line, m, decl)) continue;
        acf_field f;
        f.type = m[1];
        f.name = m[2];
        f.offset = at;
        f.bytes = f.type == "char" ? 1 : 4;
        const std::string dims = m[3];
        for (std::sregex_iterator d(dims.begin(), dims.end(), dim), e; d != e; ++d) {
            f.dims.push_back(std::stoul((*d)[1]));
            f.bytes *= f.dims.back();
        }
        at += f.bytes;
        out.push_back(f);
    }
    if (at != sizeof(acft_struct)) out.clear();
    return out;
}

inline std::string value_at(const std::vector<unsigned char>& b, size_t at, const std::string& type)
{
    if (at + 4 > b.size()) return "?";
    std::ostringstream s;
    if (type == "float") {
        float v;
        std::memcpy(&v, &b[at], 4);
        s.precision(9);
        s << v;
    } else {
        int32_t v;
        std::memcpy(&v, &b[at], 4);
        s << v;
    }
    return s.str();
}

// The fields where two aircraft files differ, one a line: the field, how
// many of its values differ, and the first few with their indices and both
// values ("name: 3 of 10 differ: [0] 1 -> 2, ...").
inline std::string field_differences(const std::vector<unsigned char>& was, const std::vector<unsigned char>& now)
{
    constexpr size_t header = 5, examples = 3;
    std::ostringstream out;
    if (was.size() != now.size()) out << "sizes " << was.size() << " -> " << now.size() << "\n";
    const size_t n = std::min(was.size(), now.size());
    if (n < header || std::memcmp(was.data(), now.data(), header) != 0) out << "the headers differ\n";
    static const std::vector<acf_field> fields = acf_fields();
    if (fields.empty()) {
        for (size_t k = header; k + 4 <= n; k += 4)
            if (std::memcmp(&was[k], &now[k], 4) != 0)
                out << "record offset " << k - header << ": " << value_at(was, k, "float") << " -> "
                    << value_at(now, k, "float") << "\n";
        return out.str();
    }
    size_t differing = 0;
    for (const acf_field& f : fields) {
        const size_t at = header + f.offset;
        if (at + f.bytes > n || std::memcmp(&was[at], &now[at], f.bytes) == 0) continue;
        ++differing;
        out << f.name;
        if (f.type == "char") {
            out << ": the text differs\n";
            continue;
        }
        std::ostringstream shown;
        size_t count = 0;
        for (size_t e = 0; e < f.bytes / 4; ++e) {
            const size_t k = at + 4 * e;
            if (std::memcmp(&was[k], &now[k], 4) == 0) continue;
            if (count++ >= examples) continue;
            std::vector<size_t> idx(f.dims.size());
            size_t rest = e;
            for (size_t d = f.dims.size(); d-- > 0;) {
                idx[d] = rest % f.dims[d];
                rest /= f.dims[d];
            }
            shown << (count > 1 ? ", " : " ");
            for (size_t i : idx) shown << "[" << i << "]";
            shown << " " << value_at(was, k, f.type) << " -> " << value_at(now, k, f.type);
        }
        out << ": " << count << " of " << f.bytes / 4 << " differ:" << shown.str() << (count > examples ? ", ..." : "")
            << "\n";
    }
    out << differing << " fields differ\n";
    return out.str();
}

}  // namespace testkit

#endif
