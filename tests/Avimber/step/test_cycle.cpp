// The aircraft cycle: wheels spinning up and down, skids and tyre bursts,
// the propellers' drawing angles, exhaust, condensation, spray and tyre
// smoke puffs (read back from the scene's puff pool), and the user's
// ground-proximity and altitude calls (recorded through a play_buffer of
// this test). Mechanics run on the trainer in slot 1, the calls on the
// trainer in slot 0 over the region around KSBD.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "KQ_GEO.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PARTS.h"
#include "KQ_SOUND.h"
#include "KQ_TERRAIN.h"
#include "P_UTILS.h"
#include "SIM_MAIN_step.h"
#include "puffkit.h"
#include "world_fixture.h"

namespace {

std::vector<int> g_sounds;  // buffers started once or looping

int count_sound(int buf)
{
    int n = 0;
    for (int b : g_sounds) n += b == buf;
    return n;
}

}  // namespace

static void record_play(int en, int loop, float frq_rat, float vol_rat)
{
    (void)loop, (void)frq_rat, (void)vol_rat;
    g_sounds.push_back(en);
}

namespace {

constexpr float k_ft = 0.3048f;

// The trainer in slot 1, standing still far from everything, no ticks.
class CycleMechanics : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        snd_watch.play = record_play;
        world_fixture::quiet_world();
        std::snprintf(set.plane_path[1], SET_PATH_LEN, "%s", world_fixture::k_trainer);
        std::snprintf(set.plane_name[1], SET_PATH_LEN, "%s", "Trainer.acf");
        load_plane(1);
    }
    static void TearDownTestSuite() { snd_watch.play = nullptr; }
    void SetUp() override
    {
        world_fixture::quiet_world();
        std::memset(static_cast<void*>(&flt[1]), 0, sizeof flt[1]);
        flt[1].sinthe = flt[1].sinpsi = flt[1].sinphi = 0.0f;
        flt[1].costhe = flt[1].cospsi = flt[1].cosphi = 1.0f;
        for (int g = 0; g < ACF_PART_DIM; ++g) pln[1].gear_def[g] = 0.0f;
        set.replay_mode = 0;
        // the aircraft stays where the test puts it: its location comes from
        // outside, not from the traffic model
        net.getting_loc[1] = 1;
        mnw.puff20 = mnw.puff10 = mnw.puff1 = mnw.puff02 = 0;
        mnw.elapsed_time = 100.0f;
        msc.time_flt = 100.0f;
        atm.rwy_cond = 0;
        env.surf_type = 110;
        env.on_carr = env.on_frig = env.on_obj = 0;
        puffkit::clear();
        gear = -1;
        for (int g = FLT_GEAR_FIRST; g < FLT_GEAR_FIRST + FLT_GEAR_DIM && gear < 0; ++g)
            if (have_this_part(1, g, 4)) gear = g;
        ASSERT_GE(gear, 0) << "the trainer has wheels";
        ASSERT_GT(pln[1].gear_tirrad[gear], 0.0f);
    }
    int gear = -1;

    // Steps until the condition holds or `limit` seconds pass; the time taken.
    template <class F>
    float run_until(F done, float prd, float limit)
    {
        mnw.prd = prd;
        float t = 0.0f;
        while (!done() && t < limit) {
            update_plane_cycle(1);
            t += prd;
        }
        return t;
    }
};

}  // namespace

TEST_F(CycleMechanics, LockedTyreBurstsAfterAHundredMetresOfSkid)
{
    flit_struct& f = flt[1];
    pln[1].gear_def[gear] = 0.05f;  // touching
    f.tire_locked[gear] = 1;
    f.tire_speed_term[gear] = 20.0f;
    const int mode = gear - 23;
    // the skid grows as 200 m x (1 - exp(-0.1 t)): 100 m after 10 ln 2 s
    const float t = run_until([&] { return f.fail_stat[mode] == 6; }, 0.005f, 20.0f);
    EXPECT_NEAR(t, 10.0f * std::log(2.0f), 0.05f);
    EXPECT_EQ(f.tire_speed_now[gear], 0.0f) << "a locked tyre does not turn";
    for (int g = FLT_GEAR_FIRST; g < FLT_GEAR_FIRST + FLT_GEAR_DIM; ++g)
        if (g != gear) {
            EXPECT_NE(f.fail_stat[g - 23], 6) << g;
        }

    // unlocked, the skid memory fades by a tenth a second
    f.tire_locked[gear] = 0;
    const float d0 = f.tire_drag_dis[gear];
    run_until([] { return false; }, 0.01f, 1.0f - 0.001f);
    EXPECT_NEAR(f.tire_drag_dis[gear], d0 * std::pow(1.0f - 0.001f, 100.0f), 0.01f);
}

