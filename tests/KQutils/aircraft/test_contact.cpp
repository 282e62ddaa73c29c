// Ground contact of wheels, skids and airframe points: above the ground, a
// compressed spring, a capped descent, the catapult hold, castering, steering
// and friction limits, the slip-adaptive friction gain, blown tyres, dust,
// and the report block of a one-cycle dump against a hand-written text.
//
// Own test program: its stand-in replaces gearforcerep.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KQ_CONTACT.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "puffkit.h"

// ------------------------------------------------------------ the simulator's side, recorded

namespace {

int g_gearrep_calls = 0;
std::streamoff g_gearrep_at = -1;

}  // namespace

void gearforcerep()
{
    ++g_gearrep_calls;
    g_gearrep_at = cyc.tellp();
}

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;
constexpr float kTop = 12.0f;  // the flat surface: an object top 12 m up

// One contact point, as the force loop would hand it over.
struct point {
    int en = 52;
    float x = 1, y = -1.5f, z = -2;  // body axes from the centre of gravity
    float depth = 0.05f;             // below the surface (negative: above it)
    float vx = 0, vy = 0, vz = 0;    // the centre of gravity's velocity, world
    float spr = 100000, dmp = 0, lat = 0.8f, lon = 0.02f;
    float steer = 0, blown = 0, rad = 0.3f, roll = 0;
};

struct result {
    int hit;
    float def_y, steer, roll;
    float fside, fnrml, faxil, L, M, N;  // gear sums after the call
    float nrml;
};

void set_attitude(double the, double psi, double phi)
{
    flit_struct& f = flt[0];
    f.sinthe = float(std::sin(the * kDeg));
    f.costhe = float(std::cos(the * kDeg));
    f.sinpsi = float(std::sin(psi * kDeg));
    f.cospsi = float(std::cos(psi * kDeg));
    f.sinphi = float(std::sin(phi * kDeg));
    f.cosphi = float(std::cos(phi * kDeg));
}

float surface_at(float x, float z)
{
    float vx, vy, vz;
    int i = 0, j = 0;
    return find_local_y(x, z, &vx, &vy, &vz, &i, &j, 1, "test");
}

result touch(const point& p)
{
    flit_struct& f = flt[0];
    f.faxil_gear = f.fside_gear = f.fnrml_gear = 0;
    f.L = f.M = f.N = 0;
    f.nrml_force[p.en] = -1;
    // the centre of gravity placed so that the point lies depth below the surface
    const float xc = 100, zc = 200;
    float ox, oy, oz;
    lcl_to_wrl(p.x, p.y, p.z, &ox, &oy, &oz, 0);
    const float yc = surface_at(xc + ox, zc + oz) - p.depth - oy;
    result r{};
    r.steer = p.steer;
    r.roll = p.roll;
    r.hit = handle_contact_point(0, p.en, 0, xc, p.vx, p.x, 0, yc, p.vy, p.y, 0, &r.def_y, zc, p.vz, p.z, 0, p.spr,
                                 p.dmp, p.lat, p.lon, &r.steer, p.blown, p.rad, &r.roll);
    r.fside = f.fside_gear;
    r.fnrml = f.fnrml_gear;
    r.faxil = f.faxil_gear;
    r.L = f.L;
    r.M = f.M;
    r.N = f.N;
    r.nrml = f.nrml_force[p.en];
    return r;
}

class Contact : public ::testing::Test {
protected:
    void SetUp() override
    {
        init_con_constants();
        std::memset(&flt[0], 0, sizeof flt[0]);
        std::memset(&pln[0], 0, sizeof pln[0]);
        pln[0].m_max = 1000;  // kg: contact forces capped at 10 g of it
        set_attitude(0, 0, 0);
        mnw.planet = 0;
        mnw.lox = mnw.hix = mnw.loz = mnw.hiz = 0;
        mnw.prd = 0.04f;  // 25 steps a second
        mnw.puff20 = 0;
        env.on_obj = 1;
        env.obj_y_top = kTop;
        env.on_carr = env.on_frig = 0;
        env.surf_type = 110;
        set.cat_ready = set.cat_launch = 0;
        set.dump_cycle = 0;
        contact_reset_for_tests();
        puffkit::clear();
        g_gearrep_calls = 0;
    }
    float f_max() const { return 10.0f * con.g * pln[0].m_max; }
    // grip lost under load: 1 with no load, 0.1 at the largest force
    float load_factor(float F) const { return 1.0f - 0.9f * F / f_max(); }
};

}  // namespace

