// The trainer's panel as a new user sees it on the first flight (the shared
// run of first_flight.h), read back from the simulator's own frames:
// - the nav/com heads show the frequencies the simulator reports, each digit
//   cell of the frame matching that digit's glyph cell in the font atlas the
//   data kit wrote, and no other digit's;
// - the airspeed needle points, at three speeds of the take-off roll, at the
//   airspeed the simulator reports, within 2 knots by the dial's law; its
//   tail behind the pivot is not drawn like its pointer;
// - every tick of the airspeed scale shows whole, no number drawn over it;
// - the nav/com heads' knobs show whole, and the faces of the radio column
//   and the dials beside it show their edges whole;
// - the scale labels of the airspeed dial and the tachometer read as their
//   numbers, digit by digit against the typeface's digits, and the airspeed
//   labels keep off the dial's unit plate and its printed name; the unit
//   and the label over it read as two things;
// - parked with the brake set, the parking brake's handle shows the name it
//   covers.
// Where things are drawn comes from the trainer's panel layout in its file
// and from the drawing rules of the panel (text origin, number layout,
// needle pivot, scale radii), the expected glyphs from the atlas bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "first_flight.h"
#include "stock_panel.h"

using namespace testkit;

namespace {

constexpr double k_pi = 3.14159265358979;

double lum(const std::vector<int>& p) { return (p[0] + p[1] + p[2]) / 3.0; }

// The trainer as its file stores it (panel layout, design speeds), read into
// aircraft slot 1.
const acft_struct& trainer()
{
    static bool read = false;
    if (!read) {
        read = true;
        EXPECT_EQ(read_acf_struct(1, trainer_start::k_acf_path), 1);
    }
    return pln[1];
}

// The first slot of the layout whose type lies in lo..hi, -1 for none.
int slot_of(const acft_struct& a, int lo, int hi)
{
    for (int s = 0; s < ACF_INS_DIM; ++s)
        if (a.ins_type[s] >= lo && a.ins_type[s] <= hi) return s;
    return -1;
}

// ------------------------------------------------------------ the radio digits

// The read-out font 109 in the nearest-filtered panel atlas: 6 x 11 cells,
// 21 a row, from texel (1, 178); digit d is glyph d.
struct glyph_mask {
    bool ink[6][11];
};

bool atlas_digits(glyph_mask (&out)[10])
{
    shot_image atlas;
    if (!read_shot(QUENMARK_PROGRAM_FOLDER "Resources/bitmaps/panel_test_nearest.BMP", &atlas)) return false;
    for (int d = 0; d < 10; ++d)
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 11; ++j) {
                const std::vector<int> p = atlas.at(1 + 6 * d + i, 178 + j);
                out[d].ink[i][j] = !(p[0] == 255 && p[1] == 0 && p[2] == 255);
            }
    // the atlas's own digits look like digits: some ink, no full block, and
    // each unlike the others
    for (int d = 0; d < 10; ++d) {
        int ink = 0;
        for (const auto& col : out[d].ink)
            for (bool b : col) ink += b;
        EXPECT_GT(ink, 6) << "atlas digit " << d;
        EXPECT_LT(ink, 45) << "atlas digit " << d << " is a block";
        for (int e = 0; e < d; ++e) {
            int differ = 0;
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 11; ++j) differ += out[d].ink[i][j] != out[e].ink[i][j];
            EXPECT_GE(differ, 3) << "atlas digits " << e << " and " << d << " alike";
        }
    }
    return true;
}

// The share of the 66 pixels of the frame's cell at (x, y) (lower left)
// whose class (ink: brighter than `mid`) agrees with the glyph's.
double agreement(const shot_image& im, int x, int y, const glyph_mask& g, double mid)
{
    int same = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 11; ++j) same += (lum(im.at(x + i, y + j)) > mid) == g.ink[i][j];
    return same / 66.0;
}

