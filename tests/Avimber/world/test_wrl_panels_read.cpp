// The world editor's object, airport and navaid panels reach the simulator:
// the editor, run from a program folder of the test's own with copies of the
// planet's lists and of the sample custom scenery, adds a building block on
// the sample square and saves the square, picks KSBD in the airport list,
// adds a runway, makes it 12000 ft long and saves the airport list, then
// adds a beacon, types its position, frequency and identifier and saves
// the navaid list. The simulator's readers find the block, the runway and the beacon.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "INITNAV.h"
#include "INITNAV_scenery.h"
#include "KQ_FILE.h"
#include "KQ_GEO.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "scenery_fixture.h"
#include "testkit.h"
#include "wrl_run_folder.h"

using namespace testkit;
namespace fs = std::filesystem;

namespace {

constexpr double k_deg = 3.14159265358979323846 / 180.0;

// n clicks at (x, y) from frame f on, two frames apart; the next free frame.
int clicks(std::string& script, int f, int n, int x, int y)
{
    for (int k = 0; k < n; ++k, f += 2)
        script += std::to_string(f) + " click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return f;
}

}  // namespace

TEST(WrlPanelsRead, AnObjectARunwayAndANavaidReachTheSimulator)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    init_con_constants();
    MACIBM_open_streams();

    // the planet's lists and the sample scenery are written: copies
    const wrl_folder wf = make_wrl_folder("wrl_panels_read", true, true);
    const fs::path prog = wf.prog, empty = wf.dir / "empty";
    fs::create_directories(empty);
    // the object panel on the sample square, the third airport selected
    wrl_prefs_values v;
    v.edit_mode = 201;
    v.airport = 2;
    write_wrl_prefs(wf, v);

    const std::string custom = (prog / "Custom Scenery").string() + "/";
    const std::string planet = (prog / "Resources" / "Earth nav data").string() + "/";

    // the simulator's masters of the square before
    scenery::flat_region(34, -118);
    std::snprintf(ear_path, sizeof ear_path, "%s", (empty.string() + "/").c_str());
    std::snprintf(cus_path, sizeof cus_path, "%s", custom.c_str());
    read_quadrant(34, -118, 0, 0, 1);
    const int masters_before = mnw.mas_max;

    // the map at zoom 1 on the square's corner: y = 52 + 645 (lat - 34),
    // x = 285 + 645 cos(lat) (lon + 118)
    const int xb = 600, yb = 400;
    std::string s;
    s += "23 click 60 404\n";                                                     // add building block
    s += "25 click " + std::to_string(xb) + " " + std::to_string(yb) + "\n";      // on the map
    s += "27 click 25 759\n29 click 80 727\n";                                   // File > Save Scenery Square
    s += "31 click 65 759\n33 click 80 708\n";                                   // Edit > Airports
    s += "37 click 100 597\n";                                                    // KSBD, two rows above
    s += "41 click 120 456\n";                                                    // add runway
    s += "43 click 935 221\n";                                                    // length + 10000 ft
    s += "45 click 25 759\n47 click 80 715\n";                                   // File > Save Airport List
    s += "49 click 65 759\n51 click 80 696\n";                                   // Edit > Navaids
    s += "55 click 110 690\n";                                                    // add a beacon (filter NDB)
    int f = clicks(s, 57, 3, 300, 336);                                           // latitude 30
    f = clicks(s, f, 4, 310, 336);                                                // 34
    f = clicks(s, f, 1, 290, 276);                                                // longitude -100
    f = clicks(s, f, 1, 300, 276);                                                // -110
    f = clicks(s, f, 7, 310, 276);                                                // -117
    f = clicks(s, f, 3, 340, 86);                                                 // frequency 300
    f = clicks(s, f, 1, 305, 373);                                                // the identifier field
    for (int k = 0; k < 4; ++k) s += std::to_string(f++) + " key BACKSPACE\n";
    for (const char* c : {"Q", "T", "S", "T"}) s += std::to_string(f++) + " char " + c + "\n";
    f = clicks(s, f, 1, 100, 300);                                                // off the fields
    s += std::to_string(f) + " click 25 759\n" + std::to_string(f + 2) + " click 80 703\n";  // Save Navaid List
    f += 4;
    // quit; a list marked changed by a later click is not saved again
    s += std::to_string(f) + " quit\n";
    for (int k = 1; k <= 3; ++k) s += std::to_string(f + 4 * k) + " click 442 347\n";
    const run_result r = run_wrl(wf, s);
    ASSERT_FALSE(r.killed);
    ASSERT_EQ(r.status, 0) << r.err;

    // the block: one master more, a building block at the click
    scenery::flat_region(34, -118);
    read_quadrant(34, -118, 0, 0, 1);
    ASSERT_EQ(mnw.mas_max, masters_before + 1);
    const double lat_b = 34.0 + (yb - 52) / 645.0;
    const double lon_b = -118.0 + (xb - 285) / (645.0 * std::cos(lat_b * k_deg));
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, lat_b, lon_b, 0.0);
    int near_block = 0;
    for (int m = 0; m <= mnw.mas_max; ++m)
        if (obj_typ[mas_obj[m]] == 2 && std::hypot(mas_xyzpsi[m][0] - x, mas_xyzpsi[m][2] - z) < 200.0) ++near_block;
    EXPECT_EQ(near_block, 1);  // a pixel is about 170 m

    // the runway and the beacon in the planet's lists
    std::snprintf(ear_path, sizeof ear_path, "%s", planet.c_str());
    std::snprintf(mar_path, sizeof mar_path, "%s", planet.c_str());
    std::snprintf(cus_path, sizeof cus_path, "%s", (empty.string() + "/").c_str());
    mnw.planet = 0;
    read_aptnavfix_dat();
    int ksbd = -1;
    for (int a = 0; a <= apt_wrl_max; ++a)
        if (std::strncmp(apt_id[a], "KSBD", 4) == 0) ksbd = a;
    ASSERT_GE(ksbd, 0);
    int long_taxiway = -1;
    for (int k = apt_lo_ind[ksbd]; k <= apt_hi_ind[ksbd]; ++k)
        if (std::strcmp(rwy_numstr[k], "xxx") == 0 && std::fabs(rwy_len[k] - 12000.0f * 0.3048f) < 1.0f) long_taxiway = k;
    ASSERT_GE(long_taxiway, 0);
    EXPECT_NEAR(rwy_lat[long_taxiway], 34.0954018f, 1e-4f);  // at the first runway's centre
    EXPECT_NEAR(rwy_lon[long_taxiway], -117.2348022f, 1e-4f);
    int beacon = -1;
    for (int n = 0; n <= nav_wrl_max; ++n)
        if (nav_type[n] == 2 && std::fabs(nav_lat[n] - 34.0f) < 1e-4f && std::fabs(nav_lon[n] + 117.0f) < 1e-4f)
            beacon = n;
    ASSERT_GE(beacon, 0);
    EXPECT_EQ(nav_frq[beacon], 300);
    EXPECT_STREQ(nav_id[beacon], "QTST");
    EXPECT_STREQ(nav_name[beacon], "Untitled");
}
