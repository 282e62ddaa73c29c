// The trainer at the KSBD start at local noon, seen from outside as a new
// user first looks at it. One run of the simulator (QUENMARK_SCRIPT) takes
// three pictures: the spot view (the eye above and behind the right wing)
// and the circling view abeam of the right and of the left side. The
// expected values come from the sun's place at noon, the day's light colours
// in the sky colour file, the paint file and the design's geometry, never
// from the drawing:
// - the tops of both wings, each tilted by the design's dihedral and
//   incidence, face the high sun: each is lit at least as brightly as the
//   fuselage's side facing the sun, and near what the day light gives a
//   white surface facing as it does (not the ambient light alone that a
//   surface turned away from the sun gets);
// - the cabin windows are dark glass by day, not lit;
// - the registration on each side of the fin reads left to right: its
//   letters in the picture match the paint's letters, not their mirror image.
// The pictures stay in the test's working folder ("aircraft pictures run").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_FILE_acf.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "runkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

constexpr double k_pi = 3.14159265358979;
constexpr double k_d2r = k_pi / 180.0;
constexpr double k_ft = 0.3048;

// KSBD, the data kit's home field: the reference point and runway 06, whose
// first end the trainer start faces along (degrees true).
constexpr double k_lat = 34.0954, k_lon = -117.2348, k_rwy_hdng = 58.0, k_elev_m = 1159.0 * k_ft;
// The default date of a first start (day 90 of the year's 360).
constexpr int k_day = 90;
// Local solar noon at the field: zulu hours = 12 - longitude / 15.
constexpr double k_noon_zulu_s = (12.0 - k_lon / 15.0) * 3600.0;

// The outside views: the picture is 1024 x 768; the frustum's half-width is
// the field of view (70 degrees by default) / 90 at unit distance, over half
// the picture's width, and the views centre on the middle of the HUD box
// (y 50 to 718).
constexpr double k_px_per_tan = 1024.0 / (2.0 * 70.0 / 90.0);
constexpr double k_cx = 512.0, k_cy = 384.0;