TEST_F(CycleMechanics, WheelsSpinUpOnTheGroundAndDownInTheAir)
{
    flit_struct& f = flt[1];
    const float rad = pln[1].gear_tirrad[gear];
    // touching: the rim is driven toward the ground speed at 150 m/s^2
    pln[1].gear_def[gear] = 0.05f;
    f.tire_speed_term[gear] = 30.0f;
    mnw.prd = 0.1f;
    update_plane_cycle(1);
    EXPECT_NEAR(f.tire_speed_now[gear], 15.0f, 1e-4f);
    update_plane_cycle(1);
    update_plane_cycle(1);
    EXPECT_NEAR(f.tire_speed_now[gear], 30.0f, 1e-4f) << "never past the ground speed";
    // the drawing angle turns at speed / radius
    const float a0 = f.tire_prop_rot[gear];
    mnw.prd = 0.001f;
    update_plane_cycle(1);
    const float want = std::fmod(a0 + 30.0f / rad * 57.29578f * 0.001f, 360.0f);
    EXPECT_NEAR(f.tire_prop_rot[gear], want, 0.01f);

    // off the ground at 40 m/s it runs down at 5 m/s^2: 8 s
    pln[1].gear_def[gear] = 0.0f;
    f.tire_speed_now[gear] = 40.0f;
    const float t = run_until([&] { return f.tire_speed_now[gear] <= 0.0f; }, 0.01f, 20.0f);
    EXPECT_NEAR(t, 8.0f, 0.02f);
    EXPECT_EQ(f.tire_speed_now[gear], 0.0f);
}

TEST_F(CycleMechanics, PropellerDrawingAngles)
{
    flit_struct& f = flt[1];
    struct row {
        float rad_s, deg_per_s;
    };
    const row rows[] = {{10.0f, 572.958f}, {100.0f, 180.0f}, {0.0f, 0.0f}};
    for (const row& r : rows) {
        for (int e = 0; e < FLT_ENGN_DIM; ++e) {
            f.POINT_tacrad[e] = r.rad_s;
            f.tire_prop_rot[e] = 200.0f;
        }
        mnw.prd = 0.1f;
        update_plane_cycle(1);
        const float turned = 200.0f - f.tire_prop_rot[0];  // a right-hand propeller's angle falls
        EXPECT_NEAR(std::fmod(turned * pln[1].prop_dir[0] + 720.0f, 360.0f), std::fmod(r.deg_per_s * 0.1f, 360.0f),
                    0.01f)
            << r.rad_s;
        EXPECT_GE(f.tire_prop_rot[0], 0.0f);
        EXPECT_LT(f.tire_prop_rot[0], 360.0f);
    }
}

