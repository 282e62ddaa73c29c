// The world editor's map: the projection between degrees and window pixels
// and its inverse, the zoom and pan commands with their limits, the runway
// outline with its blast pads, and the airport-mode drag that picks the
// tower icon before the runway under it.
#include "KQ_GEO.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_MAP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

wrl_set_struct& es = terraforge::set;
constexpr double k_deg = 3.14159265358979323846 / 180.0;

// The square N34 W118 in terrain mode at zoom 1 with the view on its corner.
void square_view(float zoom = 1.0f)
{
    init_con_constants();
    terraforge::set_start_values();
    terraforge::set_one_square_region();
    mnw.planet = 0;
    es.edit_mode = 200;
    es.map_lat_file = 34.0f;
    es.map_lon_file = -118.0f;
    env.lat_ref = 34.0f;
    env.lon_ref = -118.0f;
    mnw.map_bound_x1 = 285.0f, mnw.map_bound_y1 = 52.0f, mnw.map_bound_x2 = 982.0f, mnw.map_bound_y2 = 697.0f;
    mnw.map_zoom = zoom;
    mnw.map_os_x = es.map_lon_file;
    mnw.map_os_z = es.map_lat_file;
    mnw.map_scale = (mnw.map_bound_y2 - mnw.map_bound_y1) * mnw.map_zoom;
}

float centre_x() { return mnw.map_os_x + 0.5f * (mnw.map_bound_x2 - mnw.map_bound_x1) / mnw.map_scale; }
float centre_z() { return mnw.map_os_z + 0.5f * (mnw.map_bound_y2 - mnw.map_bound_y1) / mnw.map_scale; }

void zoom(int code)
{
    do_zoom(code);
    mnw.map_scale = (mnw.map_bound_y2 - mnw.map_bound_y1) * mnw.map_zoom;
}

}  // namespace

TEST(WrlProjection, TheInverseGivesBackLatitudeAndLongitude)
{
    square_view();
    struct view { float zoom, os_x, os_z; };
    for (view v : {view{1, -118.0f, 34.0f}, view{7.5f, -117.6f, 34.3f}, view{250, -117.21f, 34.81f}})
        for (float lat : {34.0f, 34.37f, 34.999f})
            for (float lon : {-118.0f, -117.5f, -117.001f}) {
                mnw.map_zoom = v.zoom, mnw.map_os_x = v.os_x, mnw.map_os_z = v.os_z;
                mnw.map_scale = 645.0f * v.zoom;
                const float y = terraforge::ret_y(lat);
                EXPECT_NEAR(terraforge::ret_lat(y), lat, 2e-6f * 34.0f);
                EXPECT_NEAR(terraforge::ret_lon(terraforge::ret_x(lon, lat), y), lon, 4e-6f * 118.0f);
            }
}

TEST(WrlProjection, AtZoomOneTheSquareFillsTheBoxHeightAndEastNodesFollowTheirCosine)
{
    square_view();
    EXPECT_FLOAT_EQ(terraforge::ret_y(34.0f), 52.0f);
    EXPECT_FLOAT_EQ(terraforge::ret_y(35.0f), 697.0f);
    for (float lat : {34.0f, 34.5f, 35.0f}) {
        EXPECT_FLOAT_EQ(terraforge::ret_x(-118.0f, lat), 285.0f);
        EXPECT_NEAR(terraforge::ret_x(-117.0f, lat), 285.0 + 645.0 * std::cos(lat * k_deg), 1e-3);
    }
}

TEST(WrlZoom, ZoomInThenOutKeepsZoomAndCentre)
{
    for (int pair : {410, 413}) {
        square_view(3.0f);
        mnw.map_os_x = -117.8f, mnw.map_os_z = 34.2f;
        const float z0 = mnw.map_zoom, cx = centre_x(), cz = centre_z();
        zoom(pair);
        EXPECT_GT(mnw.map_zoom, z0);
        zoom(pair + 1);
        EXPECT_NEAR(mnw.map_zoom, z0, 1e-5f);
        EXPECT_NEAR(mnw.map_os_x, -117.8f, 1e-5f);
        EXPECT_NEAR(mnw.map_os_z, 34.2f, 1e-5f);
        EXPECT_NEAR(centre_x(), cx, 1e-5f);
        EXPECT_NEAR(centre_z(), cz, 1e-5f);
    }
}

