// The basic flight instruments drawn in the shell's window and read back:
// the vertical-speed needle law, its one-second lag and its freeze; the
// altimeter needles (one turn per 1000, 10 000, 100 000 ft), the counter
// altimeter's drums, the barometer knob and its range; the vacuum gyro
// running down toward its error and freezing; two independent attitude
// indicators; flight-director bars; the rolled picture; the airspeed trend.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UPDATE_flight.h"
#include "P_UTILS.h"
#include "instrument_fixture.h"
#include "panelkit.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

class FlightInstruments : public instrument_fixture {
protected:
    void SetUp() override
    {
        instrument_fixture::SetUp();
        init_con_constants();
        pln[0].asi_kts = 1;
        nav.vac_ok_time = 2000.0f;  // the vacuum works
        nav.vac_off_time = 0.0f;
        nav.baro_set = 29.92f;
        set.autopilot_mode = 0;
        fim = flight_ins_memory{};
    }
    void TearDown() override
    {
        instrument_fixture::TearDown();
        mnw.mouse_clicked = mnw.now_dragging = 0;
    }
    // whether q holds a shape with the corners of n
    static bool has(const std::vector<shape>& q, const shape& n) { return has_within(q, n, 0.02f); }
};

}  // namespace

TEST(VviLaw, NeedleAnglesOfTheFaces)
{
    struct c { int type; float vvi; float want; };
    const c cases[] = {
        {123, 1000, 70},  {123, 3000, 150}, {123, 5000, 150}, {123, -1000, -70}, {123, 500, 35},
        {123, 2000, 110}, {122, 1000, 80},  {122, 2500, 160}, {126, 3500, 130},  {126, -3500, -130},
        {172, 1000, 30},  {125, 0, 0},
    };
    // 126 at 3500: trunc(60 + 110 x 0.5^0.65) = trunc(130.1)
    EXPECT_EQ(int(60 + 110 * std::pow(0.5, 0.65)), 130);
    for (const c& k : cases) EXPECT_FLOAT_EQ(vvi_needle_angle(k.type, k.vvi), k.want) << k.type << " at " << k.vvi;
    EXPECT_FLOAT_EQ(vvi_needle_angle(123, std::nanf("")), 0.0f);
}

TEST_F(FlightInstruments, VerticalSpeedLagsOneSecondAndFreezes)
{
    flt[0].vh_ind = 1000.0f / con.msctofpm;  // 1000 ft/min
    auto q = run(123, [] { update_VVI(); });
    EXPECT_NEAR(fim.vvi, 100.0f, 0.01f) << "a tenth of the way in a 0.1 s frame";
    for (int i = 0; i < 200; ++i) capture([] { update_VVI(); });
    EXPECT_NEAR(fim.vvi, 1000.0f, 0.5f);
    fim.vvi = 1000.0f;
    mnw.prd = 0.0f;  // a paused frame leaves the lag where it is
    q = run(123, [] { update_VVI(); });
    EXPECT_TRUE(has(q, needle(0, 0, 70 - 90, 26))) << "70 degrees from nine o'clock";
    mnw.prd = 0.1f;
    flt[0].fail_stat[6] = 6;
    flt[0].vh_ind = -3000.0f / con.msctofpm;
    capture([] { update_VVI(); });
    EXPECT_NEAR(fim.vvi, 1000.0f, 0.5f) << "frozen by the failed static port";
}

TEST_F(FlightInstruments, AltimeterNeedlesAndCounter)
{
    flt[0].h_ind = 1250.0f / con.mtrstoft;
    auto q = run(95, [] { update_altitude(); });
    EXPECT_NEAR(fim.n_ang[0], 450.0f, 0.05f);
    EXPECT_NEAR(fim.n_ang[1], 45.0f, 0.01f);
    EXPECT_NEAR(fim.n_ang[2], 4.5f, 0.01f);
    EXPECT_TRUE(has(q, needle(0, 0, fim.n_ang[0], 18)));
    EXPECT_TRUE(has(q, needle(0, 0, fim.n_ang[1], 19)));
    EXPECT_TRUE(has(q, needle(0, 0, fim.n_ang[2], 20)));
    // the general-aviation altimeter has no hundred-thousands needle
    q = run(94, [] { update_altitude(); });
    EXPECT_FALSE(has(q, needle(0, 0, fim.n_ang[2], 20)));
    // a failed altimeter keeps its needles
    flt[0].fail_stat[3] = 6;
    flt[0].h_ind = 5000.0f;
    run(94, [] { update_altitude(); });
    EXPECT_NEAR(fim.n_ang[0], 450.0f, 0.05f);
    flt[0].fail_stat[3] = 0;

    // counter altimeter at 12 345 ft: drums 1 2 3 4.5 and the fixed 0
    flt[0].h_ind = 12345.0f / con.mtrstoft;
    q = run(97, [] { update_altitude(); });
    std::vector<std::pair<float, float>> d;  // (x, digit) of the drums at y 19
    for (const shape& s : q)
        if (std::fabs(s.lo(2) * 512 - 246) < 0.01f && std::fabs((s.lo(1) + s.hi(1)) / 2 - (k_oy + 19.5f)) < 0.01f)
            d.push_back({s.lo(0), ((s.lo(3) + s.hi(3)) / 2 * 512 - 271) / 9});
    std::sort(d.begin(), d.end());
    ASSERT_EQ(d.size(), 5u);
    const float want[5] = {1, 2, 3, 4.5f, 0};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(d[size_t(i)].second, want[i], 0.02f) << i;
    EXPECT_NEAR(d[4].first - d[3].first, 11 - (-17 + 21), 0.01f) << "the fixed drum at x 11";
    EXPECT_TRUE(has(q, needle(0, 0, 0.36f * 12345.0f, 21)));
}