TEST_F(CycleMechanics, ExhaustCondensationSprayAndTyreSmoke)
{
    flit_struct& f = flt[1];
    acft_struct& a = pln[1];
    const int en_type0 = a.en_type[0], n0 = a.num_thrustpoints;
    const float face0 = a.face_jet;
    a.num_thrustpoints = 1;
    a.en_type[0] = 4;  // a jet
    a.face_jet = 1.0f;
    f.ENGN_running[0] = 1;
    f.ENGN_thro[0] = 1.0f;
    f.DVinc[0] = 300.0f;
    atm.sigma = 1.0f;
    atm.spd_snd = 340.0f;
    f.y = 0.0f;
    f.i = f.j = 20;
    for (int i = 18; i <= 24; ++i)
        for (int j = 18; j <= 24; ++j) landuse[i][j] = 1;  // dry land
    mnw.prd = 0.05f;

    struct row {
        float temp_sea_C;
        int kind;
        float alpha;
    };
    const row rows[] = {
        {-50.0f, 0, 0.85f},   // 223 K: condensation wins over the jet's own haze
        {15.0f, 24, 0.12f},   // warm air: the haze, 0.12 x throttle x density
        {-28.0f, 24, 0.12f},  // 245 K: no condensation yet
    };
    for (const row& r : rows) {
        atm.temp_sea_C = r.temp_sea_C;
        puffkit::clear();
        mnw.puff20 = 0;
        update_plane_cycle(1);
        EXPECT_TRUE(puffkit::live().empty()) << "only on the 20 Hz tick";
        mnw.puff20 = 1;
        update_plane_cycle(1);
        ASSERT_EQ(puffkit::live().size(), 1u) << r.temp_sea_C;
        EXPECT_EQ(puffkit::live()[0].kind, r.kind) << r.temp_sea_C;
        EXPECT_NEAR(puffkit::live()[0].alpha, r.alpha, 1e-3f) << r.temp_sea_C;
        EXPECT_EQ(puffkit::live()[0].rev, 0);
    }
    // a stopped engine leaves nothing, an engine fire leaves kind 21
    f.ENGN_running[0] = 0;
    puffkit::clear();
    update_plane_cycle(1);
    EXPECT_TRUE(puffkit::live().empty());
    f.fail_stat[43] = 6;
    update_plane_cycle(1);
    ASSERT_EQ(puffkit::live().size(), 1u);
    EXPECT_EQ(puffkit::live()[0].kind, 21);
    f.fail_stat[43] = 0;
    f.ENGN_running[0] = 1;

    // over water every thrust point adds spray (kind 35)
    landuse[20][20] = 15;
    puffkit::clear();
    update_plane_cycle(1);
    ASSERT_EQ(puffkit::live().size(), 2u);
    EXPECT_EQ(puffkit::live()[1].kind, 35);
    landuse[20][20] = 1;
    mnw.puff20 = 0;

    // a wheel skidding at 30 m/s on a runway smokes (kind 33) every frame
    pln[1].gear_def[gear] = 0.05f;
    f.tire_locked[gear] = 1;
    f.tire_speed_term[gear] = 30.0f;
    puffkit::clear();
    update_plane_cycle(1);
    ASSERT_EQ(puffkit::live().size(), 1u);
    EXPECT_EQ(puffkit::live()[0].kind, 33);
    // the pool draws the size within 15 % of the one asked for
    const float asked = 30.0f / 50.0f * 4.0f * pln[1].gear_tirrad[gear];
    EXPECT_GE(puffkit::live()[0].size, 0.85f * asked - 1e-4f);
    EXPECT_LE(puffkit::live()[0].size, 1.15f * asked + 1e-4f);
    f.tire_speed_term[gear] = 8.0f;  // below 10 m/s: none
    puffkit::clear();
    update_plane_cycle(1);
    EXPECT_TRUE(puffkit::live().empty());

    a.en_type[0] = en_type0;
    a.num_thrustpoints = n0;
    a.face_jet = face0;
}

TEST_F(CycleMechanics, JettisonLeavesACloudForFourSeconds)
{
    flit_struct& f = flt[1];
    pln[1].jett_is_slung = 0;
    f.m_jettison = 200.0f;
    mnw.puff20 = 1;
    mnw.prd = 0.05f;
    update_plane_cycle(1);  // remembers the load
    puffkit::clear();
    f.m_jettison = 0.0f;  // dropped
    update_plane_cycle(1);
    EXPECT_FLOAT_EQ(f.time_jett_over, mnw.elapsed_time + 4.0f);
    ASSERT_EQ(puffkit::live().size(), 1u);
    EXPECT_EQ(puffkit::live()[0].kind, 17);
    EXPECT_EQ(puffkit::live()[0].miny, -99999.0f);
    mnw.elapsed_time += 4.01f;
    puffkit::clear();
    update_plane_cycle(1);
    EXPECT_TRUE(puffkit::live().empty()) << "over after 4 s";

    // a load that changes with the replay state (a replay loaded) is no drop
    f.m_jettison = 200.0f;
    update_plane_cycle(1);
    set.replay_mode = 1;
    f.m_jettison = 0.0f;
    update_plane_cycle(1);
    EXPECT_TRUE(puffkit::live().empty());
    set.replay_mode = 0;
    mnw.puff20 = 0;
}

