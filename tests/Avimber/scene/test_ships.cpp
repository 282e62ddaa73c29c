// The sea structures: their shape tables as start-up fills them, the deck
// tests of all four (points given in each model frame and turned by the
// ship's heading), the carrier's wires, catapult and landing-aid ball, and
// the layer under a real OpenGL context: setting off, culled structures
// keeping their decks, lights by day and night.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "INITGEN.h"
#include "KQ_GRAPH.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_VIEW_CONE.h"
#include "Kq_MNW.h"
#include "SCN_SHIPS.h"
#include "feedkit.h"
#include "scenery_fixture.h"
#include "shellkit.h"

namespace {

// Kept in double so expected positions are worked out in double and narrowed to float only at the
// end.
constexpr double k_d2r = 3.14159265358979323846 / 180.0;

// Every axis must agree within 0.001. The label is printed on failure, since the point index alone
// would not show up in the message.
void expect_xyz(const float* p, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(p[0], x, 1e-3f) << what;
    EXPECT_NEAR(p[1], y, 1e-3f) << what;
    EXPECT_NEAR(p[2], z, 1e-3f) << what;
}

// The user's aircraft over the model point (mx, mz) of a structure at
// (xc, zc) turned to heading psi.
void put_aircraft(float xc, float zc, float psi, float mx, float mz)
{
    // At heading 90, c is 0 and s is 1, so the bow point (0, -150) lands at xc + 150, zc: the bow
    // lies towards negative z in the model and swings to positive x.
    const double c = std::cos(psi * k_d2r), s = std::sin(psi * k_d2r);
    flt[0].x = xc + float(mx * c - mz * s);
    flt[0].z = zc + float(mx * s + mz * c);
}

// Sets the "no deck found" state by hand. The tests expect 49 to survive when no deck is hit and
// 110 to replace it over one, so a leftover value from an earlier call would hide a wrong answer.
void reset_deck_state()
{
    env.on_carr = env.on_frig = env.on_obj = 0;
    env.surf_type = 49;
    env.obj_y_top = 0.0f;
}

// The shape tables are filled once per suite because the tests only read them. The shared
// aircraft, settings and boat globals are written by the tests, so they are cleared before each
// one.
class ShipTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() { init_gen_shapes(); }
    void SetUp() override
    {
        std::memset(flt, 0, sizeof flt);
        std::memset(&set, 0, sizeof set);
        for (int s = 0; s < ENV_BOAT_DIM; ++s)
            env.boat_x[s] = env.boat_y[s] = env.boat_z[s] = env.boat_psi[s] = env.boat_the[s] = env.boat_phi[s] = 0;
        reset_deck_state();
    }
};