TEST_F(FlightInstruments, BarometerKnobStepsWithinItsRange)
{
    auto click = [](float x, float y) {
        mnw.mx = k_ox + x;
        mnw.my = k_oy + y;
        mnw.mouse_clicked = mnw.now_dragging = 1;
    };
    struct c { float start; float x, y; int type; float want; const char* what; };
    const c cases[] = {
        {29.92f, -42, -50, 94, 29.93f, "upper right half of the knob"},
        {29.92f, -52, -60, 94, 29.91f, "lower left half"},
        {34.995f, -42, -50, 94, 35.0f, "held at 35"},
        {0.005f, -52, -60, 94, 0.0f, "held at 0"},
        {29.92f, 55, -50, 94, 29.92f, "the right knob is only on the big altimeters"},
        {29.92f, 55, -50, 98, 29.93f, "the right knob of type 98"},
        {50.0f, 0, 200, 94, 35.0f, "a setting from a file beyond the range"},
        {-3.0f, 0, 200, 96, 0.0f, "below it"},
    };
    for (const c& k : cases) {
        nav.baro_set = k.start;
        click(k.x, k.y);
        run(k.type, [] { update_altitude(); });
        EXPECT_NEAR(nav.baro_set, k.want, 1e-4f) << k.what;
    }
    // held past the delay: 0.1 inHg per second
    nav.baro_set = 29.92f;
    click(-42, -50);
    mnw.mouse_clicked = 0;
    mnw.delay_dragging = 1;
    run(94, [] { update_altitude(); });
    EXPECT_NEAR(nav.baro_set, 29.93f, 1e-4f);
    mnw.delay_dragging = 0;
    // a value that is not a number is put back to the standard setting
    mnw.mouse_clicked = mnw.now_dragging = 0;
    nav.baro_set = std::nanf("");
    run(94, [] { update_altitude(); });
    EXPECT_FLOAT_EQ(nav.baro_set, 29.92f);
}

TEST_F(FlightInstruments, VacuumGyroRunsDownTowardItsErrorAndFreezes)
{
    fim.fail_err_set = 1;
    fim.the_fail_err = 20.0f;
    fim.phi_fail_err = -15.0f;
    flt[0].the = 10.0f;
    flt[0].phi = 30.0f;
    run(90, [] { update_arthoriz(0); });
    EXPECT_FLOAT_EQ(fim.n_the[0], 10.0f) << "powered: the attitude itself";
    EXPECT_FLOAT_EQ(fim.n_phi[0], 30.0f);
    // 90 s after the vacuum went: half run down, k = 0.25 toward attitude +
    // half the error
    nav.vac_ok_time = msc.time_run - 90.0f;
    flt[0].the = 0.0f;
    flt[0].phi = 0.0f;
    run(90, [] { update_arthoriz(0); });
    EXPECT_NEAR(fim.n_the[0], 10.0f + 0.25f * (0.0f + 10.0f - 10.0f), 1e-4f);
    EXPECT_NEAR(fim.n_phi[0], 30.0f + 0.25f * (-7.5f - 30.0f), 1e-4f);
    // 180 s and more: frozen
    nav.vac_ok_time = msc.time_run - 200.0f;
    const float the = fim.n_the[0], phi = fim.n_phi[0];
    flt[0].the = -40.0f;
    run(90, [] { update_arthoriz(0); });
    EXPECT_FLOAT_EQ(fim.n_the[0], the);
    EXPECT_FLOAT_EQ(fim.n_phi[0], phi);
    // an electric gyro keeps going on the vacuum's loss while the bus holds
    set.battery_on = 1;
    pln[0].num_engines = 1;
    flt[0].ENGN_bat_volt[0] = 24.0f;
    run(448, [] { update_arthoriz(0); });
    EXPECT_FLOAT_EQ(fim.n_the[0], -40.0f);
    // the drawn errors lie outside -10..10 within their bands
    for (int i = 0; i < 20; ++i) {
        fim.fail_err_set = 0;
        run(448, [] { update_arthoriz(0); });
        EXPECT_GE(std::fabs(fim.the_fail_err), 10.0f);
        EXPECT_LE(std::fabs(fim.the_fail_err), 40.0f);
        EXPECT_GE(std::fabs(fim.phi_fail_err), 10.0f);
        EXPECT_LE(std::fabs(fim.phi_fail_err), 20.0f);
    }
}