TEST_F(Contact, CasesOfTheContactTable)
{
    struct row {
        const char* what;
        point p;
        int cat;  // catapult armed
        int hit;
        float nrml, fside, faxil;  // NAN: not checked
        float def_y, steer;
    };
    const float F5 = 5000;  // 0.05 m on 100000 N/m
    auto P = [](auto set) {
        point p;
        set(p);
        return p;
    };
    const row table[] = {
        {"wheel 0.1 m above the ground", P([](point& p) { p.depth = -0.1f; }), 0, 0, NAN, 0, 0, 0, 0},
        {"nose wheel above the ground on an armed catapult", P([](point& p) { p.depth = -0.1f; }), 1, 1, 0, 0, 0, 0, 0},
        {"main wheel aft of the centre on an armed catapult", P([](point& p) { p.depth = -0.1f; p.z = 0.5f; }), 1, 0,
         NAN, 0, 0, 0, 0},
        {"wing tip ahead of the centre on an armed catapult", P([](point& p) { p.depth = -0.1f; p.en = 8; }), 1, 0, NAN,
         0, 0, 0, 0},
        {"compressed spring at rest", P([](point&) {}), 0, 1, F5, 0, 0, 0.05f, 0},
        // a point pressed straight down slips at its descent speed, straight ahead
        {"capped descent", P([](point& p) { p.vy = -100; p.dmp = 100000; }), 0, 1, f_max(), 0, f_max() * 0.02f, 0.05f,
         0},
        {"spring and damper", P([](point& p) { p.vy = -0.5f; p.dmp = 4000; }), 0, 1, F5 + 2000, 0, (F5 + 2000) * 0.02f * 0.5f,
         0.05f, 0},
        {"rising out of the ground: no pull", P([](point& p) { p.vy = 2; p.dmp = 4000; }), 0, 1, 0, 0, 0, 0.05f, 0},
        // rolling straight ahead at 10 m/s: rolling friction only, against the motion
        {"rolling", P([](point& p) { p.vz = -10; }), 0, 1, F5, 0, F5 * 0.02f, 0.05f, 0},
        // a free-castering wheel rolling at 0.5 m/s at 20 degrees to its axis turns half-way
        {"castering", P([](point& p) {
             p.steer = 99;
             p.vx = -0.5f * float(std::sin(20 * kDeg));
             p.vz = -0.5f * float(std::cos(20 * kDeg));
         }),
         0, 1, F5, 0, F5 * 0.02f * 0.5f, 0.05f, -10},
        {"castering above 1 m/s trails fully", P([](point& p) {
             p.steer = 91;
             p.vx = 3 * float(std::sin(30 * kDeg));
             p.vz = -3 * float(std::cos(30 * kDeg));
         }),
         0, 1, F5, 0, F5 * 0.02f, 0.05f, 30},
    };
    for (const row& r : table) {
        SetUp();
        set.cat_ready = r.cat;
        const result g = touch(r.p);
        EXPECT_EQ(g.hit, r.hit) << r.what;
        if (!std::isnan(r.nrml)) {
            EXPECT_NEAR(g.nrml, r.nrml, 1e-3 * std::fmax(1.0f, r.nrml)) << r.what;
            EXPECT_NEAR(g.fnrml, r.nrml, 1e-3 * std::fmax(1.0f, r.nrml)) << r.what;
        } else {
            EXPECT_EQ(g.nrml, -1.0f) << r.what << ": no contact leaves the part's normal force";
            EXPECT_EQ(g.fnrml, 0.0f) << r.what;
        }
        EXPECT_NEAR(g.fside, r.fside, 0.05) << r.what;
        EXPECT_NEAR(g.faxil, r.faxil, 0.05) << r.what;
        EXPECT_NEAR(g.def_y, r.def_y, 1e-5) << r.what;
        if (r.p.steer > 90) {
            EXPECT_NEAR(g.steer, r.steer, 1e-3) << r.what;
        }
    }
}

