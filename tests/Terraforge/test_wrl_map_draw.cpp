// The world editor's map drawn on the test display and read back: on a flat
// square of one land use the grid appears only above zoom 4, the node
// labels only above zoom 30, and an airport is a symbol below zoom 5 and its
// runway from zoom 5.
#include "KQ_GRAPH.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_MAP.h"
#include "shellkit.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

wrl_set_struct& es = terraforge::set;
namespace tf = terraforge;

bool flat_square()
{
    mnw_program = MNW_TERRAFORGE;
    tf::set_one_square_region();
    if (!testkit::open_english_shell()) return false;
    init_con_constants();
    tf::set_start_values();
    mnw.planet = 0;
    env.lat_ref = 34.0f;
    env.lon_ref = -118.0f;
    es.map_lat_file = 34.0f;
    es.map_lon_file = -118.0f;
    es.drawtex = 0;
    es.polynum = es.texname = 0;
    es.show_apt_nav = 1;
    es.map_i_elev = es.map_j_elev = 0;
    for (int i = 0; i <= 150; ++i)
        for (int j = 0; j <= 200; ++j) {
            tf::planelat[i][j] = 34.0f + float(j) / 200.0f;
            tf::planelon[i][j] = -118.0f + float(i) / 150.0f;
            planexyz[i][j][1] = 300.0f;
            planenrml[i][j][0] = planenrml[i][j][2] = 0.0f;
            planenrml[i][j][1] = 1.0f;
            landuse[i][j] = 7;
        }
    mnw.mas_max = -1;
    nav_wrl_max = -1;
    apt_wrl_max = -1;
    std::memset(geo_roads, 0, sizeof geo_roads);
    std::memset(geo_trails, 0, sizeof geo_trails);
    std::memset(geo_railroads, 0, sizeof geo_railroads);
    std::memset(geo_powerlines, 0, sizeof geo_powerlines);
    std::memset(geo_taxilines, 0, sizeof geo_taxilines);
    std::memset(geo_rivers, 0, sizeof geo_rivers);
    return true;
}

// The map in edit mode `mode` at `zoom`, centred on N34.5 W117.5, read back.
std::vector<unsigned char> draw(int mode, float zoom)
{
    es.edit_mode = mode;
    mnw.map_bound_x1 = mode == 204 ? 382.0f : 285.0f;
    mnw.map_bound_y1 = mode == 204 ? 253.0f : 52.0f;
    mnw.map_bound_x2 = 982.0f;
    mnw.map_bound_y2 = 697.0f;
    mnw.map_zoom = zoom;
    mnw.map_scale = (mnw.map_bound_y2 - mnw.map_bound_y1) * zoom;
    const float cx = (mnw.map_bound_x1 + mnw.map_bound_x2) * 0.5f, cy = (mnw.map_bound_y1 + mnw.map_bound_y2) * 0.5f;
    mnw.map_os_z = 34.5f - (cy - mnw.map_bound_y1) / mnw.map_scale;
    mnw.map_os_x = -117.5f - (cx - mnw.map_bound_x1) / (mnw.map_scale * float(std::cos(34.5 * 3.14159265 / 180.0)));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    tf::plot_2d_map(0);
    glFinish();
    std::vector<unsigned char> shot(1024 * 768 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, shot.data());
    return shot;
}

unsigned pixel(const std::vector<unsigned char>& s, int x, int y)
{
    const size_t k = (size_t(y) * 1024 + size_t(x)) * 3;
    return unsigned(s[k]) << 16 | unsigned(s[k + 1]) << 8 | s[k + 2];
}

// Pixels of the box unlike its most common colour.
int unlike_ground(const std::vector<unsigned char>& s, int x0, int y0, int x1, int y1)
{
    std::map<unsigned, int> n;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) ++n[pixel(s, x, y)];
    int most = 0, all = 0;
    for (const auto& [c, k] : n) most = std::max(most, k), all += k;
    return all - most;
}

}  // namespace

TEST(WrlMapDraw, GridAboveZoomFourLabelsAboveThirty)
{
    NEED_WINDOW(flat_square());
    // the inside of the map box, clear of the scale marks
    auto inside = [](const std::vector<unsigned char>& s) { return unlike_ground(s, 330, 90, 975, 690); };
    EXPECT_EQ(inside(draw(200, 4.0f)), 0);
    EXPECT_GT(inside(draw(200, 4.05f)), 1000);
    const int grid_only = inside(draw(200, 30.0f));
    const int labelled = inside(draw(200, 30.5f));
    EXPECT_GT(labelled, grid_only + 500);
    // the labels are the terrain panel's: not in the vector mode
    EXPECT_LT(inside(draw(202, 30.5f)), grid_only + 100);
}

TEST(WrlMapDraw, AnAirportIsASymbolBelowZoomFiveAndItsRunwayFromFive)
{
    NEED_WINDOW(flat_square());
    apt_wrl_max = 0;
    apt_lo_ind[0] = apt_hi_ind[0] = 0;
    apt_h[0] = 300.0f;
    std::snprintf(apt_name[0], APT_NAME_LEN, "%s", "T");
    rwy_lat[0] = 34.5f;
    rwy_lon[0] = -117.5f;
    rwy_hdng[0] = 0.0f;
    rwy_len[0] = 10000.0f;
    rwy_width[0] = 2000.0f;
    rwy_blast[0] = 0.0f;
    apt_twr_lat[0] = apt_sta_lat[0] = 34.9f;  // the icons out of the view
    apt_twr_lon[0] = apt_sta_lon[0] = -117.9f;
    es.rwy_index = -1;
    es.apt_index = -1;
    const float x = 682.0f, y = 475.0f;  // the box's centre in airport mode: the airport
    for (float zoom : {4.9f, 5.0f}) {
        const std::vector<unsigned char> s = draw(204, zoom);
        const bool runway = zoom >= 5.0f;
        // 25 pixels north: inside the runway (61 pixels long), beyond the symbol (15)
        EXPECT_EQ(pixel(s, int(x), int(y) + 25) != pixel(s, 900, 600), runway) << zoom;
        EXPECT_NE(pixel(s, int(x), int(y)), pixel(s, 900, 600)) << zoom;
        // flat land of one elevation: green 0.75, lit
        const unsigned g = pixel(s, 900, 600);
        EXPECT_GT((g >> 8) & 0xff, 100u);
        EXPECT_LT((g >> 16) & 0xff, 20u);
        EXPECT_LT(g & 0xff, 20u);
    }
    apt_wrl_max = -1;
}