// Checks the five digits of a frequency (hundredths of a MHz, drawn with
// five digit cells, two of them after the point, pitch 10) whose text
// origin is (tx, ty) units on the panel: OGL_number's first cell lies at
// the origin rounded, two units lower. The whole number may sit up to two
// pixels off that place; each digit must match its own glyph best.
void expect_frequency(const shot_image& im, const glyph_mask (&g)[10], double tx, double ty, int freq,
                      const std::string& what)
{
    const int x0 = int(std::lround(tx)), y0 = int(std::lround(ty)) - 2;
    int dig[5];
    for (int k = 0; k < 5; ++k) dig[k] = freq / int(std::pow(10, 4 - k)) % 10;
    // the split between ink and background: midway between the darkest and
    // the brightest pixel of the number's cells
    double lo = 1e9, hi = -1e9;
    for (int i = -2; i < 48; ++i)
        for (int j = -2; j < 13; ++j) {
            const double l = lum(im.at(x0 + i, y0 + j));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    ASSERT_GT(hi - lo, 60) << what << ": no digits drawn at " << x0 << ", " << y0;
    const double mid = (lo + hi) / 2;
    int best_dx = 0, best_dy = 0;
    double best = -1;
    for (int ox = -2; ox <= 2; ++ox)
        for (int oy = -2; oy <= 2; ++oy) {
            double sum = 0;
            for (int k = 0; k < 5; ++k) sum += agreement(im, x0 + ox + 10 * k, y0 + oy, g[dig[k]], mid);
            if (sum > best) {
                best = sum;
                best_dx = ox;
                best_dy = oy;
            }
        }
    for (int k = 0; k < 5; ++k) {
        const int x = x0 + best_dx + 10 * k, y = y0 + best_dy;
        const double own = agreement(im, x, y, g[dig[k]], mid);
        EXPECT_GE(own, 0.95) << what << " digit " << k << " (" << dig[k] << ") at " << x << ", " << y;
        for (int other = 0; other < 10; ++other) {
            if (other == dig[k]) continue;
            EXPECT_LT(agreement(im, x, y, g[other], mid), own)
                << what << " digit " << k << " (" << dig[k] << ") reads as " << other;
        }
    }
}

// ------------------------------------------------------------ the airspeed dial

using stock_panel::asi_law;
using stock_panel::law_of;

// The mean brightness along the ray at angle deg, 8 to 19 pixels out.
double ray_brightness(const shot_image& im, double px, double py, double deg)
{
    double s = 0;
    int n = 0;
    for (double r = 8; r <= 19; r += 0.5, ++n) {
        const double q = deg * k_pi / 180;
        s += lum(im.at(int(std::floor(px + r * std::sin(q))), int(std::floor(py + r * std::cos(q)))));
    }
    return s / n;
}

// The needle's direction about the pivot (px, py): the brightness-weighted
// mean direction of the bright pixels 8 to 19 pixels from the pivot (inside
// the dial's unit plate and number ring) within 20 degrees of the brightest
// ray; the brightest ray's mean brightness in `ray`.
double needle_angle(const shot_image& im, double px, double py, double* ray)
{
    double best = -1, best_a = 0;
    for (double a = 0; a < 360; a += 0.5) {
        const double s = ray_brightness(im, px, py, a);
        if (s > best) {
            best = s;
            best_a = a;
        }
    }
    *ray = best;
    double sx = 0, sy = 0;
    for (int x = int(px) - 20; x <= int(px) + 20; ++x)
        for (int y = int(py) - 20; y <= int(py) + 20; ++y) {
            const double dx = x + 0.5 - px, dy = y + 0.5 - py, r = std::hypot(dx, dy);
            if (r < 8 || r > 19) continue;
            double d = std::atan2(dx, dy) * 180 / k_pi - best_a;
            d = std::remainder(d, 360.0);
            if (std::fabs(d) > 20) continue;
            const double w = std::max(0.0, lum(im.at(x, y)) - best / 2);
            sx += w * dx / r;
            sy += w * dy / r;
        }
    double a = std::atan2(sx, sy) * 180 / k_pi;
    return a < 0 ? a + 360 : a;
}


// ------------------------------------------------------------ the scale labels

// The tick steps of a scale span: minor step, major step (labelled) and the
// label divisor, from the first row whose span the scale reaches.
struct scale_steps {
    double minor, major, divisor;
};

scale_steps steps_of(double span)
{
    static const double k_rows[][4] = {
        {40e6, 2e6, 10e6, 1e5}, {20e6, 1e6, 5e6, 1e5}, {8e6, 5e5, 2e6, 1e5}, {4e6, 2e5, 1e6, 1e4},
        {2e6, 1e5, 5e5, 1e4},   {8e5, 5e4, 2e5, 1e4},  {4e5, 2e4, 1e5, 1e3}, {2e5, 1e4, 5e4, 1e3},
        {8e4, 5e3, 2e4, 1e3},   {4e4, 2e3, 1e4, 1e3},  {2e4, 1e3, 5e3, 1e3}, {8e3, 500, 2e3, 100},
        {4e3, 200, 1e3, 100},   {2e3, 100, 500, 100},  {800, 50, 200, 100},  {400, 20, 100, 10},
        {200, 10, 50, 10},      {80, 5, 20, 10},       {40, 2, 10, 10},      {20, 1, 5, 1},
        {8, 0.5, 2, 1},         {4, 0.2, 1, 1},        {2, 0.1, 0.5, 0.1},
    };
    for (const auto& r : k_rows)
        if (span >= r[0]) return {r[1], r[2], r[3]};
    return {0.05, 0.2, 0.1};
}

// One label of a dial's scale: its text and its angle (degrees clockwise
// from twelve o'clock).
struct scale_label {
    std::string text;
    double deg;
};

// A shot's brightness, row by row from the bottom.
struct lum_image {
    int w = 0, h = 0;
    std::vector<float> v;
    double at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? -1.0 : v[size_t(y) * size_t(w) + size_t(x)]; }
};