TEST_F(ShipTables, StartUpFillsTheShapesAtTheirSpotPoints)
{
    // Indices are point, then low (0) or high (1) end, then x, y, z.
    expect_xyz(carr_pxyz[0][0], -8, -10, 140, "carrier 0 low");
    expect_xyz(carr_pxyz[0][1], -15, 10, 155, "carrier 0 high");
    expect_xyz(carr_pxyz[14][0], -15, 18, -154, "carrier 14 low");
    expect_xyz(carr_pxyz[14][1], -15, 21, -154, "carrier 14 high");
    expect_xyz(carr_pxyz[23][1], 36, 21, 98, "carrier 23");
    // rings: corner order (x-, z+), (x-, z-), (x+, z-), (x+, z+) around x 28, z 11
    expect_xyz(carr_pxyz[24][0], 22, 21, 21, "ring 24");
    // Corner 2 is (x+, z-): 28 + 6 = 34 and 11 - 10 = 1. Ring 48 has the same centre but is only
    // 0.4 to each side, at height 51.
    expect_xyz(carr_pxyz[26][0], 34, 21, 1, "ring 24 corner 2");
    expect_xyz(carr_pxyz[48][0], 27.6f, 51, 11.4f, "ring 48");
    expect_xyz(carr_pxyz[50][0], 28.4f, 51, 10.6f, "ring 48 corner 2");

    // lights: port edge 0..19, centre line 20..40, starboard edge 41..62
    expect_xyz(carr_lxyz[0], -10.5f, 21, 158.73f, "light 0");
    expect_xyz(carr_lxyz[19], -35, 21, -46, "light 19");
    expect_xyz(carr_lxyz[41], 13, 21, 154.94f, "light 41");
    expect_xyz(carr_lxyz[62], -18.39f, 21, -71, "light 62");
    // The centre line runs between the midpoints of the two edges' end lights, from (1.25,
    // 156.835) to (-26.695, -58.5). Its 21 lights step by 1/21 of that length, so light 40 stands
    // at 20/21, one step short of the far end.
    const float m0x = (-10.5f + 13) / 2, m0z = (158.73f + 154.94f) / 2;
    const float m1x = (-35 - 18.39f) / 2, m1z = (-46 - 71) / 2.0f;
    expect_xyz(carr_lxyz[20], m0x, 21, m0z, "light 20");
    expect_xyz(carr_lxyz[40], m0x + (m1x - m0x) * 20 / 21, 21, m0z + (m1z - m0z) * 20 / 21, "light 40");
    expect_xyz(carr_lxyz[66], -35, 23, 76, "lens");

    // frigate: points 7..12 mirror 5..0 in x
    for (int k = 0; k <= 5; ++k)
        for (int l = 0; l < 2; ++l) {
            // Index 12 - k pairs 12 with 0 down to 7 with 5. Point 6 would pair with itself and is
            // not checked.
            EXPECT_FLOAT_EQ(frig_pxyz[12 - k][l][0], -frig_pxyz[k][l][0]) << k;
            EXPECT_FLOAT_EQ(frig_pxyz[12 - k][l][1], frig_pxyz[k][l][1]) << k;
            EXPECT_FLOAT_EQ(frig_pxyz[12 - k][l][2], frig_pxyz[k][l][2]) << k;
        }
    expect_xyz(frig_pxyz[7][1], 15, 8, -60, "frigate 7");

    // rig box 5: bottom scaled by 0.95, top not; box 6: top scaled by 0.75
    expect_xyz(oilr_pxyz[20][0], -14 * 0.95f, 95, 90 + 14 * 0.95f, "box 5 bottom");
    expect_xyz(oilr_pxyz[20][1], -14, 97, 104, "box 5 top");
    expect_xyz(oilr_pxyz[22][1], 14, 97, 76, "box 5 top corner 2");
    expect_xyz(oilr_pxyz[24][0], 30, 110, 40, "box 6 bottom");
    // Box n starts at entry 4n. Box 6 is centred on x 35, z 35 with half-size 5, and its top
    // shrinks to 5 * 0.75 = 3.75.
    expect_xyz(oilr_pxyz[24][1], 35 - 3.75f, 120, 35 + 3.75f, "box 6 top");

    // Each tip is its boom foot plus 106 along the boom's elevation. Crane 1: 35 + 106 cos 40 =
    // 116.2 and 117 + 106 sin 40 = 185.1. Crane 3 reaches towards negative x, hence the minus
    // signs.
    const auto tips = orig_crane_tips();
    expect_xyz(tips[0], float(35 + 106 * std::cos(40 * k_d2r)), float(117 + 106 * std::sin(40 * k_d2r)), 5, "crane 1");
    expect_xyz(tips[1], float(35 + 106 * std::cos(15 * k_d2r)), float(115 + 106 * std::sin(15 * k_d2r)), 35, "crane 2");
    expect_xyz(tips[2], float(-35 - 106 * std::cos(45 * k_d2r)), float(115 + 106 * std::sin(45 * k_d2r)), 0, "crane 3");
}

// ---------------------------------------------------------------- decks

struct deck_case {
    const char* what;
    // Indexes the env.boat_ arrays and also selects which deck function the test calls.
    int slot;
    float mx, mz;  // model-frame point
    int on;        // expected over a deck
};

// The parameter is the ship's heading in degrees. Because points are given in the model frame, the
// expected answers are the same for every heading.
class Decks : public ShipTables, public ::testing::WithParamInterface<float> {};