struct vec3 {
    double x, y, z;
};
vec3 operator+(vec3 a, vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
vec3 operator-(vec3 a, vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
vec3 operator*(double k, vec3 a) { return {k * a.x, k * a.y, k * a.z}; }
double dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
vec3 cross(vec3 a, vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
vec3 unit(vec3 a) { return (1.0 / std::sqrt(dot(a, a))) * a; }

// ---------------------------------------------------------------- the design

// The trainer's design in metres about its centre of gravity, as the
// simulator flies it (the file holds feet and the arms from the datum).
struct trainer_geo {
    bool ok = false;
    double half_span = 0;  // the half-extent in x
};

trainer_geo read_trainer()
{
    trainer_geo g;
    // (the dihedral and the sweep lay the foils by the constants' degrees)
    init_con_constants();
    if (!read_acf_struct(0, trainer_start::k_acf_path)) return g;
    acft_struct& a = pln[0];
    const double cg_y = a.cgY * k_ft, cg_z = a.cgZ * k_ft;
    for (int en = 0; en < ACF_PART_DIM; ++en) {
        a.Xarm[en] *= float(k_ft);
        a.Yarm[en] = float(a.Yarm[en] * k_ft - cg_y);
        a.Zarm[en] = float(a.Zarm[en] * k_ft - cg_z);
        a.semilen_SEG[en] *= float(k_ft);
        a.Croot[en] *= float(k_ft);
        a.Ctip[en] *= float(k_ft);
        a.element_len[en] = a.els[en] > 0 ? a.semilen_SEG[en] / float(a.els[en]) : 0.0f;
        a.sweepnow[en] = a.sweep1[en];
        a.dihednow[en] = a.dihed1[en];
        for (auto& row : a.body_X[en])
            for (float& v : row) v *= float(k_ft);
        for (auto& row : a.body_Y[en])
            for (float& v : row) v *= float(k_ft);
        for (auto& row : a.body_Z[en])
            for (float& v : row) v *= float(k_ft);
    }
    // the half-extent: the foils' root and tip edges and the bodies' points,
    // widened by 4 texels of the 256-texel shadow mask (texture setting 3)
    double x = 0.0;
    for (int en = 8; en <= 35; ++en)
        if (a.els[en] > 0)
            for (float el : {0.0f, float(a.els[en])})
                x = std::max(x, double(std::fabs(get_el_base_loc(0, en, el, 'X'))));
    for (int en = 36; en <= 51; ++en)
        if (a.part_eq[en])
            for (const auto& row : a.body_X[en])
                for (float v : row) x = std::max(x, double(std::fabs(v + a.Xarm[en])));
    g.half_span = x * 260.0 / 256.0;
    g.ok = x > 0.0;
    return g;
}

// The upper skin's normal of foil part en (body axes): across its span from
// root to tip, as the dihedral and the sweep lay it, and its chord, tilted
// by the mean incidence of its elements (leading edge up for a positive
// one).
vec3 foil_top_normal(int en)
{
    const acft_struct& a = pln[0];
    const int els = std::max(1, a.els[en]);
    auto at = [&](float el) {
        return vec3{get_el_base_loc(0, en, el, 'X'), get_el_base_loc(0, en, el, 'Y'), get_el_base_loc(0, en, el, 'Z')};
    };
    const vec3 span = at(float(els)) - at(0.0f);
    double inc = 0.0;
    for (int j = 0; j < els && j < ACF_ELEM_DIM; ++j) inc += a.anginc[en][j] / els;
    const vec3 chord = {0.0, -std::sin(inc * k_d2r), std::cos(inc * k_d2r)};
    const vec3 n = unit(cross(chord, span));
    return n.y >= 0.0 ? n : (-1.0) * n;
}

// A point of foil part en at element position el (0 root .. els tip),
// chord fraction c aft of the leading edge, on its upper skin (body axes).
vec3 foil_point(int en, float el, double c)
{
    const acft_struct& a = pln[0];
    const double f = el / std::max(1.0f, float(a.els[en]));
    const double chord = a.Croot[en] + f * (a.Ctip[en] - a.Croot[en]);
    return {get_el_base_loc(0, en, el, 'X'), get_el_base_loc(0, en, el, 'Y') + 0.05 * chord,
            get_el_base_loc(0, en, el, 'Z') + (c - 0.25) * chord};
}

// Ring point j of station i of the fuselage (body axes).
vec3 fuselage_point(int i, int j)
{
    const acft_struct& a = pln[0];
    return {a.body_X[36][i][j] + a.Xarm[36], a.body_Y[36][i][j] + a.Yarm[36], a.body_Z[36][i][j] + a.Zarm[36]};
}

// The fuselage's skin at fraction zf of its length (nose 0, tail 1) and
// ring position j (0 top, 4 the right side, 8 the bottom; fractions between
// the ring's points), between its stations.
vec3 fuselage_at(double zf, double j)
{
    const acft_struct& a = pln[0];
    const int s = 12;
    const double z0 = a.body_Z[36][0][0], z1 = a.body_Z[36][s - 1][0], z = z0 + zf * (z1 - z0);
    int i = 0;
    while (i < s - 2 && a.body_Z[36][i + 1][0] < z) ++i;
    const double span = a.body_Z[36][i + 1][0] - a.body_Z[36][i][0];
    const double u = span > 0 ? std::clamp((z - a.body_Z[36][i][0]) / span, 0.0, 1.0) : 0.0;
    const int k = std::clamp(int(j), 0, 7);
    const double v = std::clamp(j - k, 0.0, 1.0);
    auto ring = [&](int st) { return (1.0 - v) * fuselage_point(st, k) + v * fuselage_point(st, k + 1); };
    return (1.0 - u) * ring(i) + u * ring(i + 1);
}

// ---------------------------------------------------------------- the camera

// Body axes to the local frame (x east, y up, z south) about the centre of
// gravity, for the aircraft standing level on its heading.
vec3 to_world(vec3 b)
{
    const double h = k_rwy_hdng * k_d2r, c = std::cos(h), s = std::sin(h);
    return {c * b.x - s * b.z, b.y, s * b.x + c * b.z};
}

// A camera at eye looking at the centre of gravity (the origin), level.
struct camera {
    vec3 eye, f, r, u;
    explicit camera(vec3 e) : eye(e)
    {
        f = unit((-1.0) * e);
        r = unit(cross(f, {0, 1, 0}));
        u = cross(r, f);
    }
    // picture position (from the bottom left) of body point b
    void project(vec3 b, double* x, double* y) const
    {
        const vec3 d = to_world(b) - eye;
        *x = k_cx + k_px_per_tan * dot(d, r) / dot(d, f);
        *y = k_cy + k_px_per_tan * dot(d, u) / dot(d, f);
    }
};

// ---------------------------------------------------------------- pictures

int luma(const std::vector<int>& c) { return (299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000; }

bool in_picture(const shot_image& im, int x, int y) { return x >= 0 && y >= 0 && x < im.w && y < im.h; }

// Median luma of the square of side 2 h + 1 about (x, y).
int median_luma(const shot_image& im, double x, double y, int h)
{
    std::vector<int> v;
    for (int j = -h; j <= h; ++j)
        for (int i = -h; i <= h; ++i)
            if (in_picture(im, int(x) + i, int(y) + j)) v.push_back(luma(im.at(int(x) + i, int(y) + j)));
    if (v.empty()) return -1;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The paint's white, the fin's accent red and the trim blue of the letters,
// as lit by any light (hue, not brightness).
bool white_paint(const std::vector<int>& c)
{
    return c[0] > 40 && std::abs(c[0] - c[2]) <= 20 && std::abs(c[0] - c[1]) <= 20;
}
bool accent_red(const std::vector<int>& c) { return c[0] >= 35 && c[0] * 10 >= 22 * c[1] && c[0] * 10 >= 22 * c[2]; }
bool trim_blue(const std::vector<int>& c)
{
    return c[2] >= c[0] + 25 && c[1] * 100 <= 62 * c[2] && c[0] * 10 <= 4 * c[2];
}
// How much of the trim blue a pixel shows, 0 (white) to 1.
double blueness(const std::vector<int>& c)
{
    if (c[2] <= 0) return 0.0;
    return std::clamp((double(c[2] - c[0]) / c[2] - 0.15) / 0.55, 0.0, 1.0);
}

struct pixel {
    int x, y;
};

// The 8-connected regions of pixels that pass the test.
template <class F>
std::vector<std::vector<pixel>> regions(const shot_image& im, F test)
{
    std::vector<char> seen(size_t(im.w) * size_t(im.h), 0);
    std::vector<std::vector<pixel>> out;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            if (seen[size_t(y) * im.w + x] || !test(im.at(x, y))) continue;
            std::vector<pixel> reg, todo{{x, y}};
            seen[size_t(y) * im.w + x] = 1;
            while (!todo.empty()) {
                const pixel p = todo.back();
                todo.pop_back();
                reg.push_back(p);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int qx = p.x + dx, qy = p.y + dy;
                        if (!in_picture(im, qx, qy) || seen[size_t(qy) * im.w + qx] || !test(im.at(qx, qy))) continue;
                        seen[size_t(qy) * im.w + qx] = 1;
                        todo.push_back({qx, qy});
                    }
            }
            out.push_back(reg);
        }
    return out;
}

// The letters of a registration: its trim-blue pixels, and a box laid along
// their slope.
struct letters {
    std::vector<pixel> ink;
    double slope = 0, x_mid = 0;     // rows rise by slope per column about x_mid
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;  // the box, rows measured along the slope
};

void box_letters(letters* l)
{
    const double n = double(l->ink.size());
    double mx = 0, my = 0;
    for (const pixel& p : l->ink) {
        mx += p.x / n;
        my += p.y / n;
    }
    double sxx = 0, sxy = 0;
    for (const pixel& p : l->ink) {
        sxx += (p.x - mx) * (p.x - mx);
        sxy += (p.x - mx) * (p.y - my);
    }
    l->slope = sxx > 0 ? sxy / sxx : 0.0;
    l->x_mid = mx;
    l->x1 = l->y1 = 1e9;
    l->x2 = l->y2 = -1e9;
    for (const pixel& p : l->ink) {
        const double y = p.y - l->slope * (p.x - mx);
        l->x1 = std::min(l->x1, double(p.x));
        l->x2 = std::max(l->x2, double(p.x + 1));
        l->y1 = std::min(l->y1, y);
        l->y2 = std::max(l->y2, y + 1);
    }
}

// The fin's registration in a side picture: the highest patch of accent red
// is the fin's band (the fin stands above everything else of the aircraft);
// the first rows of trim blue below it, between the fin's white edges, are
// the letters (the fuselage's cheat line and number lie lower, past white).
letters fin_letters(const shot_image& im)
{
    letters l;
    const std::vector<pixel>* band = nullptr;
    double band_y = -1;
    const auto reds = regions(im, accent_red);
    for (const auto& r : reds) {
        if (r.size() < 20) continue;
        double y = 0;
        for (const pixel& p : r) y += double(p.y) / double(r.size());
        if (y > band_y) {
            band_y = y;
            band = &r;
        }
    }
    if (!band) return l;
    int bx1 = im.w, bx2 = -1, by1 = im.h;
    for (const pixel& p : *band) {
        bx1 = std::min(bx1, p.x);
        bx2 = std::max(bx2, p.x);
        by1 = std::min(by1, p.y);
    }
    const int w = bx2 - bx1;
    const int x1 = std::max(0, bx1 - w / 3), x2 = std::min(im.w - 1, bx2 + w / 3);
    bool started = false;
    for (int y = by1 - 1; y >= 0 && y >= by1 - 6 * w / 5; --y) {
        int lo = -1, hi = -1;
        for (int x = x1; x <= x2; ++x)
            if (white_paint(im.at(x, y))) {
                if (lo < 0) lo = x;
                hi = x;
            }
        std::vector<pixel> row;
        for (int x = lo; lo >= 0 && x <= hi; ++x)
            if (trim_blue(im.at(x, y))) row.push_back({x, y});
        if (row.size() >= 3) {
            started = true;
            l.ink.insert(l.ink.end(), row.begin(), row.end());
        } else if (started) {
            break;
        }
    }
    if (!l.ink.empty()) box_letters(&l);
    return l;
}

// The blueness of the letters' box on a grid of gw x gh cells (each the mean
// of 4 x 4 samples), the rows following the letters' slope.
std::vector<double> letters_grid(const shot_image& im, const letters& l, int gw, int gh)
{
    std::vector<double> g;
    for (int j = 0; j < gh; ++j)
        for (int i = 0; i < gw; ++i) {
            double sum = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double x = l.x1 + (i + (sx + 0.5) / 4) * (l.x2 - l.x1) / gw;
                    const double y = l.y1 + (j + (sy + 0.5) / 4) * (l.y2 - l.y1) / gh + l.slope * (x - l.x_mid);
                    if (in_picture(im, int(x), int(y))) sum += blueness(im.at(int(x), int(y)));
                }
            g.push_back(sum / 16.0);
        }
    return g;
}

double correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    const double n = double(a.size());
    double ma = 0, mb = 0;
    for (size_t k = 0; k < a.size(); ++k) {
        ma += a[k] / n;
        mb += b[k] / n;
    }
    double ab = 0, aa = 0, bb = 0;
    for (size_t k = 0; k < a.size(); ++k) {
        ab += (a[k] - ma) * (b[k] - mb);
        aa += (a[k] - ma) * (a[k] - ma);
        bb += (b[k] - mb) * (b[k] - mb);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

std::vector<double> mirrored(const std::vector<double>& g, int gw, int gh)
{
    std::vector<double> m(g.size());
    for (int j = 0; j < gh; ++j)
        for (int i = 0; i < gw; ++i) m[size_t(j * gw + i)] = g[size_t(j * gw + gw - 1 - i)];
    return m;
}

// ---------------------------------------------------------------- the run

struct pictures {
    bool ok = false;
    std::string why;
    shot_image spot, right, left;
};

const pictures& run_once()
{
    static pictures p;
    static bool done = false;
    if (done) return p;
    done = true;
    const std::string dir = here("aircraft pictures run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // the texture setting of a first start (3)
    init_mnw_defaults();
    const std::string prefs = trainer_start::write(dir + "/prefs", float(k_noon_zulu_s));
    if (prefs.empty()) {
        p.why = "no preference folder";
        return p;
    }
    // the spot view (the apostrophe key), then the circling view (the
    // semicolon key) turned with Shift and the arrow keys, about 5.5 degrees
    // a press: 6 to the right brings the eye abeam of the right side (the
    // aircraft heads 58 degrees, the circle starts south of it), 32 to the
    // left abeam of the left side
    std::string s;
    int f = 30;
    auto line = [&](const std::string& what) { s += std::to_string(f++) + " " + what + "\n"; };
    line("char '");
    f = 90;
    line("shot " + dir + "/spot.bmp");
    line("char ;");
    line("keydown SHIFT");
    for (int k = 0; k < 6; ++k) line("key RIGHT");
    line("keyup SHIFT");
    f += 80;  // the turn settles
    line("shot " + dir + "/right.bmp");
    line("keydown SHIFT");
    for (int k = 0; k < 32; ++k) line("key LEFT");
    line("keyup SHIFT");
    f += 80;
    line("shot " + dir + "/left.bmp");
    line("quit");
    const run_result r = run_sim_script(dir, s, prefs);
    if (r.killed || !r.exited || r.status != 0) {
        p.why = "the simulator did not end normally: " + r.err;
        return p;
    }
    if (!read_shot(dir + "/spot.bmp", &p.spot) || !read_shot(dir + "/right.bmp", &p.right) ||
        !read_shot(dir + "/left.bmp", &p.left)) {
        p.why = "a picture is missing: " + r.err;
        return p;
    }
    p.ok = true;
    return p;
}

class AircraftPicturesRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!have_display()) GTEST_SKIP() << "no display";
        geo = read_trainer();
        ASSERT_TRUE(geo.ok) << "the trainer's design could not be read";
        const pictures& p = run_once();
        ASSERT_TRUE(p.ok) << p.why;
        pics = &p;
    }
    trainer_geo geo;
    const pictures* pics = nullptr;
};

// ---------------------------------------------------------------- the checks

// The trainer's day paint beside its design: the ".acf" name less its
// extension, and "_paint".
std::string trainer_paint()
{
    const std::string acf = trainer_start::k_acf_path;
    return acf.substr(0, acf.size() - 4) + "_paint.BMP";
}

// The spot view puts the eye the aircraft's half-extent in x east, south
// and up of its centre of gravity, looking at it.
camera spot_camera(const trainer_geo& g) { return camera({g.half_span, g.half_span, g.half_span}); }

// The day's light: the sky colour file's clear day palette (column 0: the
// ambient colour at pixel (4, 19), the direct colour at (10, 19)), shared by
// the air's density at the field (the ambient light 0.3 x sigma of it, the
// sun the rest). Lit paint shows its colour times ambient + direct x the
// cosine of the sun's angle to the surface's normal, at most 1.
struct day_light {
    bool ok = false;
    double amb[3] = {0, 0, 0}, dir[3] = {0, 0, 0};
    double amb_rat = 0, dif_rat = 0;
};

day_light read_day_light()
{
    day_light d;
    shot_image sky;
    if (!read_shot(std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/bitmaps/skycolors.BMP", &sky) || sky.w < 14 ||
        sky.h < 20)
        return d;
    for (int c = 0; c < 3; ++c) {
        d.amb[c] = sky.at(4, 19)[size_t(c)] / 255.0;
        d.dir[c] = sky.at(10, 19)[size_t(c)] / 255.0;
    }
    // the standard atmosphere's density ratio a few metres above the field
    const double h = k_elev_m + 6.0, sigma = std::pow(1.0 - 0.0065 * h / 288.15, 4.2559);
    d.amb_rat = 0.3 * std::sqrt(sigma);
    d.dif_rat = 1.0 - d.amb_rat;
    d.ok = true;
    return d;
}

// The sun's direction at local noon in the local frame: the zenith angle is
// the latitude less the declination, towards the south (+z); the declination
// of day n is -23.5 sin(2 pi (n - 262) / 360).
vec3 noon_sun()
{
    const int days = ((k_day - 262) % 360 + 360) % 360;
    const double decl = -23.5 * std::sin(2.0 * k_pi * days / 360.0);
    const double zen = (k_lat - decl) * k_d2r;
    return {0.0, std::cos(zen), std::sin(zen)};
}

}  // namespace

TEST_F(AircraftPicturesRun, TheWingTopsFacingTheNoonSunAreLitAtLeastLikeTheFuselageSide)
{
    const shot_image& im = pics->spot;
    const camera cam = spot_camera(geo);
    const day_light light = read_day_light();
    ASSERT_TRUE(light.ok) << "no sky colour file";
    shot_image paint;
    ASSERT_TRUE(read_shot(trainer_paint(), &paint)) << trainer_paint();
    // the first wing's paint box (s 774..1024, t 0..393), both halves', is
    // white inboard of its tip trim
    const std::vector<int> white = paint.at(900, 150);
    ASSERT_TRUE(white_paint(white)) << white[0] << " " << white[1] << " " << white[2];
    const vec3 sun = noon_sun();

    // the fuselage's right side between the wing and the tail, its white
    // paint around and below the registration, which covers the middle of
    // the side, looked for on a fine grid: where the ring's normals lie at
    // most 5.6 degrees above level (ring points 3.75 down to 5.75; the tail
    // cone's taper tilts them further up behind 80 % of the length, and the
    // wing's trailing edge hides the side before 60 %): the sun stands at
    // 90 - 34.1 + 3.3 = 59 degrees, so such a normal meets it at 48 degrees
    // at least
    int side = -1, seen = 0;
    for (int zi = 0; zi <= 7; ++zi)
        for (int ji = 0; ji <= 16; ++ji) {
            const double zf = 0.625 + 0.025 * zi, j = 3.75 + 0.125 * ji;
            double x, y;
            cam.project(fuselage_at(zf, j), &x, &y);
            bool all_white = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    all_white = all_white && in_picture(im, int(x) + dx, int(y) + dy) &&
                                white_paint(im.at(int(x) + dx, int(y) + dy));
            if (!all_white) continue;
            ++seen;
            side = std::max(side, median_luma(im, x, y, 1));
        }
    ASSERT_GE(seen, 3) << "the fuselage's white side was not found in the spot view";

    // each wing's top between a fifth and three fifths of its span, 30 and
    // 50 % of the chord back: every patch lit like white paint facing as the
    // design tilts that wing's top, not by the ambient light alone (as the
    // upper skin turned away from the eye, or the lower one seen from
    // inside, would be). The sun stands to the right of the aircraft: the
    // dihedral tilts the left wing's top toward it, the right wing's away
    for (int en : {8, 9}) {
        SCOPED_TRACE(en == 8 ? "the left wing" : "the right wing");
        const double facing = dot(to_world(foil_top_normal(en)), sun);
        std::vector<int> expect(3);
        for (int c = 0; c < 3; ++c)
            expect[size_t(c)] = int(white[size_t(c)] *
                                    std::min(1.0, light.amb[c] * light.amb_rat +
                                                      light.dir[c] * light.dif_rat * std::max(0.0, facing)));
        const int want = luma(expect);
        const int els = pln[0].els[en];
        int top = 999;
        double top_x = 0, top_y = 0;
        for (double el : {0.2 * els, 0.4 * els, 0.6 * els})
            for (double c : {0.3, 0.5}) {
                double x, y;
                cam.project(foil_point(en, float(el), c), &x, &y);
                const int l = median_luma(im, x, y, 3);
                if (l < top) {
                    top = l;
                    top_x = x;
                    top_y = y;
                }
            }
        EXPECT_GE(top, 8 * want / 10) << "the wing's top at picture (" << int(top_x) << ", " << int(top_y)
                                      << ") is far darker than the day light makes white paint facing as it does";
        // a top that meets the sun more squarely than the side is lit at
        // least as brightly
        ASSERT_GT(facing, std::cos(48.0 * k_d2r));
        EXPECT_GE(top, side) << "the wing's top is darker than the fuselage's side";
    }
}

TEST_F(AircraftPicturesRun, TheCabinWindowsAreDarkGlassByDay)
{
    const shot_image& im = pics->spot;
    const camera cam = spot_camera(geo);
    // the six panes of the paint's window band on the fuselage's side: s 120
    // + 40 k to 148 + 40 k of the 772 along the fuselage, t 160 to 185 of
    // the 250 around it (ring points 1.5 to 3.5 from the top reach across it)
    int glass = 0, lit = 0;
    for (int k = 0; k < 6; ++k)
        for (double j = 1.5; j <= 3.5; j += 0.1) {
            double x, y;
            cam.project(fuselage_at((134.0 + 40.0 * k) / 772.0, j), &x, &y);
            if (!in_picture(im, int(x), int(y))) continue;
            const std::vector<int> c = im.at(int(x), int(y));
            // the glass (0.15, 0.2, 0.28) under any day light is darker than
            // 0.3 of white and bluish; lit, the window's warm white adds to it
            if (luma(c) < 77 && c[2] >= c[0]) ++glass;
            if (c[0] >= 180 && c[1] >= 150 && c[0] - c[2] >= 40) ++lit;
        }
    EXPECT_GE(glass, 5) << "no window glass seen";
    EXPECT_EQ(lit, 0) << "lit windows at noon";
}

TEST_F(AircraftPicturesRun, TheFinRegistrationReadsLeftToRightOnBothSides)
{
    // the paint's letters on the fin's left side (s 18..268 under its accent
    // band at t 160), which read left to right as painted
    shot_image paint;
    ASSERT_TRUE(read_shot(trainer_paint(), &paint)) << trainer_paint();
    letters painted;
    for (int t = 0; t < 160; ++t)
        for (int s = 18; s < 268; ++s)
            if (trim_blue(paint.at(s, t))) painted.ink.push_back({s, t});
    ASSERT_GT(painted.ink.size(), 100u) << "no registration on the fin's paint";
    box_letters(&painted);
    const int gw = 24, gh = 6;
    const std::vector<double> want = letters_grid(paint, painted, gw, gh);
    const std::vector<double> mirror = mirrored(want, gw, gh);
    struct side { const char* name; const shot_image* im; };
    for (const side& sd : {side{"right", &pics->right}, side{"left", &pics->left}}) {
        SCOPED_TRACE(sd.name);
        const letters seen = fin_letters(*sd.im);
        ASSERT_GE(seen.ink.size(), 20u) << "no letters found on the fin";
        const std::vector<double> g = letters_grid(*sd.im, seen, gw, gh);
        const double as_painted = correlation(g, want), as_mirror = correlation(g, mirror);
        EXPECT_GE(as_painted, 0.45) << "box " << seen.x1 << ".." << seen.x2 << " x " << seen.y1 << ".." << seen.y2;
        EXPECT_GE(as_painted, as_mirror + 0.25) << "the letters match their mirror image (" << as_mirror
                                                << ") better than the paint (" << as_painted << ")";
    }
}