lum_image lum_of(const shot_image& im)
{
    lum_image l;
    l.w = im.w;
    l.h = im.h;
    l.v.resize(size_t(im.w) * size_t(im.h));
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) l.v[size_t(y) * size_t(im.w) + size_t(x)] = float(lum(im.at(x, y)));
    return l;
}

// The soft digit fonts draw each glyph cell of 6 texels into a quad of w
// units (5 in font 116, 7 in font 117) with linear filtering. The look of
// digit g so drawn: column i of w samples the typeface's digit between its
// pixel columns, moved sideways by sh texels (where in the cell the glyph
// sits is the font's own affair).
double drawn_ink(const glyph_mask& g, int w, int i, int j, double sh)
{
    const double s = (i + 0.5) * 6.0 / w - 0.5 - sh;
    const int c0 = int(std::floor(s));
    const double f = s - c0;
    auto m = [&](int c) { return c >= 0 && c < 6 && g.ink[c][j] ? 1.0 : 0.0; };
    return (1 - f) * m(c0) + f * m(c0 + 1);
}

// How much the w x 11 cell at (x, y) of the picture looks like digit g
// drawn there: the best correlation of their brightness over the sideways
// moves; -1 for a cell of one brightness. Only the first `seen` columns
// count: the next digit's cell, drawn later 5 units on, covers the rest.
double likeness(const lum_image& im, int x, int y, int w, const glyph_mask& g, int seen)
{
    double best = -1;
    for (double sh = -1.0; sh <= 1.0; sh += 0.5) {
        double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
        const int n = seen * 11;
        for (int i = 0; i < seen; ++i)
            for (int j = 0; j < 11; ++j) {
                const double a = im.at(x + i, y + j), b = drawn_ink(g, w, i, j, sh);
                sa += a;
                sb += b;
                saa += a * a;
                sbb += b * b;
                sab += a * b;
            }
        const double va = saa - sa * sa / n, vb = sbb - sb * sb / n, cov = sab - sa * sb / n;
        if (va > 1e-6 && vb > 1e-6) best = std::max(best, cov / std::sqrt(va * vb));
    }
    return best;
}