TEST_P(Decks, ModelFramePointsTurnWithTheShip)
{
    const float psi = GetParam();
    // The points bracket the outlines: x -30 is on the carrier at z 0 but off it at z 120, where
    // the deck is narrower, and the frigate's deck holds x 0 but not x 17 at z 55.
    static const deck_case cases[] = {
        {"carrier main deck", SHIP_CARR, 0, 0, 1},      {"carrier bow", SHIP_CARR, 0, -150, 1},
        {"carrier port sponson", SHIP_CARR, -30, 0, 1}, {"carrier starboard sponson", SHIP_CARR, 30, 50, 1},
        {"carrier abeam port", SHIP_CARR, -30, 120, 0}, {"carrier past the stern", SHIP_CARR, 0, 170, 0},
        {"carrier abeam starboard", SHIP_CARR, 40, 0, 0}, {"frigate helideck", SHIP_FRIG, 0, 55, 1},
        {"frigate bow", SHIP_FRIG, 0, -20, 0},          {"frigate beside the deck", SHIP_FRIG, 17, 55, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_deck_state();
        // A position away from the origin makes a deck test that forgets to subtract the ship's
        // place fail.
        env.boat_x[c.slot] = 1000.0f;
        env.boat_z[c.slot] = -2000.0f;
        env.boat_psi[c.slot] = psi;
        put_aircraft(1000.0f, -2000.0f, psi, c.mx, c.mz);
        if (c.slot == SHIP_CARR)
            carr_deck_logic(1000.0f, -2000.0f);
        else
            frig_deck_logic(1000.0f, -2000.0f);
        EXPECT_EQ(c.slot == SHIP_CARR ? env.on_carr : env.on_frig, c.on);
        EXPECT_EQ(env.surf_type, c.on ? 110 : 49);
        // on_obj belongs to the platform and rig decks, so a ship's deck must leave it at 0.
        EXPECT_EQ(env.on_obj, 0);
    }
}

// 0 leaves the axes alone, 90 shows up swapped axes or a wrong sign, and 217 makes both sine and
// cosine negative and unequal.
INSTANTIATE_TEST_SUITE_P(Headings, Decks, ::testing::Values(0.0f, 90.0f, 217.0f));

TEST_F(ShipTables, PlatformAndRigHelidecksGiveTheirHeights)
{
    struct rig_case {
        const char* what;
        int rig;
        float mx, mz;
        int on;
        // Deck height above the structure's own base; rows that miss the deck leave it 0 and it is
        // not compared.
        float top;
    } cases[] = {{"platform helideck", 0, 5, 60, 1, 60},  {"platform hull", 0, 0, 0, 0, 0},
                 {"rig helideck", 1, 0, 90, 1, 97},       {"rig beside its helideck", 1, 0, 110, 0, 0},
                 {"rig middle", 1, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_deck_state();
        // The headings are 0 from SetUp, so model offsets can be added without turning them.
        flt[0].x = 500.0f + c.mx;
        flt[0].z = 700.0f + c.mz;
        if (c.rig)
            orig_deck_logic(500.0f, 3.0f, 700.0f);
        else
            opla_deck_logic(500.0f, 3.0f, 700.0f);
        EXPECT_EQ(env.on_obj, c.on);
        EXPECT_EQ(env.surf_type, c.on ? 110 : 49);
        if (c.on) {
            // The base height 3 passed in must be added: 63 for the platform, 100 for the rig.
            EXPECT_FLOAT_EQ(env.obj_y_top, 3.0f + c.top);
        }
    }
}

// ---------------------------------------------------------------- carrier logic

class Carrier : public ShipTables {
protected:
    void SetUp() override
    {
        // Must come first: the base SetUp zeroes the boat arrays and would wipe the position set
        // below.
        ShipTables::SetUp();
        env.boat_x[0] = -300.0f;
        env.boat_z[0] = 400.0f;
        env.boat_psi[0] = 217.0f;
    }
    // The position and heading here and in run() repeat the values from SetUp; change them
    // together or the points miss the deck.
    void at(float mx, float mz) { put_aircraft(-300.0f, 400.0f, 217.0f, mx, mz); }
    void run() { carr_deck_logic(-300.0f, 400.0f); }
};

TEST_F(Carrier, WireCatchesAboveTenOverTheDeckAndLetsGoTwoBelowIt)
{
    set.arresting_gear = 1;
    flt[0].onground_any = 1;
    at(-5.0f, 105.0f);  // in the landing area
    flt[0].v = 60.0f;
    run();
    EXPECT_EQ(set.hook_caught, 1);
    // 45 is the speed over the deck: 60 less a deck speed of 15.
    EXPECT_NEAR(set.hook_decel, 0.005f * 45.0f * 45.0f, 1e-4f);  // 10.125 m/s²

    set.hook_caught = 0;
    set.hook_decel = 0.0f;
    // Exactly 10 over the deck's 15, which must not catch: the limit is strict.
    flt[0].v = 25.0f;
    run();
    EXPECT_EQ(set.hook_caught, 0);

    set.arresting_gear = 0;  // hook up: no catch
    flt[0].v = 60.0f;
    run();
    EXPECT_EQ(set.hook_caught, 0);

    set.arresting_gear = 1;  // outside the landing area
    at(0.0f, -100.0f);
    run();
    EXPECT_EQ(set.hook_caught, 0);

    // caught at rest over the deck: held until 2 m/s slower than the deck
    set.hook_caught = 1;
    // 1.5 slower than the deck's 15 still holds, while 12.9 is 2.1 slower and lets go. The
    // aircraft is still at the point outside the landing area, so holding does not depend on being
    // inside it.
    flt[0].v = 13.5f;
    run();
    EXPECT_EQ(set.hook_caught, 1);
    flt[0].v = 12.9f;
    run();
    EXPECT_EQ(set.hook_caught, 0);
}

TEST_F(Carrier, CatapultArmsOnItsSpotWithAllWheelsAndNotWithTheHookCaught)
{
    flt[0].onground_all = 1;
    flt[0].v = 20.0f;
    at(-12.5f, -55.0f);
    run();
    EXPECT_EQ(set.cat_ready, 1);
    EXPECT_EQ(flt[0].parkbrake, 1.0f);

    // Each row breaks one of the arming conditions met above and keeps the others.
    struct {
        const char* what;
        int all, hook;
        float v, mx, mz;
    } no_arm[] = {{"some wheels", 0, 0, 20, -12.5f, -55}, {"hook caught", 1, 1, 20, -12.5f, -55},
                  {"too fast", 1, 0, 35.5f, -12.5f, -55}, {"off the spot", 1, 0, 20, 0, -55}};
    for (const auto& c : no_arm) {
        SCOPED_TRACE(c.what);
        // Clears what the previous run armed, so a 0 afterwards means this run did not arm.
        set.cat_ready = 0;
        flt[0].parkbrake = 0.0f;
        flt[0].onground_all = c.all;
        set.hook_caught = c.hook;
        flt[0].v = c.v;
        at(c.mx, c.mz);
        run();
        EXPECT_EQ(set.cat_ready, 0);
        EXPECT_EQ(flt[0].parkbrake, 0.0f);
    }
}

TEST(CarrierBall, TwoMetresPerDegreeOffFourDegreesRedBelowTwoLow)
{
    // The ball is 2 * (angle - 4), held within 4 either way: 12 degrees would give 16 and stops at
    // 4. Red needs more than 2 low, so 3 degrees, exactly -2, stays amber.
    struct {
        float angle, ball;
        int red;
    } cases[] = {{4, 0, 0}, {3, -2, 0}, {2.5f, -3, 1}, {5, 2, 0}, {12, 4, 0}, {-3, -4, 1}};
    for (const auto& c : cases) {
        // The 1000 of ground distance is split between x and z at 30 degrees, so the angle comes
        // out right only if both are used.
        const float d[3] = {float(1000 * std::sin(30 * k_d2r)), float(1000 * std::tan(c.angle * k_d2r)),
                            float(1000 * std::cos(30 * k_d2r))};
        // Neither expected value is -1, so the check fails if the function leaves red unwritten.
        int red = -1;
        EXPECT_NEAR(carr_ball(d, &red), c.ball, 1e-3f) << c.angle;
        EXPECT_EQ(red, c.red) << c.angle;
    }
}

// ---------------------------------------------------------------- the layer under GL

class ShipLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        init_gen_shapes();
        scenery::flat_region(33, -119);
        std::memset(flt, 0, sizeof flt);
        std::memset(&set, 0, sizeof set);
        std::memset(&scn, 0, sizeof scn);
        reset_deck_state();
        mnw.prd = 0.05f;
        mnw.paused = 1;  // the wakes stand still
        env.local_y_cg = -1.0e5f;
        flt[0].v = 1.0f;
        for (int s = 0; s < ENV_BOAT_DIM; ++s)
            env.boat_x[s] = env.boat_y[s] = env.boat_z[s] = env.boat_psi[s] = env.boat_the[s] = env.boat_phi[s] = 0;
        // Each structure stands 1000 from the carrier at the origin, far enough apart that no deck
        // overlaps another.
        env.boat_x[SHIP_CARR] = 0.0f, env.boat_z[SHIP_CARR] = 0.0f;
        env.boat_x[SHIP_FRIG] = 1000.0f, env.boat_z[SHIP_FRIG] = 0.0f;
        env.boat_x[SHIP_OPLA] = -1000.0f, env.boat_z[SHIP_OPLA] = 0.0f;
        env.boat_x[SHIP_ORIG] = 0.0f, env.boat_z[SHIP_ORIG] = 1000.0f;
        con.view_xyz[0] = 0.0f, con.view_xyz[1] = 100.0f, con.view_xyz[2] = 2000.0f;
        con.zoom_act = 1.0f;
        // A rise of 70 over 1000 is about 4.004 degrees, so the ball starts almost centred.
        atc.carr_dxyz[0] = 0.0f, atc.carr_dxyz[1] = 70.0f, atc.carr_dxyz[2] = 1000.0f;
        glDisable(GL_CULL_FACE);
        cone(1.0e5f);
    }
    void TearDown() override { OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1); }
    // a square cone of half-size L around (cx, cz)
    static void cone(float L, float cx = 0.0f, float cz = 0.0f)
    {
        // Corners go (x-, z+), (x-, z-), (x+, z-), (x+, z+).
        x0_cone = cx - L, z0_cone = cz + L;
        x1_cone = cx - L, z1_cone = cz - L;
        x2_cone = cx + L, z2_cone = cz - L;
        x3_cone = cx + L, z3_cone = cz + L;
    }
    // plot_ships also runs the deck tests, so a call changes env and set as well as returning the
    // primitives. Those are turned back to world coordinates, which lets tests compare them with
    // table points.
    static std::vector<feedkit::prim> draw()
    {
        feedkit::world_projection w(3000.0f);
        auto ps = feedkit::capture([] { plot_ships(); });
        w.unproject(ps);
        return ps;
    }
    // Kind 1 counts points, 2 lines, and 3 anything with three or more corners.
    static int count(const std::vector<feedkit::prim>& ps, int kind)
    {
        int n = 0;
        for (const auto& p : ps) n += kind == 3 ? p.kind >= 3 : p.kind == kind;
        return n;
    }
};

