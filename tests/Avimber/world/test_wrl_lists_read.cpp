// The lists the world editor writes are the lists the simulator reads: the
// editor, run from a program folder of the test's own with a copy of the
// data kit's lists, saves both lists from its File menu; the simulator's
// loader then reads the saved lists into the same tables as the data kit's
// (airports and navaids in the editor's sorted order, compared by content).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "INITNAV.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "testkit.h"
#include "wrl_run_folder.h"

using namespace testkit;
namespace fs = std::filesystem;

namespace {

// Every airport with its runways, tower and ramp, and every navaid, as text
// of the values the loader stored, sorted.
std::vector<std::string> loaded_tables()
{
    std::vector<std::string> out;
    for (int a = 0; a <= apt_wrl_max; ++a) {
        std::ostringstream s;
        s.precision(9);
        s << "apt " << apt_id[a] << '|' << apt_name[a] << '|' << apt_h[a] << ' ' << apt_twr[a] << ' ' << apt_bld[a]
          << " twr " << apt_twr_lat[a] << ' ' << apt_twr_lon[a] << ' ' << apt_twr_dy[a] << " sta " << apt_sta_lat[a]
          << ' ' << apt_sta_lon[a] << ' ' << apt_sta_psi[a];
        for (int r = apt_lo_ind[a]; r <= apt_hi_ind[a]; ++r)
            s << " rwy " << rwy_numstr[r] << ' ' << rwy_lat[r] << ' ' << rwy_lon[r] << ' ' << rwy_hdng[r] << ' '
              << rwy_len[r] << ' ' << rwy_disp[r] << ' ' << rwy_blast[r] << ' ' << rwy_width[r] << ' ' << rwy_code[r];
        out.push_back(s.str());
    }
    for (int n = 0; n <= nav_wrl_max; ++n) {
        std::ostringstream s;
        s.precision(9);
        s << "nav " << nav_type[n] << ' ' << nav_lat[n] << ' ' << nav_lon[n] << ' ' << nav_h[n] << ' ' << nav_frq[n]
          << ' ' << nav_hdng[n] << ' ' << nav_id[n] << '|' << nav_name[n];
        out.push_back(s.str());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> read_lists(const std::string& folder, const std::string& custom)
{
    std::snprintf(ear_path, sizeof ear_path, "%s", folder.c_str());
    std::snprintf(cus_path, sizeof cus_path, "%s", custom.c_str());
    mnw.planet = 0;
    read_aptnavfix_dat();
    return loaded_tables();
}

}  // namespace

TEST(WrlListsRead, TheEditorsSavedListsLoadAsTheDataKitsDo)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    init_con_constants();
    MACIBM_open_streams();

    // the program folder: the editor, its resources (the lists copied), an
    // English language file
    const std::string build = QUENMARK_PROGRAM_FOLDER;
    const wrl_folder wf = make_wrl_folder("wrl_lists", true, false);
    const fs::path custom = wf.dir / "custom";
    fs::create_directories(custom);
    const fs::path lists = wf.prog / "Resources" / "Earth nav data";

    // File > Save Airport List, File > Save Navaid List, quit
    const std::string script = "3 click 25 759\n5 click 80 715\n8 click 25 759\n10 click 80 703\n13 quit\n";
    const run_result r = run_wrl(wf, script);
    ASSERT_FALSE(r.killed);
    ASSERT_EQ(r.status, 0) << r.err;

    // both lists were written by the editor: an empty line before each airport
    const std::vector<std::string> apt = read_lines((lists / "apt.dat").string());
    ASSERT_GE(apt.size(), 4u);
    EXPECT_EQ(apt[0], "I");
    EXPECT_EQ(apt[2], "");
    EXPECT_NE(get_file((lists / "nav.dat").string()), get_file(build + "Resources/Earth nav data/nav.dat"))
        << "the navaids are written sorted by type";

    const std::vector<std::string> original = read_lists(build + "Resources/Earth nav data/", custom.string() + "/");
    const std::vector<std::string> saved = read_lists(lists.string() + "/", custom.string() + "/");
    ASSERT_GT(original.size(), 5u);
    EXPECT_EQ(saved, original);
}