TEST_F(Contact, ForcesActAtThePointRaisedByItsPenetration)
{
    // 5000 N up at (1, -1.5, -2): rolls the left wing down, pitches the nose up
    point p;
    p.vz = -10;  // and 100 N of rolling drag, at the raised point
    const result g = touch(p);
    ASSERT_EQ(g.hit, 1);
    EXPECT_NEAR(g.L, -5000, 0.5);
    EXPECT_NEAR(g.M, 10000 + 100 * (-1.5 + 0.05), 0.5);
    EXPECT_NEAR(g.N, 100 * 1, 0.05);
    EXPECT_NEAR(g.roll, 10, 1e-4) << "the tyre rolls at the ground speed";
}

TEST_F(Contact, CompressionInABank)
{
    // 30 degrees of bank: the normal force stays vertical in the world, and the
    // compression along the body's y axis is the penetration times cos 30
    set_attitude(0, 0, 30);
    point p;
    p.x = 0;
    const result g = touch(p);
    ASSERT_EQ(g.hit, 1);
    EXPECT_NEAR(g.def_y, 0.05 * std::cos(30 * kDeg), 1e-5);
    EXPECT_NEAR(g.nrml, 5000, 0.5);
    EXPECT_NEAR(g.fnrml, 5000 * std::cos(30 * kDeg), 0.5);
    EXPECT_NEAR(g.fside, -5000 * std::sin(30 * kDeg), 0.5);  // the world's up is to the body's left
}

TEST_F(Contact, SideFrictionLimits)
{
    // sliding sideways to the right at 1 m/s: full side friction against it,
    // less under a heavy load
    point p;
    p.vx = 1;
    result g = touch(p);
    const float full = 5000 * 0.8f * load_factor(5000);
    EXPECT_NEAR(g.fside, -full, 0.5);

    // at 8 steps a second the side friction is half that at 25
    SetUp();
    mnw.prd = 0.125f;
    p.vx = 1;
    g = touch(p);
    EXPECT_NEAR(g.fside, -0.5f * full, 0.5);
    SetUp();
    mnw.prd = 0.0f;  // no step yet: full grip
    g = touch(p);
    EXPECT_NEAR(g.fside, -full, 0.5);

    // a steered wheel rolling straight: the side force follows its slip angle;
    // with a spring-linked nose wheel at most |b| x nosewheel_k
    SetUp();
    p = point();
    p.vz = -10;
    p.steer = 10;
    g = touch(p);
    EXPECT_NEAR(g.fside, full, 0.5) << "turned right, it pulls right";
    SetUp();
    pln[0].nosewheel_k = 50;  // N per degree
    g = touch(p);
    EXPECT_NEAR(g.fside, 10 * 50 * load_factor(5000), 0.5);
    EXPECT_NEAR(g.steer, 10, 0) << "a steered wheel keeps its angle";
}

TEST_F(Contact, FrictionGainFollowsTheSlip)
{
    // a slow steady skid to the left: the gain grows by half each call up to 50
    point p;
    p.en = 54;
    p.vx = -0.001f;
    const float unit = touch(p).fside;  // gain 1
    ASSERT_GT(unit, 0.0f);
    float g = 1;
    for (int k = 1; k < 14; ++k) {
        g = std::fmin(g * 1.5f, 50.0f);
        EXPECT_NEAR(touch(p).fside / unit, g, 1e-3 * g) << k;
    }
    // a slip that flips every call halves it (from the next call on), down to 1
    for (int k = 0; k < 10; ++k) {
        p.vx = -p.vx;
        EXPECT_NEAR(std::fabs(touch(p).fside / unit), g, 1e-3 * g) << k;
        g = std::fmax(g * 0.5f, 1.0f);
    }
    // each part keeps its own gain
    p.en = 55;
    EXPECT_NEAR(std::fabs(touch(p).fside / unit), 1.0f, 1e-3);
}