TEST_F(ShipLayer, SettingsOffDrawNothingAndOfferNoDeck)
{
    // Over the carrier's middle, a point that does count as deck once ships are drawn.
    put_aircraft(0, 0, 0, 0, 0);
    auto ps = draw();
    EXPECT_EQ(count(ps, 2), 0);
    EXPECT_EQ(count(ps, 1), 0);
    EXPECT_EQ(env.on_carr, 0);
    EXPECT_EQ(env.surf_type, 49);

    set.draw_ships = 1;
    set.draw_rigs = 1;
    ps = draw();
    EXPECT_GT(count(ps, 3), 100);
    EXPECT_GT(count(ps, 2), 50);  // rigging and lattice lines
    EXPECT_EQ(env.on_carr, 1);
    EXPECT_EQ(env.surf_type, 110);
}

TEST_F(ShipLayer, CulledStructuresAreNotDrawnButKeepTheirDecks)
{
    set.draw_ships = 1;
    set.draw_rigs = 1;
    // The cone reaches only 100 around (50000, 50000), while the structures lie within about 1000
    // of the origin.
    cone(100.0f, 50000.0f, 50000.0f);  // looking far away from every structure
    put_aircraft(0, 0, 0, 0, 0);
    set.cat_launch = 1;
    auto ps = draw();
    EXPECT_EQ(count(ps, 3), 0);
    EXPECT_EQ(env.on_carr, 1);
    EXPECT_EQ(set.cat_launch, 1);  // still on the deck: the launch goes on

    reset_deck_state();
    flt[0].x = -1000.0f, flt[0].z = 60.0f;  // on the platform's helideck
    draw();
    EXPECT_EQ(env.on_obj, 1);
    EXPECT_FLOAT_EQ(env.obj_y_top, 60.0f);

    reset_deck_state();
    flt[0].x = 5000.0f;  // off every deck: the launch ends
    draw();
    EXPECT_EQ(set.cat_launch, 0);
}