TEST(WrlZoom, BelowZoomOneTheViewResetsAndThePanStopsShortOfADegree)
{
    square_view(1.0f);
    mnw.map_os_x = -117.7f, mnw.map_os_z = 34.4f;
    zoom(411);
    EXPECT_EQ(mnw.map_zoom, 1.0f);
    EXPECT_EQ(mnw.map_os_x, -118.0f);
    EXPECT_EQ(mnw.map_os_z, 34.0f);

    // panning: one small step is 0.05 of the view, a large one 0.3
    zoom(400);
    EXPECT_NEAR(mnw.map_os_z, 34.05f, 1e-5f);
    zoom(408);
    EXPECT_NEAR(mnw.map_os_x, -117.7f, 1e-5f);
    for (int k = 0; k < 20; ++k) zoom(405), zoom(408);
    EXPECT_NEAR(mnw.map_os_z, 34.0f + 0.9999f, 1e-5f);
    EXPECT_NEAR(mnw.map_os_x, -118.0f + 0.9999f, 1e-5f);
    for (int k = 0; k < 40; ++k) zoom(406), zoom(407);
    EXPECT_NEAR(mnw.map_os_z, 34.0f - 0.9999f, 1e-5f);
    EXPECT_NEAR(mnw.map_os_x, -118.0f - 0.9999f, 1e-5f);

    // the large step follows the mode of each command
    square_view(1.0f);
    es.edit_mode = 204;
    zoom(405);
    EXPECT_NEAR(mnw.map_os_z, 34.005f, 1e-5f);
    es.edit_mode = 202;
    zoom(405);
    EXPECT_NEAR(mnw.map_os_z, 34.305f, 1e-5f);
}

namespace {

// Airport 0 with one north-south runway at the centre of the square.
void one_runway(float blast)
{
    apt_wrl_max = 0;
    apt_lo_ind[0] = apt_hi_ind[0] = 0;
    apt_h[0] = 0.0f;
    rwy_lat[0] = 34.5f;
    rwy_lon[0] = -117.5f;
    rwy_hdng[0] = 0.0f;
    rwy_len[0] = 5000.0f;
    rwy_width[0] = 100.0f;
    rwy_blast[0] = blast;
}

// Distance, ft, between the midpoints of corner pairs (a, b) and (c, d),
// measured in the square's local metres.
double end_to_end(const float lat[4], const float lon[4], int a, int b, int c, int d)
{
    float p[4][3];
    for (int k : {a, b, c, d}) xyz_with_latlonel(&p[k][0], &p[k][1], &p[k][2], lat[k], lon[k], 0.0);
    const double dx = (p[a][0] + p[b][0] - p[c][0] - p[d][0]) * 0.5, dz = (p[a][2] + p[b][2] - p[c][2] - p[d][2]) * 0.5;
    return std::hypot(dx, dz) / 0.3048;
}

}  // namespace

// The View menu's words mean what Frameforge's do: "Pan" is the large step
// and "Nudge" the small one, "Zoom In" more than "Zoom In a Little" (away
// from airport mode, whose large step is a fine one).
TEST(WrlZoom, TheViewMenuPansAndZoomsMoreThanItNudgesAndZoomsALittle)
{
    std::memset(&mnw, 0, sizeof mnw);
    init_mnw_defaults();
    mnw.lang = 0;
    mnw.menu_up = -1;
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:menus:", men_path);
    MACIBM_read_menus("Terraforge.txt");
    const auto code_of = [](const char* name) {
        for (int m = 0; m < MNW_MENU_DIM; ++m)
            for (int i = 0; i < MNW_ITEM_DIM; ++i)
                if (!std::strcmp(mnw.item_name[m][i], name)) return int(mnw.item_code[m][i]);
        ADD_FAILURE() << "no menu item " << name;
        return 0;
    };
    // how far one command moves the view (degrees), or how much it zooms
    const auto step = [](int code) {
        square_view(4.0f);
        mnw.map_os_x = -117.5f, mnw.map_os_z = 34.5f;
        zoom(code);
        return std::fabs(mnw.map_os_x + 117.5f) + std::fabs(mnw.map_os_z - 34.5f);
    };
    const auto zoom_factor = [](int code) {
        square_view(4.0f);
        mnw.map_os_x = -117.5f, mnw.map_os_z = 34.5f;
        zoom(code);
        return mnw.map_zoom > 4.0f ? mnw.map_zoom / 4.0f : 4.0f / mnw.map_zoom;
    };
    for (const char* dir : {"Up", "Down", "Left", "Right"}) {
        const int pan = code_of((std::string("Pan ") + dir).c_str());
        const int nudge = code_of((std::string("Nudge ") + dir).c_str());
        EXPECT_GT(step(pan), 3.0f * step(nudge)) << dir;
        EXPECT_GT(step(nudge), 0.0f) << dir;
    }
    EXPECT_GT(zoom_factor(code_of("Zoom In")), zoom_factor(code_of("Zoom In a Little")));
    EXPECT_GT(zoom_factor(code_of("Zoom Out")), zoom_factor(code_of("Zoom Out a Little")));
    EXPECT_GT(zoom_factor(code_of("Zoom In a Little")), 1.0f);
    EXPECT_GT(zoom_factor(code_of("Zoom Out a Little")), 1.0f);
}