TEST_F(Contact, BlownTyreRidesOnItsRim)
{
    // the wheel's angle starts at 0: q = 0.85, the point rises by
    // (0.8 - 0.34) x 0.3 m and the rolling friction gains 0.85
    point p;
    p.en = 53;
    p.depth = 0.2f;
    p.blown = 1;
    p.vz = -10;
    result g = touch(p);
    const float d0 = 0.2f - 0.46f * 0.3f;
    EXPECT_NEAR(g.nrml, 100000 * d0, 2);
    EXPECT_NEAR(g.faxil, 100000 * d0 * (0.02f + 0.85f), 2);

    // rolling at a speed that turns the wheel a quarter turn in a step: q = 0.45
    p.roll = 90.0f * 0.3f / (180.0f / 3.14159265f * 0.04f);
    g = touch(p);
    const float d1 = 0.2f - (0.8f - 0.4f * 0.45f) * 0.3f;
    EXPECT_NEAR(g.nrml, 100000 * d1, 2);

    // no tyre radius: nothing turns, nothing becomes infinite
    p.rad = 0;
    g = touch(p);
    EXPECT_TRUE(std::isfinite(g.nrml) && std::isfinite(g.faxil));
    p.rad = 0.3f;
    p.roll = INFINITY;
    g = touch(p);
    EXPECT_TRUE(std::isfinite(g.nrml) && std::isfinite(g.faxil));
}

TEST_F(Contact, ScrapingWingsAndBodiesRaiseDust)
{
    pln[0].size_z = 10;
    point p;
    p.en = 9;  // right wing tip
    p.x = 5;
    p.y = 0;
    p.z = 0;
    p.vz = -25;  // half of 50 m/s: a puff of a twentieth of the length
    mnw.puff20 = 1;
    ASSERT_EQ(touch(p).hit, 1);
    ASSERT_EQ(puffkit::live().size(), 1u);
    const puffkit::puff u = puffkit::live()[0];
    const float y = surface_at(105, 200) - 0.05f;
    EXPECT_NEAR(u.x, 105, 1e-3);
    EXPECT_NEAR(u.z, 200, 1e-3);
    EXPECT_NEAR(u.y, y + 0.25f, 1e-3);
    EXPECT_NEAR(u.miny, y - 0.25f, 1e-3);
    // size 0.5 m, growth 1, life 3 s, each drawn within the pool's spread
    EXPECT_GE(u.size, 0.85f * 0.5f - 1e-5f);
    EXPECT_LE(u.size, 1.15f * 0.5f + 1e-5f);
    EXPECT_GE(u.dsize, 0.1f * 0.5f - 1e-5f);
    EXPECT_LE(u.dsize, 0.2f * 0.5f + 1e-5f);
    EXPECT_GE(u.life, 0.85f * 3.0f - 1e-5f);
    EXPECT_LE(u.life, 1.15f * 3.0f + 1e-5f);
    EXPECT_EQ(u.vx, 0.0f);
    EXPECT_EQ(u.vy, 0.0f);
    EXPECT_EQ(u.vz, 0.0f);
    EXPECT_EQ(u.kind, 0);
    EXPECT_EQ(u.alpha, 1.0f);
    EXPECT_EQ(u.rev, 0);

    struct row {
        int en, tick;
        size_t puffs;
    };
    const row table[] = {{8, 1, 1}, {19, 1, 1}, {36, 1, 1}, {46, 1, 1}, {20, 1, 0}, {47, 1, 0},
                         {52, 1, 0}, {0, 1, 0},  {9, 0, 0}};
    for (const row& r : table) {
        puffkit::clear();
        mnw.puff20 = r.tick;
        p.en = r.en;
        touch(p);
        EXPECT_EQ(puffkit::live().size(), r.puffs) << r.en;
    }
    // no puff without contact
    puffkit::clear();
    mnw.puff20 = 1;
    p.en = 9;
    p.depth = -0.5f;
    EXPECT_EQ(touch(p).hit, 0);
    EXPECT_TRUE(puffkit::live().empty());
}

