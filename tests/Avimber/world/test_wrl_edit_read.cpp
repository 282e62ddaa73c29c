// The world editor's edits reach the simulator: the editor, run from a
// program folder of the test's own with a copy of the sample custom
// scenery, drags a node of the KSBD square on its terrain map, adds a road
// on its vector map and saves the square from its File menu; the
// simulator's square reader then finds the node where the mouse left it and
// the new road at the click. Its screenshots show the terrain at zoom 1 and
// the node labels above zoom 30.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

struct node_pos {
    float lat, lon, el;
};

// The sample square read by the simulator from the given custom folder.
std::vector<node_pos> read_square(const std::string& custom, const std::string& empty)
{
    scenery::flat_region(34, -118);
    std::snprintf(ear_path, sizeof ear_path, "%s", empty.c_str());
    std::snprintf(cus_path, sizeof cus_path, "%s", custom.c_str());
    mnw.road_max = -1;
    read_quadrant(34, -118, 0, 0, 1);
    std::vector<node_pos> out;
    for (int i = 0; i <= 150; ++i)
        for (int j = 0; j <= 200; ++j) {
            node_pos p{};
            latlonel_with_xyz(&p.lat, &p.lon, &p.el, planexyz[i][j][0], planexyz[i][j][1], planexyz[i][j][2]);
            out.push_back(p);
        }
    return out;
}

// Pixels of the map box (design space 285..982 x 52..697) that differ
// between two shots.
int map_pixels_differing(const shot_image& a, const shot_image& b)
{
    int n = 0;
    for (int y = 60; y <= 690; y += 1)
        for (int x = 290; x <= 975; x += 1) n += a.at(x, y) != b.at(x, y) ? 1 : 0;
    return n;
}

// Distinct colours over the map box, sampled every 4 pixels.
size_t map_colours(const shot_image& a)
{
    std::vector<std::vector<int>> seen;
    for (int y = 60; y <= 690; y += 4)
        for (int x = 290; x <= 975; x += 4) {
            const std::vector<int> c = a.at(x, y);
            bool found = false;
            for (const auto& s : seen) found = found || s == c;
            if (!found) seen.push_back(c);
            if (seen.size() > 50) return seen.size();
        }
    return seen.size();
}

}  // namespace