TEST_F(ShipLayer, ByDayOnlyTheLandingAidIsLitAtNightTheDecksToo)
{
    set.draw_ships = 1;
    set.draw_rigs = 1;
    flt[0].x = 5000.0f;
    scn.lite_rat_on = 0.0f;
    const auto day = draw();
    scn.lite_rat_on = 1.0f;
    const auto night = draw();
    // the ball and its six datum lights by day
    EXPECT_EQ(count(day, 1), 7);
    // 63 is the carrier's edge and centre-line lights, 0 to 62, on top of the 7 seen by day.
    EXPECT_GT(count(night, 1), 7 + 63 + 40 + 40);
    // the ball 2 m low at 1 degree low: the amber point at the lens raised by -2
    atc.carr_dxyz[1] = float(1000 * std::tan(3 * k_d2r));
    // 3 degrees gives a ball of -2, so the lens height 23 becomes 21. The night setting is still
    // on here.
    const auto low = draw();
    bool found = false;
    for (const auto& p : low)
        if (p.kind == 1 && std::fabs(p.v[0].x + 35.0f) < 0.5f && std::fabs(p.v[0].y - 21.0f) < 0.5f &&
            std::fabs(p.v[0].z - 76.0f) < 0.5f) {
            found = true;
            EXPECT_GT(p.v[0].g, 0.1f);  // amber, not red
        }
    EXPECT_TRUE(found);
}

}  // namespace