TEST_F(Contact, PartsOutsideTheTablesTouchNothing)
{
    float def = 7, steer = 0, roll = 0;
    EXPECT_EQ(handle_contact_point(0, 57, 0, 0, 0, 0, 0, 0, 0, -1, 0, &def, 0, 0, 0, 0, 1e5f, 0, 1, 1, &steer, 0,
                                   0.3f, &roll),
              0);
    EXPECT_EQ(handle_contact_point(8, 52, 0, 0, 0, 0, 0, 0, 0, -1, 0, &def, 0, 0, 0, 0, 1e5f, 0, 1, 1, &steer, 0,
                                   0.3f, &roll),
              0);
    EXPECT_EQ(flt[0].fnrml_gear, 0.0f);
}

TEST_F(Contact, ReportBlockOfAOneCycleDump)
{
    MACIBM_open_streams();
    ASSERT_TRUE(cyc.is_open());
    cyc.flush();
    const std::streamoff start = cyc.tellp();

    // nose gear 1 of the part table, 0.0625 m into a surface 12 m up, rolling
    // ahead at 2 m/s: 80000 N/m give 5000 N, 2 % of it rolling drag
    pln[0].gear_def[52] = 0.25f;
    set.dump_cycle = 1;
    point p;
    p.en = 52;
    p.x = 0;
    p.z = -2;  // (100, 198): a point where the object top has no bump
    p.depth = 0.0625f;
    p.spr = 80000;
    p.vz = -2;
    // place the point at x = 0, z = pi/10 exactly, where the surface is flat
    const result g = [&] {
        flit_struct& f = flt[0];
        f.faxil_gear = f.fside_gear = f.fnrml_gear = 0;
        float def = 0, steer = 0, roll = 0;
        const float zc = 0.31415927f + 2.0f;
        const int hit = handle_contact_point(0, 52, 0, 0, 0, 0, 0, 13.4375f, 0, -1.5f, 0, &def, zc, p.vz, -2, 0,
                                             p.spr, 0, 0.8f, 0.02f, &steer, 0, 0.3f, &roll);
        result r{};
        r.hit = hit;
        r.nrml = f.nrml_force[52];
        return r;
    }();
    ASSERT_EQ(g.hit, 1);
    EXPECT_FLOAT_EQ(g.nrml, 5000);
    cyc.flush();
    const std::streamoff end = cyc.tellp();

    std::ifstream want_f(std::string(QUENMARK_TEST_SOURCE) + "fixtures/contact_report.txt", std::ios::binary);
    ASSERT_TRUE(want_f.is_open());
    const std::string want((std::istreambuf_iterator<char>(want_f)), {});
    std::ifstream got_f("Avimber.out", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(got_f)), {});
    ASSERT_GE((std::streamoff)all.size(), end);
    EXPECT_EQ(all.substr((size_t)start, (size_t)(end - start)), want);
    // the running gear totals follow the block
    EXPECT_EQ(g_gearrep_calls, 1);
    EXPECT_EQ(g_gearrep_at, start + (std::streamoff)want.size());

    // no report without the dump, and none from a point off the ground
    set.dump_cycle = 0;
    touch(p);
    set.dump_cycle = 1;
    p.depth = -1;
    touch(p);
    cyc.flush();
    EXPECT_EQ(cyc.tellp(), end);
    EXPECT_EQ(g_gearrep_calls, 1);
    set.dump_cycle = 0;
}