// Where a label is drawn, found in the pictures: a label's text origin is
// its point on the dial (radius r at its angle about the centre) rounded,
// 5 units lower, moved left by 8, 5 or 2 units for three, two or one
// digits; its glyph cells lie 2 units under the origin, 5 apart. The point
// may lie off the scale's label radius (a label moved clear of the ticks),
// so every radius about it is tried, in every shot (the needle hides some
// labels in some shots); the place where the digits look most like
// themselves wins.
struct label_place {
    double score = -1e9;
    int x = 0, y = 0;  // the first glyph cell's lower left
    const lum_image* im = nullptr;
};

label_place find_label(const std::vector<lum_image>& shots, const glyph_mask (&g)[10], double cx, double cy,
                       double r_label, int w, const scale_label& l)
{
    label_place best;
    const int n = int(l.text.size());
    const double left = n == 3 ? 8 : n == 2 ? 5 : 2, q = l.deg * k_pi / 180;
    for (const lum_image& im : shots) {
        int last_x = INT32_MIN, last_y = INT32_MIN;
        for (double r = r_label - 9; r <= r_label + 21; r += 0.25) {
            const int x = int(std::round(std::round(r * std::sin(q)) - left + cx));
            const int y = int(std::round(std::round(r * std::cos(q)) - 5 + cy)) - 2;
            if (x == last_x && y == last_y) continue;
            last_x = x;
            last_y = y;
            double sum = 0;
            for (int k = 0; k < n; ++k) sum += likeness(im, x + 5 * k, y, w, g[l.text[size_t(k)] - '0'], k + 1 < n ? 5 : w);
            if (sum > best.score) best = {sum, x, y, &im};
        }
    }
    return best;
}

// Each digit of the label at its place looks like itself and nothing else
// (a likeness of 0.99: a stroke of a neighbouring digit in its cell, or a
// cell cut short, falls below that) and more like itself than like any
// other digit.
void expect_label_reads(const label_place& p, const glyph_mask (&g)[10], int w, const scale_label& l,
                        const std::string& dial)
{
    ASSERT_NE(p.im, nullptr);
    for (size_t k = 0; k < l.text.size(); ++k) {
        const int d = l.text[k] - '0', x = p.x + 5 * int(k), seen = k + 1 < l.text.size() ? 5 : w;
        const double own = likeness(*p.im, x, p.y, w, g[d], seen);
        EXPECT_GE(own, 0.99) << dial << " label " << l.text << ": digit " << k << " at " << x << ", " << p.y
                             << " does not look like " << d << " alone";
        for (int e = 0; e < 10; ++e) {
            if (e == d) continue;
            EXPECT_LT(likeness(*p.im, x, p.y, w, g[e], seen), own)
                << dial << " label " << l.text << ": digit " << k << " (" << d << ") at " << x << ", " << p.y
                << " reads as " << e;
        }
    }
}


class FirstFlightPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!have_display()) GTEST_SKIP() << "no display";
        const first_flight::run_data& ff = first_flight::get();
        ASSERT_TRUE(ff.ok) << ff.why;
    }
};

}  // namespace

// COM and NAV of both nav/com heads (types 223 and 225: COM digits at (-57,
// 8), NAV digits at (25, 8) from the slot's centre) read as the tuned
// frequencies.
TEST_F(FirstFlightPanel, RadioHeadsShowTheTunedFrequencies)
{
    const first_flight::run_data& ff = first_flight::get();
    glyph_mask g[10];
    ASSERT_TRUE(atlas_digits(g));
    const acft_struct& a = trainer();
    const first_flight::row r = ff.at_frame(ff.frame_of("parked"));
    EXPECT_EQ(r.com[0], first_flight::k_com1);
    EXPECT_EQ(r.nav[1], first_flight::k_nav2);
    const shot_image& im = ff.shot("parked");
    for (int w = 0; w < 2; ++w) {
        const int s = slot_of(a, 223 + 2 * w, 223 + 2 * w);
        ASSERT_GE(s, 0) << "no nav/com head " << w + 1;
        ASSERT_EQ(a.ins_size[s], 1.0f);
        const std::string head = "nav/com " + std::to_string(w + 1);
        expect_frequency(im, g, a.ins_x[s] - 57, a.ins_y[s] + 8, int(std::lround(r.com[w])), head + " COM");
        expect_frequency(im, g, a.ins_x[s] + 25, a.ins_y[s] + 8, int(std::lround(r.nav[w])), head + " NAV");
    }
}

