// The carrier in the running simulator's scene: the carrier approach start
// with the carrier placed ahead of the trainer at KSBD, by day and by night.
// The night picture has deck-light pixels the day picture lacks, and the
// landing aid's amber ball shows. The pictures are kept in the test's working
// folder ("carrier_day.BMP", "carrier_night.BMP").
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "INITPLN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "glkit.h"
#include "sim_harness.h"
#include "testkit.h"

namespace {

constexpr int k_w = 1024, k_h = 768;

struct picture : glkit::picture {
    int at(size_t p, int c) const { return px[p * 3 + size_t(c)]; }
    int grey(size_t p) const { return (at(p, 0) + at(p, 1) + at(p, 2)) / 3; }
};

picture shot(const std::string& keep_as)
{
    picture p{glkit::grab(k_w, k_h)};
    if (!keep_as.empty()) p.save(keep_as);
    return p;
}

class CarrierScene : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        sim_harness::start();
    }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        msc.auto_fly = 0;
        msc.auto_views = 0;
        atm.use_real_wx = 0;
        for (int k = 0; k < 2; ++k) atm.cld_type[k] = 0;
        atm.rain = 0.0f;
    }

    // The carrier 4 km ahead of the trainer's start, then the approach start.
    static void approach(float hour)
    {
        sim_harness::midsummer_at(hour);
        init_flt_0(208, 201);
        sim_harness::frames(2);
        const float psi = flt[0].psi * 3.14159265f / 180.0f;
        env.boat_x[0] = flt[0].x + 4000.0f * std::sin(psi);
        env.boat_z[0] = flt[0].z - 4000.0f * std::cos(psi);
        env.boat_y[0] = env.local_y_cg;
        env.boat_psi[0] = flt[0].psi + 8.0f;
        set.draw_ships = 1;
        sim_harness::midsummer_at(hour);
        init_flt_0(1601, 0);
        // the forward view 8 degrees down: the deck on the glide path stands
        // above the panel
        con.view_type = 602;
        sim_harness::frames(2);
    }
};

TEST_F(CarrierScene, NightShowsDeckLightsTheDayLacksAndTheBallIsAmber)
{
    approach(12.0f);
    const float day_ratio = scn.lite_rat_on;
    const picture day = shot("carrier_day.BMP");
    approach(0.0f);
    ASSERT_GT(scn.lite_rat_on, day_ratio);
    const picture night = shot("carrier_night.BMP");

    // the same night without the carrier
    set.draw_ships = 0;
    sim_harness::frames(1);
    const picture empty = shot("");
    set.draw_ships = 1;

    int lit = 0, amber = 0;
    for (size_t p = 0; p < size_t(k_w) * k_h; ++p) {
        lit += night.grey(p) >= day.grey(p) + 60 && night.grey(p) >= empty.grey(p) + 60;
        const int r = night.at(p, 0), g = night.at(p, 1), b = night.at(p, 2);
        amber += r > 80 && g > 60 && std::abs(r - g) < 60 && b < g / 2;
    }
    EXPECT_GT(lit, 20);
    EXPECT_GT(amber, 0);
}

}  // namespace
