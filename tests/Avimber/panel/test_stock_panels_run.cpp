// The stock twin's, airliner's and business jet's panels on the runway at
// noon, as the simulator draws them (stock_panel.h):
// - the twin's airspeed dial marks its engine-out speeds where its scale
//   puts them, in the green arc between the stall and the cruise limit;
// - the twin's own panel carries both engines' gauges, levers and keys in
//   pairs, engine 1's left of engine 2's, each face whole; dragging one
//   engine's lever or turning its key moves that engine alone, in the
//   simulator's reported values and in the picture;
// - on the heavy panels, the ECAM engine page's dials keep their labels
//   apart from the neighbouring dial's, and the faces that stood over one
//   another (the autopilot's selector knobs and readouts, the ECAM page
//   selectors, the flap indicator, the clock, the GPS and transponder
//   heads, the large EFIS frame and the ECAM screen) show their edges whole,
//   as does the map-mode selector with its buttons lit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "KQ_TYPES_sim.h"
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

// ------------------------------------------------------------ the twin's run

// The lever and key slots of one kind, in slot order (the panel hands its
// engines out in that order: the first is engine 1's).
std::vector<int> slots_of(const acft_struct& a, int t)
{
    std::vector<int> out;
    for (int s = stock_panel::slot_of(a, t); s >= 0; s = stock_panel::slot_of(a, t, s + 1)) out.push_back(s);
    return out;
}

// "Data.out": the columns by the name before the unit ("thro2" ...), one
// value a row.
struct data_out {
    std::map<std::string, std::vector<double>> col;
    size_t rows = 0;
    // the value of column `name` at the first row whose time is at or past t
    double at(const std::string& name, double t) const
    {
        const std::vector<double>& time = col.at("__run");
        for (size_t k = 0; k < rows; ++k)
            if (time[k] >= t) return col.at(name)[k];
        return col.at(name).back();
    }
};

data_out read_data_out(const std::string& path)
{
    data_out d;
    std::stringstream in(get_file(path));
    std::vector<std::string> labels;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::stringstream ls(line);
        for (std::string x; std::getline(ls, x, '|');) {
            const size_t a = x.find_first_not_of(' '), b = x.find_last_not_of(' ');
            if (a != std::string::npos) f.push_back(x.substr(a, b - a + 1));
        }
        if (f.empty()) continue;
        if (f[0].rfind("__run,", 0) == 0) {
            labels.clear();
            for (const std::string& l : f) labels.push_back(l.substr(0, l.find(',')));
            continue;
        }
        if (labels.empty() || f.size() != labels.size()) continue;
        for (size_t c = 0; c < f.size(); ++c) d.col[labels[c]].push_back(std::strtod(f[c].c_str(), nullptr));
        ++d.rows;
    }
    return d;
}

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

// The twin's own panel: two tachometers, two manifold-pressure gauges and
// two exhaust-gas temperature gauges, two throttles, propeller levers and
// mixtures (fuel injection: no carburettor heat), two magneto and starter
// keys; each pair side by side, engine 1's (the first slot) left of engine
// 2's, the levers far enough apart that a grab on a lever is not the
// group's (the group grab reaches 16 units either side of the pair's middle
// line). Every face shows its edge whole.
TEST_F(StockPanels, TwinPanelCarriesBothEnginesInPairs)
{
    const stock_panel::run_data r = stock_panel::shoot(here("stock panel twin"), stock_panel::k_twin);
    ASSERT_TRUE(r.ok) << r.why;
    const acft_struct& a = r.acf();
    ASSERT_EQ(a.num_engines, 2);
    for (const int t : {294, 296, 324, 47, 49, 51, 34}) {
        const std::vector<int> s = slots_of(a, t);
        ASSERT_EQ(s.size(), 2u) << "type " << t;
        EXPECT_LT(a.ins_x[s[0]], a.ins_x[s[1]]) << "type " << t << ": engine 1's stands right of engine 2's";
        EXPECT_NEAR(a.ins_y[s[0]], a.ins_y[s[1]], 0.5) << "type " << t << ": the pair is not side by side";
        if (t >= 47 && t <= 51) {
            EXPECT_GT(a.ins_x[s[1]] - a.ins_x[s[0]], 32.0f) << "type " << t;
        }
    }
    EXPECT_EQ(stock_panel::slot_of(a, 53), -1) << "carburettor heat on fuel-injected engines";
    EXPECT_EQ(stock_panel::slot_of(a, 54), -1);
    // the gauges and keys of the pairs (the levers' faces lie under their
    // knobs, as on every panel)
    for (const int t : {294, 296, 324, 34})
        for (const int s : slots_of(a, t))
            EXPECT_GE(stock_panel::outline_shown(r.shot, a, s), 0.95)
                << "type " << t << " at (" << a.ins_x[s] << ", " << a.ins_y[s] << "): its edge is covered";
}