TEST_F(FlightInstruments, TwoAttitudeIndicatorsAreIndependent)
{
    fim.fail_err_set = 1;
    flt[0].the = 10.0f;
    run(90, [] { update_arthoriz(0); });
    nav.vac_ok_time = msc.time_run - 500.0f;  // both run down
    flt[0].the = 30.0f;
    run(90, [] { update_arthoriz(1); });
    run(90, [] { update_arthoriz(0); });
    EXPECT_FLOAT_EQ(fim.n_the[0], 10.0f);
    EXPECT_FLOAT_EQ(fim.n_the[1], 0.0f);
    // pitch shown up to 55 degrees
    nav.vac_ok_time = msc.time_run + 10.0f;
    flt[0].the = 80.0f;
    run(90, [] { update_arthoriz(1); });
    EXPECT_FLOAT_EQ(fim.n_the[1], 55.0f);
}

TEST_F(FlightInstruments, AttitudePictureRollsWithTheBank)
{
    fim.fail_err_set = 1;
    flt[0].phi = 30.0f;
    const auto q = run(90, [] { update_arthoriz(0); });
    // the bank ring's corner from texel (0, 384) sits at (-64, -64) turned
    // 30 degrees counter-clockwise about the origin, moved 2 left and 2 up
    const float r = 30.0f * 3.14159265f / 180.0f;
    const float x = -64 * std::cos(r) + 64 * std::sin(r), y = -64 * std::sin(r) - 64 * std::cos(r);
    bool found = false;
    for (const shape& s : q)
        for (const corner& c : s.c)
            if (std::fabs(c.s * 512) < 0.01f && std::fabs(c.t * 512 - 384) < 0.01f) {
                found = true;
                EXPECT_NEAR(c.x, k_ox - 2 + x, 0.05f);
                EXPECT_NEAR(c.y, k_oy + 2 + y, 0.05f);
            }
    EXPECT_TRUE(found);
}

TEST_F(FlightInstruments, FlightDirectorBarsOnlyInFlightDirectorMode)
{
    fim.fail_err_set = 1;
    pln[0].has_DC_fd = 1;
    nav.fd_roll = 20.0f;
    nav.fd_pitch = 5.0f;
    set.heading_mode = 13;
    set.altitude_mode = 17;
    auto bars = [](float phi_fd, float the_fd) {
        mnw.win_x -= 2;
        mnw.win_y += 2;
        std::vector<shape> v = {needle(phi_fd, -34, 0, 63), needle(-34, the_fd, 90, 63)};
        mnw.win_x += 2;
        mnw.win_y -= 2;
        return v;
    };
    set.autopilot_mode = 2;  // the autopilot flies: bars centred
    auto q = run(90, [] { update_arthoriz(0); });
    for (const shape& b : bars(0, 0)) EXPECT_TRUE(has(q, b));
    set.autopilot_mode = 1;
    q = run(90, [] { update_arthoriz(0); });
    for (const shape& b : bars(20, 5)) EXPECT_TRUE(has(q, b));
    set.heading_mode = 10;  // the roll bar centres with the lateral mode off
    nav.fd_roll = 90.0f;
    q = run(90, [] { update_arthoriz(0); });
    for (const shape& b : bars(0, 5)) EXPECT_TRUE(has(q, b));
    set.heading_mode = 13;  // and commands stop at 45 degrees
    q = run(90, [] { update_arthoriz(0); });
    for (const shape& b : bars(45, 5)) EXPECT_TRUE(has(q, b));
}

TEST_F(FlightInstruments, AirspeedTrendFortyPixelsAtTenKnotsPerSecond)
{
    auto line_end = [](float v) {
        flt[0].v_ind = v;
        static std::vector<GLfloat> buf(4096);
        glFeedbackBuffer(GLsizei(buf.size()), GL_2D, buf.data());
        glRenderMode(GL_FEEDBACK);
        ins_type = 445;
        update_asi_trend();
        const GLint n = glRenderMode(GL_RENDER);
        // the first line: from the origin to (0, y)
        EXPECT_GE(n, 5);
        return n >= 5 ? buf[4] - buf[2] : 1e9f;
    };
    EXPECT_NEAR(line_end(100), 0.0f, 0.01f) << "first use: a dot";
    EXPECT_NEAR(line_end(100), 0.0f, 0.01f) << "constant speed";
    EXPECT_NEAR(line_end(101), 40.0f, 0.01f) << "10 kt/s";
    EXPECT_NEAR(line_end(95), -62.0f, 0.01f) << "limited";
}
