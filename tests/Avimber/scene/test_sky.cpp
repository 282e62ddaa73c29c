// Sun, sky, fog and light without a picture: the declination by day, the
// sun's elevation through the day, visibility in and around an overcast
// layer, the palette rows by sun elevation, the sky darkening with altitude,
// the strobe, the red-out and the cockpit-lighting flag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "GENWRLD.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SCN_SKY.h"

namespace {

constexpr float k_d2r = float(kq_degtorad);

// Distinct palettes: palette p, band i is (0.05 + 0.09 p, 0.1 + 0.08 i, 0.3);
// the light colours bright by day and dark in the night palettes 3, 7 and 9.
void distinct_palettes()
{
    for (int p = 0; p < CON_SKY_DIM; ++p) {
        for (int i = 0; i < CON_SKY_DIM; ++i) {
            con.raw_sky_color[p][i][0] = 0.05f + 0.09f * float(p);
            con.raw_sky_color[p][i][1] = 0.1f + 0.08f * float(i);
            con.raw_sky_color[p][i][2] = 0.3f;
        }
        for (int c = 0; c < 3; ++c) {
            const bool dark = p == 3 || p == 7 || p == 9;
            con.raw_lit_color[p][0][c] = dark ? 0.05f : 0.9f;
            con.raw_lit_color[p][1][c] = dark ? 0.05f : 0.9f;
            con.raw_wat_color[p][c] = 0.1f;
        }
    }
}

class Sky : public ::testing::Test {
protected:
    void SetUp() override
    {
        init_con_constants();
        std::memset(flt, 0, sizeof flt);
        std::memset(&pln[0], 0, sizeof pln[0]);
        std::memset(&set, 0, sizeof set);
        std::memset(&msc, 0, sizeof msc);
        std::memset(&atm, 0, sizeof atm);
        std::memset(&scn, 0, sizeof scn);
        mnw.planet = 0;
        mnw.corbelle = 0;
        mnw.prd = 0.05f;
        mnw.net_time = 0.3f;
        vis_max_ter_mtrs[0] = vis_max_ter_nm[0] * 1852.0f;
        vis_max_ter_mtrs[1] = vis_max_ter_nm[1] * 1852.0f;
        rgb_gload = 1.0f;
        sky_set_redout(0.0f);
        distinct_palettes();
        // working electrics: battery on and charged
        set.battery_on = 1;
        pln[0].num_engines = 1;
        flt[0].ENGN_bat_volt[0] = 28.0f;
        atm.vis_rep = 20000.0f;
        atm.vis_frm_rat = 1.0f;
        atm.vis_eff = atm.vis_ter = 20000.0f;
        msc.loc_apt_wrl = 0;
        apt_h[0] = 0.0f;
        apt_wrl_max = 0;
        // clear sky: both layers far above
        for (int k = 0; k < 2; ++k) {
            atm.base_h_MSL[k] = 90000.0f;
            atm.tops_h_MSL[k] = 91000.0f;
        }
        eye(0.0f);
        sky_cloud_bands();
    }
    static void eye(float ele)
    {
        con.view_ele = ele;
        con.view_xyz[0] = con.view_xyz[2] = 0.0f;
        con.view_xyz[1] = ele;
    }
    static void sky_frame(int vis_stars = 1)
    {
        sky_cloud_bands();
        sky_effective_visibility(atm.cld_type[1] > atm.cld_type[0] ? 1 : 0);
        sky_sun_and_colors(vis_stars);
    }
    // zulu time of local solar noon at longitude lon
    static float noon_zulu(float lon) { return (12.0f - lon / 15.0f) * 3600.0f; }
};

TEST_F(Sky, DeclinationByDayOfYear)
{
    struct row { int day; float dec; };
    const row rows[] = {{262, 0.0f}, {352, -23.5f}, {172, 23.5f}, {82, 0.0f}, {262 + 360, 0.0f}, {-8, -23.5f}};
    for (const row& r : rows) EXPECT_NEAR(sky_declination(r.day), r.dec, 0.01f) << r.day;
}

TEST_F(Sky, SunElevationThroughTheDay)
{
    for (float lat : {34.0f, -20.0f, 60.0f}) {
        flt[0].lat = lat;
        flt[0].lon = -120.0f;  // local solar noon at 20:00 zulu
        msc.day_of_year = 172;
        const float at_6_18 = std::sin(lat * k_d2r) * 23.5f;
        for (float local : {6.0f, 18.0f}) {
            msc.time_zulu = std::fmod(local + 8.0f, 24.0f) * 3600.0f;
            sky_sun_and_moon();
            EXPECT_NEAR(scn.sm_deg_off_horiz[0], at_6_18, 0.01f) << lat << " " << local;
        }
        EXPECT_NEAR(scn.sm_dec[0], 23.5f, 0.01f);
        EXPECT_EQ(scn.sm_dec[1], scn.sm_dec[0]);
        // highest at local noon, over the whole day in quarter hours
        float best = -1e9f, best_zulu = -1.0f;
        for (int q = 0; q < 96; ++q) {
            msc.time_zulu = float(q) * 900.0f;
            sky_sun_and_moon();
            if (scn.sm_deg_off_horiz[0] > best) {
                best = scn.sm_deg_off_horiz[0];
                best_zulu = msc.time_zulu;
            }
        }
        EXPECT_EQ(best_zulu, noon_zulu(-120.0f)) << lat;
        msc.time_zulu = noon_zulu(-120.0f);
        sky_sun_and_moon();
        EXPECT_NEAR(scn.sm_azi[0], 0.0f, 0.01f);  // the hour angle is 0 at noon
    }
}

TEST_F(Sky, VisibilityInAndAroundAnOvercast)
{
    // airport at 500 m, overcast base 400 m above it: the whole fog band
    apt_h[0] = 500.0f;
    atm.cld_type[0] = 4;
    atm.base_h_MSL[0] = 900.0f;
    atm.tops_h_MSL[0] = 1500.0f;
    const float base = 900.0f, band = 121.92f, top = 1500.0f, vis = 20000.0f, fog = 185.2f;
    // the visibility of the layer's gradient before the overcast bands
    auto layer_vis = [&](float e) { return interp(base, vis, top, vis_max_ter_nm[0] * 1852.0f, e, 0); };
    struct row { float ele, ter; };
    const row rows[] = {
        {850.0f, vis},                                     // under the layer
        {base, vis},                                       // at the base
        {base + 0.25f * band, vis + (fog - vis) * 0.25f},  // in the fog band
        {base + 0.5f * band, vis + (fog - vis) * 0.5f},
        {base + band, fog},                                // the zero-visibility bottom
        {1100.0f, fog},                                    // inside
        {top - band, fog},                                 // the top less 400 ft
        {top - 0.5f * band, fog + (vis - fog) * 0.5f},     // recovering
        {top, vis},
        {1600.0f, vis},                                    // above
    };
    for (const row& r : rows) {
        eye(r.ele);
        sky_cloud_bands();
        sky_effective_visibility(0);
        EXPECT_NEAR(atm.vis_ter, r.ter, 0.5f) << r.ele;
        const float v = layer_vis(r.ele);
        // vis_eff takes the same shape over its own value
        const float t = (r.ter - vis) / (fog - vis);
        EXPECT_NEAR(atm.vis_eff, v + (fog - v) * t, 1.0f) << r.ele;
    }
    // a base only 75 m above the airport has a quarter of the fog band
    atm.base_h_MSL[0] = 575.0f;
    sky_cloud_bands();
    EXPECT_NEAR(h_zerovis_bot[0], 575.0f + 0.25f * band, 0.01f);
    EXPECT_NEAR(h_zerovis_top[0], top - band, 0.01f);
}

TEST_F(Sky, PaletteRowsBySunElevation)
{
    struct row { float e; int a, b; float wa; int c, d; float wc, sunset; };
    const row earth[] = {
        {30.0f, 0, 0, 1.0f, 4, 4, 1.0f, 0.0f}, {9.0f, 0, 0, 1.0f, 4, 4, 1.0f, 0.0f},
        {6.5f, 0, 1, 0.5f, 4, 5, 0.5f, 0.0f},  {4.0f, 0, 1, 0.0f, 4, 5, 0.0f, 0.0f},
        {1.5f, 1, 2, 0.5f, 5, 6, 0.5f, 0.5f},  {-1.0f, 1, 2, 0.0f, 5, 6, 0.0f, 1.0f},
        {-2.0f, 2, 3, 0.8f, 6, 7, 0.8f, 0.8f}, {-6.0f, 2, 3, 0.0f, 6, 7, 0.0f, 0.0f},
        {-6.5f, 3, 3, 1.0f, 7, 7, 1.0f, 0.0f},
    };
    for (const row& r : earth) {
        const sky_mix m = sky_palette_mix(r.e, 0, false);
        EXPECT_EQ(m.a, r.a) << r.e;
        EXPECT_EQ(m.b, r.b) << r.e;
        EXPECT_NEAR(m.wa, r.wa, 1e-5f) << r.e;
        EXPECT_EQ(m.c, r.c) << r.e;
        EXPECT_EQ(m.d, r.d) << r.e;
        EXPECT_NEAR(m.wc, r.wc, 1e-5f) << r.e;
        EXPECT_NEAR(m.rat_sunset, r.sunset, 1e-5f) << r.e;
        // under an overcast the overcast mix replaces the clear one
        const sky_mix o = sky_palette_mix(r.e, 0, true);
        EXPECT_EQ(o.a, r.c) << r.e;
        EXPECT_EQ(o.b, r.d) << r.e;
        EXPECT_NEAR(o.wa, r.wc, 1e-5f) << r.e;
    }
    const row mars[] = {{9.0f, 8, 8, 1.0f, 0, 0, 0, 0}, {1.5f, 8, 9, 0.5f, 0, 0, 0, 0}, {-6.0f, 8, 9, 0.0f, 0, 0, 0, 0},
                        {-7.0f, 9, 9, 1.0f, 0, 0, 0, 0}};
    for (const row& r : mars) {
        const sky_mix m = sky_palette_mix(r.e, 1, true);  // no overcast palettes on Mars
        EXPECT_EQ(m.a, r.a) << r.e;
        EXPECT_EQ(m.b, r.b) << r.e;
        EXPECT_NEAR(m.wa, r.wa, 1e-5f) << r.e;
    }
    const sky_mix other = sky_palette_mix(-30.0f, 2, false);
    EXPECT_EQ(other.a, 0);
    EXPECT_NEAR(other.wa, 1.0f, 1e-6f);

    // through the frame: noon at sea level takes palette 0; an overcast whose
    // middle is above the eye takes palette 4 (the eye below its fog band)
    flt[0].lat = 34.0f;
    msc.day_of_year = 172;
    msc.time_zulu = noon_zulu(0.0f);
    sky_frame();
    EXPECT_NEAR(con.rgb_sky[0][0], con.raw_sky_color[0][0][0], 1e-5f);
    atm.cld_type[0] = 4;
    atm.base_h_MSL[0] = 2000.0f;
    atm.tops_h_MSL[0] = 3000.0f;
    sky_frame(0);
    EXPECT_NEAR(con.rgb_sky[0][0], con.raw_sky_color[4][0][0], 1e-5f);
    // palette colour 93 is white by day
    EXPECT_NEAR(col_rgb[93][1], 1.0f, 1e-5f);
}

TEST_F(Sky, SkyDarkensWithAltitudeAndIsBlackInSpace)
{
    flt[0].lat = 0.0f;
    msc.day_of_year = 262;
    msc.time_zulu = noon_zulu(0.0f);
    sky_frame();
    float sea[CON_SKY_DIM][3];
    std::memcpy(sea, con.rgb_sky, sizeof sea);
    eye(50000.0f);
    sky_frame();
    const float sig = std::sqrt(find_standard_rho(50000.0f) / find_standard_rho(0.0f));
    ASSERT_LT(sig, 0.5f);
    EXPECT_NEAR(con.rgb_sky[0][1], sea[0][1], 1e-5f);  // band 0 keeps its colour
    for (int i = 4; i < CON_SKY_DIM; ++i)
        for (int c = 0; c < 3; ++c) {
            EXPECT_LT(con.rgb_sky[i][c], sea[i][c]) << i;
            EXPECT_NEAR(con.rgb_sky[i][c], sea[i][c] * sig, 1e-3f) << i;
        }
    eye(120001.0f);
    sky_frame();
    for (int i = 0; i < CON_SKY_DIM; ++i)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(con.rgb_sky[i][c], 0.0f) << i;
}

TEST_F(Sky, StrobeWhitensOnlyInCloud)
{
    flt[0].str_lite = 1;
    mnw.net_time = 10.0f;  // a tenth of a second once a second
    struct row { float vis; bool flash; };
    for (const row& r : {row{300.0f, true}, row{370.4f, false}, row{2000.0f, false}}) {
        atm.vis_eff = r.vis;
        flt[0].str_lite = 0;
        sky_sun_and_colors(1);
        const float plain = con.rgb_sky[5][0];
        flt[0].str_lite = 1;
        sky_sun_and_colors(1);
        if (r.flash) {
            const float rat = 1.0f - r.vis / 370.4f;
            EXPECT_NEAR(con.rgb_sky[5][0], plain + (1.0f - plain) * rat, 1e-4f) << r.vis;
        } else {
            EXPECT_EQ(con.rgb_sky[5][0], plain) << r.vis;
        }
    }
    // outside the tenth of a second, or without electrics: no flash
    atm.vis_eff = 300.0f;
    flt[0].str_lite = 0;
    sky_sun_and_colors(1);
    const float plain = con.rgb_sky[5][0];
    flt[0].str_lite = 1;
    mnw.net_time = 10.3f;
    sky_sun_and_colors(1);
    EXPECT_EQ(con.rgb_sky[5][0], plain);
    mnw.net_time = 10.0f;
    set.battery_on = 0;
    sky_sun_and_colors(1);
    EXPECT_EQ(con.rgb_sky[5][0], plain);
}

TEST_F(Sky, RedOutUnderNegativeLoad)
{
    set.draw_blackout = 1;
    flt[0].g_nrml = -3.5f;
    for (int k = 0; k < 600; ++k) sky_sun_and_colors(1);  // 30 s of frames
    EXPECT_NEAR(sky_redout(), 1.0f, 0.01f);
    for (int i = 0; i < CON_SKY_DIM; ++i) {
        EXPECT_NEAR(con.rgb_sky[i][0], 1.0f, 0.01f);
        EXPECT_NEAR(con.rgb_sky[i][1], 0.0f, 0.01f);
    }
    // -3 g: half red after a few seconds
    sky_set_redout(0.0f);
    flt[0].g_nrml = -3.0f;
    for (int k = 0; k < 200; ++k) sky_sun_and_colors(1);
    EXPECT_NEAR(sky_redout(), 0.5f, 0.01f);
    // without the blackout setting nothing moves, and the level is kept
    set.draw_blackout = 0;
    flt[0].g_nrml = 1.0f;
    sky_sun_and_colors(1);
    EXPECT_NEAR(sky_redout(), 0.5f, 0.01f);
    EXPECT_NEAR(con.rgb_sky[3][1], con.raw_sky_color[0][3][1], 0.2f);  // not tinted
}

TEST_F(Sky, CockpitLightsAtNightWithWorkingElectrics)
{
    flt[0].lat = 34.0f;
    msc.day_of_year = 172;
    const float night = noon_zulu(0.0f) + 12.0f * 3600.0f - 86400.0f;  // local midnight
    const float noon = noon_zulu(0.0f);
    struct row { float zulu; int fail35, fail36, battery; int on; };
    const row rows[] = {
        {night, 0, 0, 1, 1}, {noon, 0, 0, 1, 0}, {night, 6, 0, 1, 0}, {night, 0, 6, 1, 0}, {night, 0, 0, 0, 0},
        {night, 5, 0, 1, 1},  // a failure not yet active
    };
    for (const row& r : rows) {
        msc.time_zulu = r.zulu;
        flt[0].fail_stat[35] = r.fail35;
        flt[0].fail_stat[36] = r.fail36;
        set.battery_on = r.battery;
        set.cockpit_lights_on = 1 - r.on;
        sky_sun_and_colors(1);
        EXPECT_EQ(set.cockpit_lights_on, r.on) << r.zulu << " " << r.fail35 << r.fail36 << r.battery;
        if (r.zulu == night) EXPECT_GT(scn.lite_rat_on, 0.3f);
        else EXPECT_LT(scn.lite_rat_on, 0.3f);
    }
    // a lightning flash by day leaves the night's lighting on
    msc.time_zulu = night;
    flt[0].fail_stat[35] = flt[0].fail_stat[36] = 0;
    set.battery_on = 1;
    sky_sun_and_colors(1);
    ASSERT_EQ(set.cockpit_lights_on, 1);
    msc.time_zulu = noon;
    atm.bolt_vis = 1;
    atm.bolt_dis = 0.0f;
    sky_sun_and_colors(0);
    EXPECT_EQ(set.cockpit_lights_on, 1);
    atm.bolt_vis = 0;
    sky_sun_and_colors(1);
    EXPECT_EQ(set.cockpit_lights_on, 0);
}

}  // namespace
