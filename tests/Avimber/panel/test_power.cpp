// Electrical and vacuum power as the instruments ask for it: the battery
// voltage available, the electrical system and the avionics, gyros that
// lost their vacuum or electric drive, and the shake of a vacuum gyro just
// after its vacuum returns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"

namespace {

class Power : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(static_cast<void*>(&flt[0]), 0, sizeof flt[0]);
        std::memset(static_cast<void*>(&pln[0]), 0, sizeof pln[0]);
        pln[0].num_engines = 2;
        flt[0].ENGN_bat_volt[0] = 0.5f;
        flt[0].ENGN_bat_volt[1] = 0.25f;
        flt[0].ENGN_bat_volt[2] = 0.75f;  // no third engine
        set.battery_on = 1;
        set.avionics_on = 1;
        msc.time_run = 1000.0f;
        msc.time_flt = 500.0f;
        nav.vac_ok_time = 1000.0f;
        nav.vac_off_time = 0.0f;
    }
};

TEST_F(Power, SwitchesAndFailure)
{
    struct row { const char* what; int battery, avionics, failure; float volts; int esys, avio; };
    const row rows[] = {
        {"all on", 1, 1, 0, 0.75f, 1, 1},
        {"battery off", 0, 1, 0, 0.0f, 0, 0},
        {"electrical failure", 1, 1, 6, 0.75f, 0, 0},
        {"electrical failure pending", 1, 1, 5, 0.75f, 1, 1},
        {"avionics off", 1, 0, 0, 0.75f, 1, 0},
    };
    for (const row& r : rows) {
        set.battery_on = r.battery;
        set.avionics_on = r.avionics;
        flt[0].fail_stat[36] = r.failure;
        EXPECT_FLOAT_EQ(tot_volt_avail(), r.volts) << r.what;
        EXPECT_EQ(esys_working(), r.esys) << r.what;
        EXPECT_EQ(avio_working(), r.avio) << r.what;
    }
    // flat batteries: nothing works
    flt[0].fail_stat[36] = 0;
    set.battery_on = set.avionics_on = 1;
    flt[0].ENGN_bat_volt[0] = flt[0].ENGN_bat_volt[1] = 0.0f;
    EXPECT_EQ(esys_working(), 0);
    EXPECT_EQ(avio_working(), 0);
}

TEST_F(Power, AGliderUsesEngineZero)
{
    pln[0].num_engines = 0;
    EXPECT_FLOAT_EQ(tot_volt_avail(), 0.5f);
    pln[0].num_engines = 8;
    EXPECT_FLOAT_EQ(tot_volt_avail(), 1.5f);
    pln[0].num_engines = 40;  // a count beyond the engines the record has
    EXPECT_FLOAT_EQ(tot_volt_avail(), 1.5f);
}

TEST_F(Power, VacuumGyroSpinsDown)
{
    float rat = -1.0f;
    EXPECT_EQ(fail_vac_elec(1, &rat), 0);  // the vacuum works now
    EXPECT_EQ(rat, -1.0f);
    nav.vac_ok_time = 1000.0f - 90.0f;
    EXPECT_EQ(fail_vac_elec(1, &rat), 1);
    EXPECT_FLOAT_EQ(rat, 0.5f);
    nav.vac_ok_time = 1000.0f - 360.0f;
    EXPECT_EQ(fail_vac_elec(1, &rat), 1);
    EXPECT_FLOAT_EQ(rat, 2.0f);
}

TEST_F(Power, ElectricGyroBelowHalfAVolt)
{
    float rat = -1.0f;
    pln[0].num_engines = 1;
    struct row { float volts; int lost; float rat; };
    for (const row& r : {row{0.25f, 1, 0.5f}, row{0.0f, 1, 1.0f}, row{0.5f, 0, -1.0f}, row{0.9f, 0, -1.0f}}) {
        rat = -1.0f;
        flt[0].ENGN_bat_volt[0] = r.volts;
        EXPECT_EQ(fail_vac_elec(0, &rat), r.lost) << r.volts;
        EXPECT_FLOAT_EQ(rat, r.rat) << r.volts;
    }
    // the battery switch off counts as no voltage
    set.battery_on = 0;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    EXPECT_EQ(fail_vac_elec(0, &rat), 1);
    EXPECT_FLOAT_EQ(rat, 1.0f);
}

TEST_F(Power, GyroWiggleAfterTheVacuumReturns)
{
    const float k = 3.0f;
    flt[0].onground_any = 1;
    flt[0].ENGN_running[0] = 1;
    pln[0].en_type[0] = 0;
    const float s = std::sin(500.0f * k);
    nav.vac_off_time = 999.0f;  // recovered 1 s ago
    EXPECT_NEAR(gyro_wiggle(k), s * 7.5f, 1e-4f);
    nav.vac_off_time = 1000.0f;  // still low: full amplitude
    EXPECT_NEAR(gyro_wiggle(k), s * 10.0f, 1e-4f);
    nav.vac_off_time = 996.0f;
    EXPECT_EQ(gyro_wiggle(k), 0.0f);
    nav.vac_off_time = 999.0f;
    pln[0].en_type[0] = 1;
    EXPECT_NEAR(gyro_wiggle(k), s * 7.5f, 1e-4f);
    struct row { const char* what; int ground, running, type; };
    for (const row& r : {row{"in the air", 0, 1, 0}, row{"engine stopped", 1, 0, 0}, row{"turbine", 1, 1, 2}}) {
        flt[0].onground_any = r.ground;
        flt[0].ENGN_running[0] = r.running;
        pln[0].en_type[0] = r.type;
        EXPECT_EQ(gyro_wiggle(k), 0.0f) << r.what;
    }
}

}  // namespace