// The nav/com heads' nested knobs (centres (-31, -15) and (51, -15) from
// the slot's centre, the outer ring up to 15 across) show whole: every way
// round each knob, 9 to 16 pixels from its centre, lies the ring's bright
// rim (brighter than any plate or panel), none cut off by the face's edge
// or by the head stacked below.
TEST_F(FirstFlightPanel, RadioHeadKnobsShowWhole)
{
    const first_flight::run_data& ff = first_flight::get();
    const acft_struct& a = trainer();
    const shot_image& im = ff.shot("parked");
    for (int w = 0; w < 2; ++w) {
        const int s = slot_of(a, 223 + 2 * w, 223 + 2 * w);
        ASSERT_GE(s, 0) << "no nav/com head " << w + 1;
        ASSERT_EQ(a.ins_size[s], 1.0f);
        for (const double kx : {-31.0, 51.0}) {
            const double cx = a.ins_x[s] + kx, cy = a.ins_y[s] - 15;
            std::string missing;
            for (int deg = 0; deg < 360; deg += 5) {
                double top = 0;
                for (double r = 9; r <= 16; r += 0.5) {
                    const double q = deg * k_pi / 180;
                    top = std::max(top, lum(im.at(int(std::floor(cx + r * std::sin(q))), int(std::floor(cy + r * std::cos(q))))));
                }
                if (top < 80) missing += " " + std::to_string(deg);
            }
            EXPECT_TRUE(missing.empty()) << "nav/com " << w + 1 << ", the knob at (" << cx << ", " << cy
                                         << "): no rim at degrees" << missing;
        }
    }
}

// The plain heads' column (audio panel and marker lights, both nav/com
// heads, GPS, transponder) stands between the course indicators and the
// tachometer: every face of it and of the dials beside it shows its edge
// whole, no face pasted over another's.
TEST_F(FirstFlightPanel, RadioStackAndItsNeighboursShowWhole)
{
    const first_flight::run_data& ff = first_flight::get();
    const acft_struct& a = trainer();
    for (const int t : {211, 213, 223, 225, 232, 239, 131, 132, 294}) {
        const int s = stock_panel::slot_of(a, t);
        ASSERT_GE(s, 0) << "no type " << t;
        EXPECT_GE(stock_panel::outline_shown(ff.shot("parked"), a, s), 0.95)
            << "type " << t << " at (" << a.ins_x[s] << ", " << a.ins_y[s] << "): its edge is covered";
    }
}

// At three speeds of the take-off roll the needle (pivot at the dial's
// centre) points at the reported indicated airspeed by the dial's law, within
// 2 knots; behind the pivot its tail is darker than its pointer.
TEST_F(FirstFlightPanel, AirspeedNeedlePointsAtTheReportedAirspeed)
{
    const first_flight::run_data& ff = first_flight::get();
    const acft_struct& a = trainer();
    const int s = slot_of(a, 74, 85);
    ASSERT_GE(s, 0) << "no airspeed dial";
    ASSERT_EQ(a.ins_size[s], 1.0f);
    ASSERT_EQ(a.cus_rnd_use[0], 0) << "a custom airspeed scale";
    const asi_law law = law_of(a, a.ins_type[s]);
    double last_v = -1;
    for (const char* name : {"roll 1", "roll 2", "roll 3"}) {
        const double v = ff.at_frame(ff.frame_of(name)).v_ind;
        ASSERT_GT(v, last_v + 5) << name << ": the speeds should differ";
        last_v = v;
        const double want = law.angle(v);
        double ray = 0;
        const double got = needle_angle(ff.shot(name), a.ins_x[s], a.ins_y[s], &ray);
        const double off_deg = std::remainder(got - want, 360.0);
        const double off_kt = off_deg * law.knots_per_degree(v);
        EXPECT_LE(std::fabs(off_kt), 2.0) << name << ": " << v << " kt, needle at " << got << " degrees, the law says "
                                          << want;
        // the tail: the ray straight behind the pivot is clearly darker than
        // the pointer's
        const double tail = ray_brightness(ff.shot(name), a.ins_x[s], a.ins_y[s], got + 180);
        EXPECT_LT(tail, 0.6 * ray) << name << ": the tail looks like the pointer";
    }
}