// ------------------------------------------------------------ the user's calls

namespace {

class CycleCalls : public ::testing::Test {
protected:
    static int ksbd;
    static void SetUpTestSuite()
    {
        snd_watch.play = record_play;
        world_fixture::quiet_world();
        world_fixture::load_trainer();
        ksbd = world_fixture::load_world_at_ksbd();
    }
    static void TearDownTestSuite() { snd_watch.play = nullptr; }
    void SetUp() override
    {
        ASSERT_GE(ksbd, 0);
        world_fixture::quiet_world();
        world_fixture::flying_state();
        flit_struct& f = flt[0];
        f.costhe = f.cospsi = f.cosphi = 1.0f;
        const int r = apt_lo_ind[ksbd];
        xyz_with_latlonel(&f.x, &f.y, &f.z, double(rwy_lat[r]), double(rwy_lon[r]), 1000.0);
        float vx, vy, vz;
        int i = 0, j = 0;
        ground = find_local_y(f.x, f.z, &vx, &vy, &vz, &i, &j, 1, "test");
        for (int g = 0; g < ACF_PART_DIM; ++g) pln[0].gear_def[g] = 0.0f;
        pln[0].warn1EQ = 1;
        pln[0].warn2EQ = 0;
        set.snd_warnings = 1;
        set.battery_on = set.avionics_on = 1;
        set.gear_handle = 1;
        // the state set here (height, sink rate, airspeed, ground contact,
        // stall warning) stands as a replay gives it: the user's flight step
        // would compute it anew
        set.replay_mode = 1;
        set.atc_chatter = 0;
        mnw.prd = 0.05f;
        mnw.puff20 = mnw.puff10 = mnw.puff02 = 0;
        msc.time_run += 100.0f;  // the call timers run on from the previous test
        g_sounds.clear();
        ASSERT_TRUE(avio_working());
    }
    static float ground;

    // One cycle of the user's aircraft at h ft above the ground sinking at
    // fpm ft/min, one second after the previous (a 1 Hz tick).
    void second_at(float h_ft, float fpm)
    {
        flit_struct& f = flt[0];
        f.y = ground + pln[0].h_eqlbm + h_ft * k_ft;
        f.vy = fpm * k_ft / 60.0f;
        msc.time_run += 1.0f;
        mnw.puff1 = 1;
        update_plane_cycle(0);
        mnw.puff1 = 0;
    }
};
int CycleCalls::ksbd = -1;
float CycleCalls::ground = 0.0f;

}  // namespace

TEST_F(CycleCalls, HeightAboveGroundAndTheRegionKept)
{
    const float lat_ref = env.lat_ref, lon_ref = env.lon_ref;
    second_at(520.0f, 0.0f);
    EXPECT_NEAR(flt[0].y_agl / k_ft, 520.0f, 0.5f);
    EXPECT_EQ(env.lat_ref, lat_ref);
    EXPECT_EQ(env.lon_ref, lon_ref);
    // 1000 ft per inch of mercury set above the sea-level pressure
    nav.baro_set = atm.sea_press_HG + 0.5f;
    second_at(520.0f, 0.0f);
    EXPECT_NEAR(flt[0].h_ind - flt[0].h, 500.0f * k_ft, 0.05f);
}