TEST(WrlRunway, BlastPadsLengthenTheOutlineAtTheirOwnEnd)
{
    square_view(10.0f);
    float lat[4], lon[4], ele[4], lat_b[4], lon_b[4];
    one_runway(0.0f);
    terraforge::plot_build_rwy(0, 0, lat, lon, ele, 0);
    // corners are kept as float degrees: about a foot at these coordinates
    EXPECT_NEAR(end_to_end(lat, lon, 0, 1, 2, 3), 5000.0, 2.5);
    // half the width either side of the centre line
    EXPECT_NEAR(end_to_end(lat, lon, 0, 0, 1, 1), 100.0, 2.0);

    one_runway(0.015f);  // no pad at the c0, c1 end, 150 ft at the c2, c3 end
    terraforge::plot_build_rwy(0, 0, lat_b, lon_b, ele, 0);
    EXPECT_NEAR(end_to_end(lat_b, lon_b, 0, 1, 2, 3), 5150.0, 2.5);
    for (int k : {0, 1}) {
        EXPECT_NEAR(lat_b[k], lat[k], 1e-6f);
        EXPECT_NEAR(lon_b[k], lon[k], 1e-6f);
    }
    // heading 0: c0 and c1 at the south end, where a landing northward begins
    EXPECT_LT(lat[0], 34.5f);
    EXPECT_GT(lat[2], 34.5f);
}

TEST(WrlRunway, APressOnTheTowerIconMovesOnlyTheTowerEvenOnARunway)
{
    square_view(40.0f);
    mnw.map_os_x = -117.51f, mnw.map_os_z = 34.49f;
    es.edit_mode = 204;
    es.apt_index = 0;
    es.rwy_index = 0;
    one_runway(0.0f);
    apt_twr_lat[0] = 34.5f;
    apt_twr_lon[0] = -117.5f;
    apt_sta_lat[0] = 34.49f;
    apt_sta_lon[0] = -117.49f;
    namespace tf = terraforge;
    tf::icon_dxy = std::sqrt(mnw.map_zoom);
    tf::x_twr_pix = tf::ret_x(-117.5f, 34.5f);
    tf::y_twr_pix = tf::ret_y(34.5f);
    tf::x_sta_pix = tf::ret_x(-117.49f, 34.49f);
    tf::y_sta_pix = tf::ret_y(34.49f);
    tf::dragging_twr = tf::dragging_sta = tf::dragging_rwy = 0;
    mnw.now_dragging = 1;
    mnw.mx = tf::x_twr_pix + 1.0f;
    mnw.my = tf::y_twr_pix - 1.0f;
    ASSERT_GT(mnw.mx, mnw.map_bound_x1);
    ASSERT_LT(mnw.my, mnw.map_bound_y2);
    float lat[4], lon[4], ele[4];
    tf::plot_build_rwy(0, 0, lat, lon, ele, 0);
    EXPECT_EQ(tf::dragging_twr, 1);
    EXPECT_EQ(tf::dragging_rwy, 0);
    // the mouse moves 20 pixels east and north: the tower follows
    mnw.mx += 20.0f;
    mnw.my += 20.0f;
    tf::plot_build_rwy(0, 0, lat, lon, ele, 0);
    EXPECT_NEAR(apt_twr_lat[0], tf::ret_lat(mnw.my), 1e-6f);
    EXPECT_NEAR(apt_twr_lon[0], tf::ret_lon(mnw.mx, mnw.my), 1e-6f);
    EXPECT_EQ(rwy_lat[0], 34.5f);
    EXPECT_EQ(rwy_lon[0], -117.5f);
    EXPECT_EQ(apt_sta_lat[0], 34.49f);

    // away from the icons on the runway: the runway moves by its grab offset
    tf::dragging_twr = 0;
    apt_twr_lat[0] = 34.6f;
    tf::y_twr_pix = tf::ret_y(34.6f);
    mnw.mx = tf::ret_x(-117.5f, 34.502f);
    mnw.my = tf::ret_y(34.502f);
    tf::plot_build_rwy(0, 0, lat, lon, ele, 0);
    EXPECT_EQ(tf::dragging_rwy, 1);
    mnw.my += 10.0f;
    tf::plot_build_rwy(0, 0, lat, lon, ele, 0);
    EXPECT_NEAR(rwy_lat[0], 34.5f + 10.0f / mnw.map_scale, 1e-5f);
    mnw.now_dragging = 0;
}