// Parked, with the needle at the scale's start: every tick of the airspeed
// scale away from the needle shows whole, from its inner end (radius 42)
// outward, no number's cell drawn over it. The ticks lie at the scale's
// values from lo in minor steps, 42 to 57 pixels from the centre.
TEST_F(FirstFlightPanel, AirspeedTicksShowWhole)
{
    const first_flight::run_data& ff = first_flight::get();
    const acft_struct& a = trainer();
    const int s = slot_of(a, 80, 85);
    ASSERT_GE(s, 0) << "the trainer's airspeed dial is one whose scale the panel draws (types 80 to 85)";
    const asi_law law = law_of(a, a.ins_type[s]);
    const double span = law.hi - law.lo;
    const double minor = span >= 400 ? 20 : span >= 200 ? 10 : span >= 80 ? 5 : span >= 40 ? 2 : 1;
    const shot_image& im = ff.shot("parked");
    const double px = a.ins_x[s], py = a.ins_y[s];
    const double needle = law.angle(ff.at_frame(ff.frame_of("parked")).v_ind);
    int ticks = 0;
    for (double v = law.lo; v <= law.hi + 1e-6; v += minor) {
        const double deg = law.angle(v);
        if (std::fabs(std::remainder(deg - needle, 360.0)) < 10) continue;
        if (std::fabs(std::remainder(deg - needle - 180, 360.0)) < 20) continue;
        ++ticks;
        int dark = 0;
        for (double r = 43; r <= 56; r += 1) {
            const double q = deg * k_pi / 180;
            dark += lum(im.at(int(std::floor(px + r * std::sin(q))), int(std::floor(py + r * std::cos(q))))) < 110;
        }
        EXPECT_EQ(dark, 0) << "the tick of " << v << " (" << deg << " degrees) is hidden in " << dark << " places";
    }
    EXPECT_GT(ticks, 20);
}