// The tow plane's panel (its constant-speed propeller's lever): the
// trainer's with a propeller lever between the throttle and the mixture,
// the three side by side and far enough apart that no knob (32 units wide)
// covers another's, the mixture clear of the carburettor heat.
TEST_F(StockPanels, TowPlanePanelHasItsPropellerLever)
{
    const stock_panel::design tow = {"General Aviation/Columbia 400-Turbo-HITS/Columbia 400.acf", "Columbia 400.acf"};
    const stock_panel::run_data r = stock_panel::shoot(here("stock panel tow plane"), tow);
    ASSERT_TRUE(r.ok) << r.why;
    const acft_struct& a = r.acf();
    const int thr = stock_panel::slot_of(a, 47), prop = stock_panel::slot_of(a, 49), mix = stock_panel::slot_of(a, 51),
              heat = stock_panel::slot_of(a, 53);
    ASSERT_GE(thr, 0);
    ASSERT_GE(prop, 0) << "no propeller lever";
    ASSERT_GE(mix, 0);
    for (const int s : {prop, mix}) EXPECT_NEAR(a.ins_y[s], a.ins_y[thr], 0.5) << "slot " << s;
    EXPECT_GE(a.ins_x[prop] - a.ins_x[thr], 32.0f);
    EXPECT_GE(a.ins_x[mix] - a.ins_x[prop], 32.0f);
    if (heat >= 0) { EXPECT_GE(std::fabs(a.ins_x[heat] - a.ins_x[mix]), 28.0f); }
}