TEST_F(CycleCalls, GroundProximityCalls)
{
    struct row {
        const char* what;
        int warn2;
        float h_ft, fpm;
        int gear_handle;
        float v_ind;
        int buffer;  // -1: no call
    };
    // sink and pull-up limits at 520 ft: -1832 and -2644 ft/min (first system)
    const row rows[] = {
        {"pull up", 0, 520, -3000, 1, 100, 25},
        {"sink rate", 0, 520, -2000, 1, 100, 24},
        {"gentle", 0, 520, -1500, 1, 100, -1},
        {"too low, gear up", 0, 300, -100, 0, 60, 26},
        {"gear up but fast", 0, 300, -100, 0, 500, -1},
        {"second system: 520 ft limits -3080, -4360", 1, 520, -3500, 1, 100, 24},
        {"second system, above its sink limit", 1, 520, -3000, 1, 100, -1},
        {"above 2500 ft", 0, 3000, -9000, 1, 100, -1},
    };
    for (const row& r : rows) {
        pln[0].warn2EQ = r.warn2;
        set.gear_handle = r.gear_handle;
        flt[0].v_ind = r.v_ind;
        g_sounds.clear();
        msc.time_run += 10.0f;
        second_at(r.h_ft, r.fpm);
        int calls = 0;
        for (int b : {24, 25, 26}) calls += count_sound(b);
        if (r.buffer < 0)
            EXPECT_EQ(calls, 0) << r.what;
        else {
            EXPECT_EQ(calls, 1) << r.what;
            EXPECT_EQ(count_sound(r.buffer), 1) << r.what;
        }
    }
}

TEST_F(CycleCalls, PullUpAtMostEveryTwoSeconds)
{
    std::vector<float> at;
    for (int k = 0; k < 10; ++k) {
        g_sounds.clear();
        second_at(520.0f, -3000.0f);
        if (count_sound(25)) at.push_back(msc.time_run);
    }
    ASSERT_GE(at.size(), 3u);
    for (size_t k = 1; k < at.size(); ++k) EXPECT_GE(at[k] - at[k - 1], 2.0f);
}

TEST_F(CycleCalls, HundredFeetOncePerDescent)
{
    const int b100 = 31 + 5;  // 1000, 500, 400, 300, 200, 100
    second_at(150.0f, 0.0f);
    g_sounds.clear();
    second_at(110.0f, 0.0f);
    EXPECT_EQ(count_sound(b100), 0);
    second_at(90.0f, 0.0f);
    EXPECT_EQ(count_sound(b100), 1);
    second_at(80.0f, 0.0f);
    second_at(95.0f, 0.0f);
    EXPECT_EQ(count_sound(b100), 1) << "once while below";
    second_at(120.0f, 0.0f);
    second_at(90.0f, 0.0f);
    EXPECT_EQ(count_sound(b100), 2) << "again after climbing back above";
    // on the ground no call, but the flag follows
    flt[0].onground_all = 1;
    second_at(120.0f, 0.0f);
    second_at(90.0f, 0.0f);
    EXPECT_EQ(count_sound(b100), 2);
    flt[0].onground_all = 0;
}

TEST_F(CycleCalls, AvionicsOffSilencesTheCalls)
{
    set.avionics_on = 0;
    pln[0].has_stallwarn = 1;
    flt[0].stallwarning = 1;
    for (int k = 0; k < 5; ++k) {
        mnw.puff10 = 1;
        mnw.puff02 = 1;
        second_at(k % 2 ? 90.0f : 520.0f, -3000.0f);
    }
    mnw.puff10 = mnw.puff02 = 0;
    EXPECT_TRUE(g_sounds.empty());
    // powered again: the stall horn starts looping on the next 10 Hz tick
    set.avionics_on = 1;
    mnw.puff10 = 1;
    second_at(3000.0f, 0.0f);
    mnw.puff10 = 0;
    EXPECT_EQ(count_sound(13), 1);
    flt[0].stallwarning = 0;
}