// The labels of the airspeed scale (its majors from the rounded low end,
// font 116, radius 35) and of the tachometer's (0 to 1.2 times the redline,
// -135 to 135 degrees, its majors divided by the label divisor, font 117,
// radius 27) read as their numbers in the pictures of the first flight,
// every digit looking most like itself among the typeface's digits. The
// airspeed labels' cells keep off the unit plate (x -10..10, y 21..29 about
// the centre), where they would crowd the unit, and a unit clear of the
// name the dial's face prints.
TEST_F(FirstFlightPanel, ScaleLabelsReadAsTheirNumbers)
{
    const first_flight::run_data& ff = first_flight::get();
    glyph_mask g[10];
    ASSERT_TRUE(atlas_digits(g));
    std::vector<lum_image> shots;
    for (const first_flight::shot_at& sa : first_flight::k_shots) shots.push_back(lum_of(ff.shot(sa.name)));
    const acft_struct& a = trainer();

    // the airspeed dial
    const int s = slot_of(a, 80, 85);
    ASSERT_GE(s, 0) << "the trainer's airspeed dial is one whose scale the panel draws (types 80 to 85)";
    ASSERT_EQ(a.ins_size[s], 1.0f);
    ASSERT_EQ(a.cus_rnd_use[0], 0) << "a custom airspeed scale";
    const asi_law law = law_of(a, a.ins_type[s]);
    // the span from the low end before its rounding to the major step
    const double lo = a.vectEQ ? 0.0 : std::clamp(std::round((a.Vso * (a.asi_kts ? 1.0 : 1.150779) - 20.0) / 10.0) * 10.0, 0.0, 9999.0);
    const scale_steps st = steps_of(std::trunc(law.hi) - std::trunc(lo));
    std::vector<scale_label> asi;
    for (double v = law.lo; v < std::trunc(law.hi) + st.minor; v += st.major)
        asi.push_back({std::to_string(int(std::lround(v))), law.angle(v)});
    ASSERT_GE(asi.size(), 5u);
    const double cx = a.ins_x[s], cy = a.ins_y[s];
    // the name printed on the dial's face: its ink within 30 of the centre,
    // where the panel draws nothing but the needle
    shot_image face;
    ASSERT_TRUE(stock_panel::read_face(a.ins_type[s], &face));
    const int fx = int(std::floor(cx - a.ins_delx[s] / 2)), fy = int(std::floor(cy - a.ins_dely[s] / 2));
    int wx1 = INT32_MAX, wy1 = INT32_MAX, wx2 = INT32_MIN, wy2 = INT32_MIN;
    for (int j = 0; j < face.h; ++j)
        for (int i = 0; i < face.w; ++i) {
            const std::vector<int> c = face.at(i, j);
            if (stock_panel::is_magenta(c) || lum(c) < 128 || std::hypot(fx + i + 0.5 - cx, fy + j + 0.5 - cy) > 30) continue;
            wx1 = std::min(wx1, fx + i);
            wx2 = std::max(wx2, fx + i + 1);
            wy1 = std::min(wy1, fy + j);
            wy2 = std::max(wy2, fy + j + 1);
        }
    ASSERT_LT(wx1, wx2) << "the face prints no name";
    for (const scale_label& l : asi) {
        const label_place p = find_label(shots, g, cx, cy, 35, 5, l);
        expect_label_reads(p, g, 5, l, "airspeed");
        const int x2 = p.x + 5 * int(l.text.size());
        const bool apart = x2 <= cx - 10 || p.x >= cx + 10 || p.y + 11 <= cy + 21 || p.y >= cy + 29;
        EXPECT_TRUE(apart) << "airspeed label " << l.text << " at " << p.x << ", " << p.y << " lies on the unit plate";
        const bool clear_of_name = x2 + 1 <= wx1 || p.x >= wx2 + 1 || p.y + 11 + 1 <= wy1 || p.y >= wy2 + 1;
        EXPECT_TRUE(clear_of_name) << "airspeed label " << l.text << " at " << p.x << ", " << p.y
                                   << " runs into the face's name, " << wx1 << ".." << wx2 << " by " << wy1 << ".."
                                   << wy2;
    }

    // the tachometer
    int t = -1;
    for (int k = 0; k < ACF_INS_DIM && t < 0; ++k)
        if (a.ins_type[k] == 294 || a.ins_type[k] == 301 || a.ins_type[k] == 322 || a.ins_type[k] == 323) t = k;
    ASSERT_GE(t, 0) << "the trainer has no round tachometer";
    ASSERT_EQ(a.ins_size[t], 1.0f);
    ASSERT_EQ(a.cus_rnd_use[4], 0) << "a custom engine-speed scale";
    const double hi = a.RSC_redline_eng * 1.2;  // the file keeps the red line in rpm
    const double v_end = std::trunc(hi);
    const scale_steps ts = steps_of(v_end * 270.0 / 330.0);
    std::vector<scale_label> tach;
    for (double v = 0; v < v_end + ts.minor; v += ts.major)
        tach.push_back({std::to_string(int(std::lround(v / ts.divisor))), -135.0 + std::min(1.0, v / hi) * 270.0});
    ASSERT_GE(tach.size(), 4u);
    for (const scale_label& l : tach)
        expect_label_reads(find_label(shots, g, a.ins_x[t], a.ins_y[t], 27, 7, l), g, 7, l, "tachometer");
}