// Engines running on the runway with the brake set: engine 2's throttle
// dragged from idle to the middle of its travel, engine 1's propeller lever
// from the top to the bottom, engine 2's mixture to cut-off and engine 1's
// key clicked once on its lower left (both magnetos to the left one alone).
// A vernier lever's travel runs from 5 units below its slot's centre (the
// top setting) to ins_dely - 5 below it (the bottom one). Each control
// changes its own engine's value as its law gives and leaves the other
// engine's, as "Data.out" reports them; and in the picture, where the two
// engines' throttle knobs, tachometers and manifold-pressure gauges looked
// the same before, engine 2's now differ from engine 1's, engine 1's
// throttle knob still where it was.
TEST_F(StockPanels, TwinControlsMoveTheirOwnEngine)
{
    namespace fs = std::filesystem;
    const std::string dir = here("stock panel twin controls");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string acf = stock_panel::path_of(stock_panel::k_twin);
    ASSERT_EQ(read_acf_struct(1, acf.c_str()), 1);
    const acft_struct& a = pln[1];
    const std::vector<int> thr = slots_of(a, 47), prop = slots_of(a, 49), mix = slots_of(a, 51), key = slots_of(a, 34);
    const std::vector<int> rpm = slots_of(a, 294), mp = slots_of(a, 296);
    ASSERT_TRUE(thr.size() == 2 && prop.size() == 2 && mix.size() == 2 && key.size() == 2 && rpm.size() == 2 &&
                mp.size() == 2);
    auto top = [&](int s) { return a.ins_y[s] - 5.0f; };
    auto bottom = [&](int s) { return a.ins_y[s] - a.ins_dely[s] + 5.0f; };
    auto at = [](float x, float y) { return std::to_string(int(std::lround(x))) + " " + std::to_string(int(std::lround(y))); };
    // a drag from one height of a lever to another, over four frames
    auto drag = [&](int frame, int s, float from, float to) {
        const float x = a.ins_x[s], mid = (from + to) / 2;
        return std::to_string(frame) + " down " + at(x, from) + "\n" + std::to_string(frame + 1) + " move " + at(x, mid) +
               "\n" + std::to_string(frame + 2) + " move " + at(x, to) + "\n" + std::to_string(frame + 3) + " up " +
               at(x, to) + "\n";
    };
    const float thr_to = std::round(a.ins_y[thr[1]] - a.ins_dely[thr[1]] / 2);  // the middle of the travel
    std::string script = "30 shot " + dir + "/before.bmp\n";
    script += drag(40, thr[1], bottom(thr[1]), thr_to);
    script += "240 shot " + dir + "/throttle.bmp\n";
    script += drag(250, prop[0], top(prop[0]), bottom(prop[0]));
    script += drag(270, mix[1], top(mix[1]), bottom(mix[1]));
    script += "290 click " + at(a.ins_x[key[0]] - 6, a.ins_y[key[0]] - 6) + "\n";
    script += "320 quit\n";
    const std::string prefs = trainer_start::write(dir + "/prefs", 20.0f * 3600.0f, acf.c_str(), stock_panel::k_twin.name, 0,
                                                   1200, [] {
                                                       for (int32_t& k : set.dat_to_file) k = 0;
                                                       for (int item : {1, 23, 25, 26, 28, 33, 37}) set.dat_to_file[item] = 1;
                                                   });
    ASSERT_FALSE(prefs.empty());
    const run_result run = run_sim_script(dir, script, prefs, {{"QUENMARK_AUTO_OK", "1"}});
    ASSERT_TRUE(run.exited && !run.killed && run.status == 0) << run.err;
    const data_out d = read_data_out(dir + "/Data.out");
    ASSERT_GT(d.rows, 10u);
    for (const char* c : {"__run", "thro1", "thro2", "pset1", "pset2", "mixt1", "mixt2", "magn1", "magn2", "engn1", "engn2"})
        ASSERT_EQ(d.col.count(c), 1u) << "no column " << c;
    auto first = [&](const char* c) { return d.col.at(c).front(); };
    auto last = [&](const char* c) { return d.col.at(c).back(); };

    const double redline = a.RSC_redline_eng, mingreen = a.RSC_mingreen_eng;  // rpm in the file
    // at the start both engines idle, propellers forward, mixtures rich,
    // both magnetos on
    for (const char* c : {"thro1", "thro2"}) EXPECT_NEAR(first(c), 0.0, 0.01) << c;
    for (const char* c : {"pset1", "pset2"}) EXPECT_NEAR(first(c), redline, 5.0) << c;
    for (const char* c : {"mixt1", "mixt2"}) EXPECT_NEAR(first(c), 1.0, 0.01) << c;
    for (const char* c : {"magn1", "magn2"}) EXPECT_NEAR(first(c), 3.0, 0.01) << c;
    // at the end: engine 2's throttle half open (the middle of its travel),
    // engine 1's propeller at the low end of the green arc, engine 2's
    // mixture cut off, engine 1's key on the left magneto; the other
    // engine's as they were
    const double half = (thr_to - bottom(thr[1])) / (top(thr[1]) - bottom(thr[1]));
    EXPECT_NEAR(last("thro2"), half, 0.01);
    EXPECT_NEAR(last("thro1"), 0.0, 0.01) << "engine 2's throttle moved engine 1's";
    EXPECT_NEAR(last("pset1"), mingreen, 5.0);
    EXPECT_NEAR(last("pset2"), redline, 5.0) << "engine 1's propeller lever moved engine 2's";
    EXPECT_NEAR(last("mixt2"), 0.0, 0.01);
    EXPECT_NEAR(last("mixt1"), 1.0, 0.01) << "engine 2's mixture moved engine 1's";
    EXPECT_NEAR(last("magn1"), 2.0, 0.01);
    EXPECT_NEAR(last("magn2"), 3.0, 0.01) << "engine 1's key turned engine 2's";
    // engine 2 ran faster than engine 1 on its throttle, before the
    // propeller lever moved
    double faster = 0.0;
    for (size_t k = 0; k < d.rows && d.col.at("pset1")[k] > redline - 5.0; ++k)
        faster = std::max(faster, d.col.at("engn2")[k] - d.col.at("engn1")[k]);
    EXPECT_GT(faster, 300.0) << "engine 2 did not speed up";

    // the picture
    shot_image before, after;
    ASSERT_TRUE(read_shot(dir + "/before.bmp", &before));
    ASSERT_TRUE(read_shot(dir + "/throttle.bmp", &after));
    // the pixels by which the box about engine 2's face (half widths w and
    // reaches below and above) differs from the same box about engine 1's
    auto pair_differs = [](const shot_image& im, const acft_struct& p, const std::vector<int>& g, int w, int below,
                           int above) {
        const int x1 = int(std::lround(p.ins_x[g[0]])), y1 = int(std::lround(p.ins_y[g[0]]));
        const int x2 = int(std::lround(p.ins_x[g[1]])), y2 = int(std::lround(p.ins_y[g[1]]));
        int n = 0;
        for (int j = -below; j <= above; ++j)
            for (int i = -w; i <= w; ++i) {
                const std::vector<int> c1 = im.at(x1 + i, y1 + j), c2 = im.at(x2 + i, y2 + j);
                n += std::abs(c1[0] - c2[0]) + std::abs(c1[1] - c2[1]) + std::abs(c1[2] - c2[2]) > 30;
            }
        return n;
    };
    // the lever's travel and its knob (16 either side of its place)
    const int knob = int(a.ins_dely[thr[0]]) + 12;
    EXPECT_LT(pair_differs(before, a, thr, 12, knob, 16), 5) << "the throttle knobs differ at the start";
    EXPECT_GT(pair_differs(after, a, thr, 12, knob, 16), 60) << "engine 2's throttle knob did not move";
    const int x1 = int(std::lround(a.ins_x[thr[0]])), y1 = int(std::lround(a.ins_y[thr[0]]));
    EXPECT_LT(shot_changes(before, after, x1 - 12, y1 - knob, x1 + 12, y1 + 16), 5) << "engine 1's throttle knob moved";
    for (const std::vector<int>* g : {&rpm, &mp}) {
        const int t = a.ins_type[(*g)[0]];
        EXPECT_LT(pair_differs(before, a, *g, 40, 40, 40), 5) << "type " << t << ": the gauges differ at the start";
        EXPECT_GT(pair_differs(after, a, *g, 40, 40, 40), 20) << "type " << t << ": engine 2's reads as engine 1's";
    }
}
