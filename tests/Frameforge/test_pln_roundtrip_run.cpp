// Every aircraft of the data kit opened and saved by the aircraft editor with
// no change comes back byte for byte, and passes the design check of the
// save: one start re-saves them all through File > Re-save Old Aircraft,
// which opens each file, derives what the editor derives, and saves it. The
// run is paced as a user's, with no input during the batch: its frames keep
// their picture on show and derive nothing, which the batch does not count
// on. A difference is told by the design record's field names and both
// values.
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace testkit;
namespace fs = std::filesystem;

namespace {

// One field of the design record as the record's declaration lists it.
struct acf_field {
    std::string name, type;
    std::vector<size_t> dims;
    size_t offset = 0, bytes = 0;
};

// The record's fields in order, read from its declaration; empty when the
// declaration does not add up to the record's size (then offsets are told).
std::vector<acf_field> acf_fields()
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

std::string value_at(const std::vector<unsigned char>& b, size_t at, const std::string& type)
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
std::string field_differences(const std::vector<unsigned char>& was, const std::vector<unsigned char>& now)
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

}  // namespace

TEST(PlnRoundTripRun, EveryDataKitAircraftSavedUnchangedIsTheSameFile)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    ASSERT_FALSE(acf_fields().empty()) << "the record's declaration does not add up to its size";
    menu_point title{}, item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 520, &title, &item))
        << "no Re-save Old Aircraft in the menus " << window_failure();

    const std::string root = own_program_folder("pln_roundtrip", "Frameforge", {"Old Aircraft"});
    const fs::path kit = fs::path(QUENMARK_PROGRAM_FOLDER) / "Aircraft";
    const fs::path old = fs::path(root) / "Old Aircraft";
    std::vector<fs::path> designs;  // below the aircraft folder
    for (const auto& e : fs::recursive_directory_iterator(kit))
        if (e.path().extension() == ".acf") designs.push_back(fs::relative(e.path(), kit));
    ASSERT_GE(designs.size(), 9u);
    // each design with the files beside it (paint, panel)
    for (const fs::path& d : designs) {
        const fs::path to = old / d.parent_path();
        if (fs::exists(to)) continue;
        fs::create_directories(to);
        fs::copy(kit / d.parent_path(), to, fs::copy_options::recursive);
    }
    for (const fs::path& d : designs)
        fs::last_write_time(old / d, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto before = fs::file_time_type::clock::now() - std::chrono::minutes(30);

    // File > Re-save Old Aircraft; each design takes 150 frames of the batch,
    // paced to the display (no fixed step): from a second and a half after
    // the click on, the frames keep their picture on show
    std::ostringstream script;
    script << "10 click " << title.x << " " << title.y << "\n";
    script << "12 click " << item.x << " " << item.y << "\n";
    script << 40 + 160 * designs.size() << " quit\n";
    std::ofstream(root + "/script.txt") << script.str();
    const run_result r = run(root + "/Frameforge", root,
                             {{"QUENMARK_PREFS", root + "/prefs"},
                              {"QUENMARK_SCRIPT", root + "/script.txt"},
                              {"QUENMARK_FIXED_STEP", ""},
                              {"QUENMARK_AUTO_OK", "1"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}},
                             600);
    ASSERT_FALSE(r.killed) << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    // the design check before each save found nothing to report
    const std::string log = get_file(root + "/Error.out");
    EXPECT_EQ(log.find("you must fix this before you can fly"), std::string::npos) << log;
    for (const fs::path& d : designs) {
        SCOPED_TRACE(d.string());
        EXPECT_GT(fs::last_write_time(old / d), before) << "not saved\n" << get_file(root + "/Error.out");
        const auto was = read_file((kit / d).string()), now = read_file((old / d).string());
        EXPECT_TRUE(was == now) << field_differences(was, now);
    }
    if (!HasFailure()) fs::remove_all(root);
}
