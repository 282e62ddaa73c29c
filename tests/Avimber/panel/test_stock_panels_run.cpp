// The stock twin's, airliner's and business jet's panels on the runway at
// noon, as the simulator draws them (stock_panel.h):
// - the twin's airspeed dial marks its engine-out speeds where its scale
//   puts them, in the green arc between the stall and the cruise limit;
// - on the heavy panels, the ECAM engine page's dials keep their labels
//   apart from the neighbouring dial's, and the faces that stood over one
//   another (the autopilot's selector knobs and readouts, the ECAM page
//   selectors, the flap indicator, the clock, the GPS and transponder
//   heads, the large EFIS frame and the ECAM screen) show their edges whole,
//   as does the map-mode selector with its buttons lit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stock_panel.h"

using namespace testkit;

namespace {

constexpr double k_pi = 3.14159265358979;

double lum(const std::vector<int>& p) { return (p[0] + p[1] + p[2]) / 3.0; }

// How many of the pixels beside the point at radius r and angle deg
// (degrees clockwise from twelve o'clock) of the centre (cx, cy), the
// radius within 1.5 and the angle 2 to 3 degrees either side (a mark 3.4
// degrees either side of a speed; a tick, drawn over it, 1.7), are of the
// kind.
template <class Kind>
int count_about(const shot_image& im, double cx, double cy, double r, double deg, Kind kind)
{
    int n = 0;
    for (double dr = -1.5; dr <= 1.5; dr += 0.5)
        for (const double dd : {-3.0, -2.5, -2.0, 2.0, 2.5, 3.0}) {
            const double q = (deg + dd) * k_pi / 180;
            n += kind(im.at(int(std::floor(cx + (r + dr) * std::sin(q))), int(std::floor(cy + (r + dr) * std::cos(q)))));
        }
    return n;
}

bool reddish(const std::vector<int>& p) { return p[0] > 150 && p[1] < 100 && p[2] < 100; }
bool bluish(const std::vector<int>& p) { return p[2] > 150 && p[2] > p[0] + 60 && p[2] > p[1] + 30; }

class StockPanels : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!have_display()) GTEST_SKIP() << "no display";
    }
};

}  // namespace

// The twin's adaptive airspeed dial (types 80 to 85) marks Vmca with a red
// bar and Vyse with a blue one, radii 49 to 54, at the angles its scale
// gives those speeds; the design's speeds put them where a twin's are:
// Vmca at or above the clean stall Vs and below Vyse, Vyse below the top of
// the green arc Vno, both well clear of the red line Vne.
TEST_F(StockPanels, TwinAirspeedDialMarksItsEngineOutSpeeds)
{
    const stock_panel::run_data r = stock_panel::shoot(here("stock panel twin"), stock_panel::k_twin);
    ASSERT_TRUE(r.ok) << r.why;
    const acft_struct& a = r.acf();
    ASSERT_EQ(a.ac_type, 0);
    ASSERT_EQ(a.num_engines, 2);
    EXPECT_GE(a.Vmca, a.Vs);
    EXPECT_LT(a.Vmca, a.Vyse);
    EXPECT_LT(a.Vyse, a.Vno);

    int s = -1;
    for (int k = 0; k < ACF_INS_DIM && s < 0; ++k)
        if (a.ins_type[k] >= 80 && a.ins_type[k] <= 85) s = k;
    ASSERT_GE(s, 0) << "the twin's airspeed dial is not an adaptive one";
    ASSERT_EQ(a.ins_size[s], 1.0f);
    const stock_panel::asi_law law = stock_panel::law_of(a, a.ins_type[s]);
    const double vmca = law.mark_angle(a.Vmca), vyse = law.mark_angle(a.Vyse), vne = law.mark_angle(a.Vne);
    EXPECT_GT(std::fabs(std::remainder(vne - vmca, 360.0)), 30.0) << "Vmca marked by the red line";
    EXPECT_GT(std::fabs(std::remainder(vne - vyse, 360.0)), 30.0) << "Vyse marked by the red line";
    const double cx = a.ins_x[s], cy = a.ins_y[s];
    EXPECT_GE(count_about(r.shot, cx, cy, 51.5, vmca, reddish), 20) << "no red bar at Vmca, " << vmca << " degrees";
    EXPECT_GE(count_about(r.shot, cx, cy, 51.5, vyse, bluish), 20) << "no blue bar at Vyse, " << vyse << " degrees";
}

// The airliner's and the business jet's ECAM screens (type 198) show the
// engine page's N1 and fuel-flow dials, one column an engine, 72 apart
// across and 65 down. No label of one dial runs into the other's: the two
// pixel columns on the line between the columns of dials, over the height
// of each row of dials, show no label's digits. And the faces the stock
// panel puts side by side show their edges whole.
TEST_F(StockPanels, HeavyPanelsKeepTheirGaugesApart)
{
    for (const stock_panel::design& d : {stock_panel::k_airliner, stock_panel::k_business_jet}) {
        SCOPED_TRACE(d.name);
        const stock_panel::run_data r = stock_panel::shoot(here(std::string("stock panel ") + d.name), d);
        ASSERT_TRUE(r.ok) << r.why;
        const acft_struct& a = r.acf();
        ASSERT_EQ(a.num_engines, 2);

        const int e = stock_panel::slot_of(a, 198);
        ASSERT_GE(e, 0) << "no ECAM screen with dials";
        ASSERT_EQ(a.ins_size[e], 1.0f);
        const int cx = int(std::lround(a.ins_x[e])), cy = int(std::lround(a.ins_y[e]));
        for (const int row : {30, 30 - 65}) {
            int lit = 0;
            for (int x = cx - 1; x <= cx; ++x)
                for (int y = cy + row - 14; y <= cy + row + 14; ++y) lit += lum(r.shot.at(x, y)) > 100;
            EXPECT_EQ(lit, 0) << "a label crosses between the dials " << row << " above the screen's centre";
        }

        for (const int t : {165, 198, 65, 342, 231, 234, 241, 282, 283, 284, 285, 286, 287, 288, 289, 207, 208, 209,
                             210, 192}) {
            const int s = stock_panel::slot_of(a, t);
            ASSERT_GE(s, 0) << "no type " << t;
            EXPECT_GE(stock_panel::outline_shown(r.shot, a, s), 0.95)
                << "type " << t << " at (" << a.ins_x[s] << ", " << a.ins_y[s] << "): its edge is covered";
        }
    }
}