TEST_F(CycleCalls, MarkerBeaconsLightAndSound)
{
    nav.marker_panel = 1;
    nav.beacon_aud = 1;
    second_at(1000.0f, 0.0f);  // finds the aircraft's latitude and longitude
    const int n = nav_wrl_max;  // the last navaid stands in as a marker
    ASSERT_GE(n, 0);
    const int type0 = nav_type[n];
    const float lat0 = nav_lat[n], lon0 = nav_lon[n];
    const char inreg0 = nav_inreg[n];
    nav_inreg[n] = 1;
    struct row {
        int type;
        float offset;   // degrees from the aircraft in latitude and longitude
        float tenths;   // mnw.net_time x 10
        int om, mm, im;
        int buffer;     // started on this tick (-1 none)
    };
    const row rows[] = {
        {7, 0.007f, 2, 1, 0, 0, 43},  // outer marker in range, dashes in the first half second
        {7, 0.007f, 3, 1, 0, 0, -1},  // still lit: no new start
        {7, 0.007f, 7, 0, 0, 0, -1},
        {7, 0.009f, 2, 0, 0, 0, -1},  // out of range
        {8, 0.003f, 1, 0, 1, 0, 42},  // middle marker: dot
        {8, 0.003f, 2, 0, 0, 0, -1},
        {8, 0.003f, 5, 0, 1, 0, 43},  // then dash
        {9, 0.001f, 3, 0, 0, 1, 42},  // inner marker: dots
        {9, 0.003f, 3, 0, 0, 0, -1},
    };
    for (const row& r : rows) {
        nav_type[n] = r.type;
        nav_lat[n] = flt[0].lat + r.offset;
        nav_lon[n] = flt[0].lon - r.offset;
        mnw.net_time = r.tenths / 10.0f;
        g_sounds.clear();
        mnw.puff10 = 1;
        update_plane_cycle(0);
        mnw.puff10 = 0;
        EXPECT_EQ(nav.om_lit, r.om) << r.type << " " << r.offset << " " << r.tenths;
        EXPECT_EQ(nav.mm_lit, r.mm) << r.type << " " << r.offset << " " << r.tenths;
        EXPECT_EQ(nav.im_lit, r.im) << r.type << " " << r.offset << " " << r.tenths;
        EXPECT_EQ(count_sound(42) + count_sound(43), r.buffer < 0 ? 0 : 1) << r.type << " " << r.tenths;
        if (r.buffer >= 0) {
            EXPECT_EQ(count_sound(r.buffer), 1) << r.type << " " << r.tenths;
        }
    }
    nav_type[n] = type0;
    nav_lat[n] = lat0;
    nav_lon[n] = lon0;
    nav_inreg[n] = inreg0;
}

TEST_F(CycleCalls, RadioChatterSpacedByTrafficDensity)
{
    set.atc_chatter = 1;
    mnw.verbal_timeout = 0.0f;
    mnw.elapsed_time = 10.0f;
    fpl.onfile = fpl.activated = 0;
    atc.vectors_in_progress = 0;
    struct row {
        float density, lo, hi;  // seconds between two chatters (the buffers' own length aside)
    };
    const row rows[] = {{0.0f, 30.0f, 121.0f}, {1.0f, 1.0f, 5.0f}};
    float longest = 0.0f;  // every chatter buffer's own length counts too
    for (int c = 45; c <= 94; ++c) longest = fltmax2(longest, sound_duration[c]);
    for (const row& r : rows) {
        msc.atc_density = r.density;
        second_at(3000.0f, 0.0f);  // the first chatter of this density sets the spacing
        std::vector<float> at;
        for (int k = 0; k < 600; ++k) {
            g_sounds.clear();
            second_at(3000.0f, 0.0f);
            for (int b : g_sounds)
                if (b >= 45 && b <= 94) at.push_back(msc.time_run);
        }
        ASSERT_GE(at.size(), 3u) << r.density;
        for (size_t k = 1; k < at.size(); ++k) {
            EXPECT_GE(at[k] - at[k - 1], r.lo) << r.density;
            EXPECT_LE(at[k] - at[k - 1], r.hi + longest + 1.0f) << r.density;
        }
    }
    // a flight plan on file or radar vectors keep the frequency quiet
    atc.vectors_in_progress = 1;
    g_sounds.clear();
    for (int k = 0; k < 200; ++k) second_at(3000.0f, 0.0f);
    for (int b : g_sounds) EXPECT_FALSE(b >= 45 && b <= 94) << b;
    atc.vectors_in_progress = 0;
    set.atc_chatter = 0;
}