TEST(WrlEditRead, ADraggedNodeAndANewRoadReachTheSimulator)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    init_con_constants();
    MACIBM_open_streams();

    const wrl_folder wf = make_wrl_folder("wrl_edit_read", false, true);
    const fs::path dir = wf.dir, prog = wf.prog, empty = dir / "planet";
    fs::create_directories(empty);

    // the editor on the sample square in terrain mode, the node tool, node
    // numbers and land-use labels on
    wrl_prefs_values v;
    v.show_apt_nav = 0;
    v.polynum = v.texname = 1;
    write_wrl_prefs(wf, v);

    const std::string custom = (prog / "Custom Scenery").string() + "/";
    const std::vector<node_pos> before = read_square(custom, empty.string() + "/");
    const int roads_before = mnw.road_max;

    // map at zoom 1 on the corner: y = 52 + 645 (lat - 34), x = 285 + 645
    // cos(lat) (lon + 118); the node moves less than the node spacing (about
    // 3 pixels) so that the writer keeps the mesh's order as it is
    const int x0 = 500, y0 = 400, x1 = 501, y1 = 401, xr = 700, yr = 250;
    const std::string s = dir.string() + "/";
    std::string script = "23 shot " + s + "zoom1.bmp\n"
                         "24 down " + std::to_string(x0) + " " + std::to_string(y0) + "\n"
                         "25 move 501 400\n"
                         "26 move " + std::to_string(x1) + " " + std::to_string(y1) + "\n"
                         "27 up " + std::to_string(x1) + " " + std::to_string(y1) + "\n"
                         "29 click 65 759\n31 click 80 720\n"  // Edit > Vectors
                         "33 click 46 420\n"                  // new road
                         "35 click " + std::to_string(xr) + " " + std::to_string(yr) + "\n"
                         "37 click 25 759\n39 click 80 727\n"  // File > Save Scenery Square
                         "41 click 65 759\n43 click 80 744\n";  // Edit > Terrain
    int frame = 44;
    for (int k = 0; k < 8; ++k) script += std::to_string(frame++) + " char +\n";
    script += std::to_string(frame + 1) + " shot " + s + "zoom43.bmp\n";
    script += std::to_string(frame + 2) + " char p\n" + std::to_string(frame + 3) + " char c\n";
    script += std::to_string(frame + 5) + " shot " + s + "zoom43_plain.bmp\n";
    script += std::to_string(frame + 6) + " quit\n";
    const run_result r = run_wrl(wf, script);
    ASSERT_FALSE(r.killed);
    ASSERT_EQ(r.status, 0) << r.err;

    const std::vector<node_pos> after = read_square(custom, empty.string() + "/");
    // exactly one node moved: the one nearest the press, to the release
    int moved = -1, count = 0;
    for (size_t k = 0; k < after.size(); ++k)
        if (std::fabs(after[k].lat - before[k].lat) > 1e-4f || std::fabs(after[k].lon - before[k].lon) > 1e-4f) {
            moved = int(k);
            ++count;
        }
    ASSERT_EQ(count, 1);
    const double lat_press = 34.0 + (y0 - 52) / 645.0;
    const double lat_rel = 34.0 + (y1 - 52) / 645.0;
    const double lon_rel = -118.0 + (x1 - 285) / (645.0 * std::cos(lat_rel * k_deg));
    EXPECT_NEAR(before[size_t(moved)].lat, lat_press, 0.01);
    EXPECT_NEAR(after[size_t(moved)].lat, lat_rel, 2e-4);  // a pixel is 0.0016 degree
    EXPECT_NEAR(after[size_t(moved)].lon, lon_rel, 2e-4);

    // new road points (the reader cuts a chain where it crosses the node
    // grid), a line through the click 0.01 degree long
    ASSERT_GT(mnw.road_max, roads_before);
    const double lat_c = 34.0 + (yr - 52) / 645.0;
    const double lon_c = -118.0 + (xr - 285) / (645.0 * std::cos(lat_c * k_deg));
    float cx, cy, cz;
    xyz_with_latlonel(&cx, &cy, &cz, lat_c, lon_c, 0.0);
    double best = 1e30, length = 0.0;
    // the reader's records are the points of each chain, marker -999 at its end
    for (int k = 0; k < mnw.road_max; ++k) {
        const float* q = geo_roads[k];
        const float* n = geo_roads[k + 1];
        if (q[8] == -999.0f) continue;
        const double ax = q[0], az = q[2], bx = n[0], bz = n[2];
        const double L2 = (bx - ax) * (bx - ax) + (bz - az) * (bz - az);
        const double t = L2 > 0 ? std::fmax(0.0, std::fmin(1.0, ((cx - ax) * (bx - ax) + (cz - az) * (bz - az)) / L2)) : 0;
        best = std::fmin(best, std::hypot(ax + t * (bx - ax) - cx, az + t * (bz - az) - cz));
        if (std::hypot(ax - cx, az - cz) < 600.0 && std::hypot(bx - cx, bz - cz) < 600.0) length += std::sqrt(L2);
    }
    EXPECT_LT(best, 60.0);  // a pixel is about 170 m
    EXPECT_NEAR(length, 0.01 * 60.0 * 1852.0, 30.0);

    shot_image z1, z43, z43_plain;
    ASSERT_TRUE(read_shot(s + "zoom1.bmp", &z1));
    ASSERT_TRUE(read_shot(s + "zoom43.bmp", &z43));
    ASSERT_TRUE(read_shot(s + "zoom43_plain.bmp", &z43_plain));
    EXPECT_GT(map_colours(z1), 10u) << "textured terrain";
    // the labels: land use and node numbers go away with their switches
    EXPECT_GT(map_pixels_differing(z43, z43_plain), 300);
}