// The unit plate of the airspeed dial (x -10..10, y 21..29 about its centre)
// lies right under the scale's label at twelve o'clock, both where the
// panel's drawing rules put them. The unit's letters (5 rows high) keep to
// the plate's foot, the row farthest from the label: between them and the
// label's digits lie at least 5 rows of the dial (4 with the letters
// centred on the plate), so that they read as two things and not as one
// speed with its unit. Read in the last shot of the roll, the needle away
// from the top.
TEST_F(FirstFlightPanel, AirspeedUnitStandsApartFromTheLabelOverIt)
{
    const first_flight::run_data& ff = first_flight::get();
    const acft_struct& a = trainer();
    const int s = slot_of(a, 80, 85);
    ASSERT_GE(s, 0) << "the trainer's airspeed dial is one whose scale the panel draws (types 80 to 85)";
    ASSERT_EQ(a.ins_size[s], 1.0f);
    const shot_image& im = ff.shot("roll 3");
    const int cx = int(std::lround(a.ins_x[s])), cy = int(std::lround(a.ins_y[s]));
    int unit_top = -1, label_bottom = 1 << 30;
    for (int x = cx - 10; x < cx + 10; ++x) {
        for (int y = cy + 21; y < cy + 29; ++y)
            if (lum(im.at(x, y)) > 128) unit_top = std::max(unit_top, y);
        // up to the ticks' inner ends, radius 42
        for (int y = cy + 29; std::hypot(x + 0.5 - cx, y + 0.5 - cy) < 41; ++y)
            if (lum(im.at(x, y)) > 128) label_bottom = std::min(label_bottom, y);
    }
    ASSERT_GE(unit_top, 0) << "no unit on the plate";
    ASSERT_LT(label_bottom, 1 << 30) << "no label over the plate";
    EXPECT_GE(label_bottom - unit_top - 1, 5) << "the unit's letters reach row " << unit_top
                                              << ", the label's digits start at row " << label_bottom;
}

// Parked with the parking brake set: its handle, a sprite 44 x 10 about the
// switch's centre (type 19), lies over the name the switch's face prints,
// and shows that name itself. Inside the sprite's edge, the shot's bright
// pixels (brighter than halfway between its darkest and brightest there)
// are the face's letters (the face's bright pixels, the same way).
TEST_F(FirstFlightPanel, ParkingBrakeSetShowsItsName)
{
    const first_flight::run_data& ff = first_flight::get();
    const acft_struct& a = trainer();
    const int s = stock_panel::slot_of(a, 19);
    ASSERT_GE(s, 0) << "no parking brake switch";
    ASSERT_EQ(a.ins_size[s], 1.0f);
    shot_image face;
    ASSERT_TRUE(stock_panel::read_face(19, &face));
    const shot_image& im = ff.shot("parked");
    const int fx = int(std::floor(a.ins_x[s] - a.ins_delx[s] / 2)), fy = int(std::floor(a.ins_y[s] - a.ins_dely[s] / 2));
    const int cx = int(std::lround(a.ins_x[s])), cy = int(std::lround(a.ins_y[s]));
    auto range_of = [&](auto&& lum_at) {
        double lo = 1e9, hi = -1e9;
        for (int y = cy - 4; y < cy + 4; ++y)
            for (int x = cx - 21; x < cx + 21; ++x) {
                lo = std::min(lo, lum_at(x, y));
                hi = std::max(hi, lum_at(x, y));
            }
        return std::pair<double, double>(lo, hi);
    };
    auto shot_lum = [&](int x, int y) { return lum(im.at(x, y)); };
    auto face_lum = [&](int x, int y) { return lum(face.at(x - fx, y - fy)); };
    const auto [s_lo, s_hi] = range_of(shot_lum);
    const auto [f_lo, f_hi] = range_of(face_lum);
    ASSERT_GT(f_hi - f_lo, 60) << "the face prints no name there";
    ASSERT_GT(s_hi - s_lo, 60) << "the set brake's handle shows no letters";
    int letters = 0, shown = 0, plate = 0, clear = 0;
    for (int y = cy - 4; y < cy + 4; ++y)
        for (int x = cx - 21; x < cx + 21; ++x) {
            const bool f_ink = face_lum(x, y) > (f_lo + f_hi) / 2, s_ink = shot_lum(x, y) > (s_lo + s_hi) / 2;
            if (f_ink) {
                ++letters;
                shown += s_ink;
            } else {
                ++plate;
                clear += !s_ink;
            }
        }
    ASSERT_GT(letters, 20);
    EXPECT_GE(shown, 0.85 * letters) << "the face's letters are not on the handle";
    EXPECT_GE(clear, 0.95 * plate) << "the handle shows more than the letters";
}
