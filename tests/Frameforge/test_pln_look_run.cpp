// Looking never changes a design: one start of the aircraft editor opens
// each aircraft of the data kit through File > Open, opens every screen of
// its menus in turn (each closed with Return, nothing clicked or typed on
// it) and saves the aircraft with File > Save. Each file then holds what it
// held, but for the fields that a screen's own rule derives from the
// others, each listed below with its rule.
#include "Frameforge/acf_diff.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "scriptkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace testkit;

namespace {

namespace fs = std::filesystem;

// A field a screen derives from others, and the rule that does.
struct derived_field {
    const char* name;
    const char* rule;
};

const derived_field k_derived[] = {
    {"AShiV", "the artificial-stability screen keeps the high speed at least 1 knot above the low speed"},
    {"tail_or_main_omegarat", "the engine screen limits the gear ratio to the range of the rotor kind (1 for a plane)"},
    {"rotor_mi_rat", "the engine screen limits the rotor mass ratio to 0.01 .. 9.9"},
    {"flap_dn", "the control-surface screen keeps each flap detent at least 1 degree below the next"},
    {"body_r", "the body screens keep a body's editing grid within 0.1 .. 999.9 ft: the weapon body screen takes the "
               "grid of the weapon under edit (part 32, which every aircraft file carries; none here) to 0.1"},
};

// The body points come back from the body screens' arithmetic (scaled to
// the drawing and back): at most a round-off of the float.
constexpr float k_body_roundoff = 1e-5f;

bool is_body_point(const std::string& name) { return name == "body_X" || name == "body_Y" || name == "body_Z"; }

// An entry of the file dialog: folders and aircraft files, the name of a
// dotted file never, in byte order (the dialog's own listing).
std::vector<std::string> dialog_listing(const fs::path& folder)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::string tail = name.size() >= 3 ? name.substr(name.size() - 3) : "";
        for (char& c : tail) c = char(std::toupper((unsigned char)c));
        if (e.is_directory() || tail == "ACF") out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Where to click the dialog's list to open entry i of n: the list centres
// on entry n / 2 when it opens, and a click d rows below its centre row
// (the list at 168 in the 350 x 457 dialog, centred in the design space)
// takes entry centre + d.
menu_point dialog_row(int i, int n)
{
    const int win_x = 337, win_y = 156;  // (1024 - 350) / 2, (768 - 457) / 2 rounded
    return {win_x + 100, win_y + 168 - 10 * (i - n / 2)};
}

}  // namespace

TEST(PlnLookRun, EveryScreenOpenedOnEveryKitAircraftAndSavedKeepsTheDesign)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    ASSERT_FALSE(acf_fields().empty()) << "the record's declaration does not add up to its size";
    menu_point file_title{}, open_item{}, save_item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 101, &file_title, &open_item)) << window_failure();
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 102, &file_title, &save_item));
    // every screen of the menus
    std::vector<std::pair<menu_point, menu_point>> screens;
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    for (int code = 200; code <= 723; ++code) {
        if (!in(code, 200, 237) && !in(code, 300, 306) && !in(code, 600, 603) && !in(code, 700, 723)) continue;
        menu_point t{}, i{};
        if (bar_menu_points(code, &t, &i)) screens.push_back({t, i});
    }
    ASSERT_GE(screens.size(), 60u) << "the menus list fewer screens than the editor has";

    const std::string root = own_program_folder("pln_look_run", "Frameforge", {"Aircraft"});
    const fs::path kit = fs::path(QUENMARK_PROGRAM_FOLDER) / "Aircraft", mine = fs::path(root) / "Aircraft";
    fs::copy(kit, mine, fs::copy_options::recursive);
    std::vector<fs::path> designs;  // below the aircraft folder
    for (const auto& e : fs::recursive_directory_iterator(mine))
        if (e.path().extension() == ".acf") designs.push_back(fs::relative(e.path(), mine));
    std::sort(designs.begin(), designs.end());
    ASSERT_GE(designs.size(), 9u);

    std::ostringstream script;
    int f = 10;
    auto click = [&script](int frame, menu_point p) { script << frame << " click " << p.x << " " << p.y << "\n"; };
    for (const fs::path& d : designs) {
        click(f, file_title);
        click(f + 2, open_item);
        f += 6;
        // down the folders to the file, a click a level
        fs::path at = mine;
        for (const fs::path& part : d) {
            const std::vector<std::string> list = dialog_listing(at);
            const auto it = std::find(list.begin(), list.end(), part.string());
            ASSERT_NE(it, list.end()) << part;
            click(f, dialog_row(int(it - list.begin()), int(list.size())));
            at /= part;
            f += 3;
        }
        f += 3;
        for (const auto& [title, item] : screens) {
            click(f, title);
            click(f + 2, item);
            script << f + 4 << " key RETURN\n";
            f += 5;
        }
        click(f, file_title);
        click(f + 2, save_item);
        f += 6;
    }
    script << f << " quit\n";
    script << f + 10 << " click 442 347\n";  // a save question, if one were asked: Don't Save

    const run_result r = run_editor_script(root, script.str(), 900);
    ASSERT_FALSE(r.killed) << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = get_file(root + "/Error.out");

    const std::vector<acf_field> fields = acf_fields();
    for (const fs::path& d : designs) {
        SCOPED_TRACE(d.string());
        const auto was = read_file((kit / d).string()), now = read_file((mine / d).string());
        ASSERT_EQ(now.size(), was.size()) << log;
        ASSERT_EQ(std::memcmp(was.data(), now.data(), 5), 0) << "the headers differ";
        EXPECT_NE(fs::last_write_time(mine / d), fs::last_write_time(kit / d)) << "not saved\n" << log;
        std::string unexplained;
        for (const acf_field& fl : fields) {
            const size_t at = 5 + fl.offset;
            if (std::memcmp(&was[at], &now[at], fl.bytes) == 0) continue;
            bool derived = false;
            for (const derived_field& k : k_derived) derived = derived || fl.name == k.name;
            if (derived) continue;
            // floats compare as numbers (a zero may come back as -0), body
            // points within their round-off
            bool same = fl.type == "float";
            const float tolerance = is_body_point(fl.name) ? k_body_roundoff : 0.0f;
            for (size_t e = 0; same && e < fl.bytes / 4; ++e) {
                float a, b;
                std::memcpy(&a, &was[at + 4 * e], 4);
                std::memcpy(&b, &now[at + 4 * e], 4);
                same = std::fabs(a - b) <= tolerance;
            }
            if (!same) unexplained += fl.name + " ";
        }
        EXPECT_TRUE(unexplained.empty()) << "changed by looking: " << unexplained << "\n" << field_differences(was, now);
    }
    if (!HasFailure()) fs::remove_all(root);
}
