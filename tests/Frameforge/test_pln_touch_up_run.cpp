// Touch Up Textures in the aircraft editor as a user runs it: the paint
// inside every part's layout box stays as it was but for the control-surface
// hinge lines it adds and the trim of the box's pixels that lie beyond the
// part's own outline (grey 100, as the touch-up promises); nothing outside
// the boxes changes. Each stock design is opened in a start of its own and
// touched up (a design without a paint gets a grey one with its hinge
// lines); a new design with a 1024 x 1024 paint of a pattern that no touch-up
// value matches is touched up at the editor's own texture resolution (below
// the highest), and a paint of another size, or one cut short, is refused
// with an alert that leaves the editor, the design and the paint as they
// were; a paint the system refuses to write is reported and stays as it was.
//
// The pixels the touch-up may change are worked out here from the parts'
// geometry: a foil's leading and trailing edges and its hinge lines from the
// chords, sweep and span, a body's outline from its cross-sections (arc
// length from the waterline, the sides laid out as the paint layout lays
// them), each within a pixel and a half.
#include "Frameforge/editor_prefs.h"
#include "KQ_FILE_acf.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "runkit.h"
#include "scriptkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace testkit;

namespace fs = std::filesystem;
using point = menu_point;

namespace {

constexpr int k_side = 1024;       // the paint is 1024 x 1024
constexpr float k_tol = 1.5f;      // pixels either way the derivation may miss by
constexpr int k_hinge_grey = 0;    // hinge lines
constexpr int k_trim_grey = 100;   // beyond a part's outline

// What the touch-up may do to a pixel.
enum : unsigned char {
    may_hinge = 1,  // become a hinge line
    may_trim = 2,   // be trimmed
    must_trim = 4,  // lies clearly beyond the part's outline: trimmed
};

// The layout box of a part: columns a..b, rows c..d from the bottom.
struct paint_box {
    int a, b, c, d;
};

// The paint layout of the parts the touch-up draws (one of each twin pair).
paint_box box_of(int part)
{
    if (part == 9) return {774, 1024, 0, 393};
    if (part == 11) return {522, 772, 0, 259};
    if (part == 13) return {522, 646, 261, 393};
    if (part == 15) return {648, 772, 261, 393};
    if (part == 17) return {774, 1024, 522, 772};
    if (part == 18) return {18, 268, 0, 259};
    if (part == 19) return {18, 268, 261, 520};
    if (part == 20) return {774, 1024, 458, 520};
    if (part == 28) return {774, 1024, 395, 456};
    if (part == 36) return {0, 772, 774, 1024};
    if (part >= 37 && part <= 44) return {774, 1024, 900, 1024};
    if (part == 45) return {522, 772, 395, 520};
    return {392, 520, 16, 0};  // the wheel fairings: rows run backwards, an empty box
}

const int k_foils[] = {9, 11, 13, 15, 17, 18, 19, 20, 28};
const int k_bodies[] = {36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 47, 48, 49, 50, 51};

struct rules {
    std::vector<unsigned char> at = std::vector<unsigned char>(size_t(k_side) * k_side, 0);
    void mark(int x, int y, unsigned char what)
    {
        if (x >= 0 && x < k_side && y >= 0 && y < k_side) at[size_t(y) * k_side + size_t(x)] |= what;
    }
};

// The chord ratios of the moving surfaces element e of the part carries.
std::vector<float> surfaces_of(const acft_struct& a, int part, int e)
{
    std::vector<float> out;
    if (a.ail1[part][e]) out.push_back(a.ail1_crat);
    if (a.ail2[part][e]) out.push_back(a.ail2_crat);
    if (a.elev[part][e]) out.push_back(a.elev_crat);
    if (a.rudd[part][e]) out.push_back(a.rudd_crat);
    if (a.flap[part][e]) out.push_back(a.flap_crat);
    return out;
}

// A foil in its box: the span runs up the rows (root at the bottom), the
// chord across the columns from the part's foremost leading edge to its
// last trailing edge, so a swept or tapered foil leaves room beyond its
// edges. The hinge of a surface lies its chord ratio ahead of the trailing
// edge; a line runs along the hinge of every element with a surface, and
// across from the hinge to the trailing edge where such an element meets
// one without.
void foil_rules(const acft_struct& a, int part, rules& r, std::vector<std::string>* hinges_missing,
                const std::vector<unsigned char>& after)
{
    const int els = a.els[part];
    if (els <= 0 || els > ACF_ELEM_DIM) return;
    const paint_box bx = box_of(part);
    const float span = a.semilen_SEG[part], sw = a.sweep1[part] * float(M_PI) / 180.0f;
    auto chord = [&](float el) { return a.Croot[part] + (a.Ctip[part] - a.Croot[part]) * el / float(els); };
    auto base_z = [&](float el) { return a.Zarm[part] + el / float(els) * span * std::sin(sw); };
    // chordwise position f of the chord from the leading edge
    auto z_at = [&](float el, float f) { return base_z(el) + (f - 0.25f) * chord(el); };
    const float z_front = std::min(z_at(0, 0), z_at(float(els), 0));
    const float z_back = std::max(z_at(0, 1), z_at(float(els), 1));
    auto col = [&](float z) { return float(bx.a) + float(bx.b - bx.a) * (z - z_front) / (z_back - z_front); };
    auto el_of_row = [&](float y) { return float(els) * (y - float(bx.c)) / float(bx.d - bx.c); };
    auto elem = [&](float y) { return std::clamp(int(std::floor(el_of_row(y))), 0, els - 1); };
    const int x_hi = std::min(bx.b, k_side - 1), y_hi = std::min(bx.d, k_side - 1);
    for (int y = bx.c; y <= y_hi; ++y) {
        const float el = el_of_row(float(y));
        const float le = col(z_at(el, 0)), te = col(z_at(el, 1));
        for (int x = bx.a; x <= x_hi; ++x) {
            const float fx = float(x);
            if (fx < le - 1 - k_tol || fx > te + 1 + k_tol) r.mark(x, y, must_trim);
            if (fx < le - 1 + k_tol || fx > te + 1 - k_tol) r.mark(x, y, may_trim);
        }
        // the hinges of the elements of this row and of the rows either side
        for (int e = elem(float(y) - 2); e <= elem(float(y) + 2); ++e)
            for (float crat : surfaces_of(a, part, e)) {
                const float h = col(z_at(el, 1 - crat));
                for (int x = int(std::floor(h - k_tol)); x <= int(std::ceil(h + k_tol)); ++x) r.mark(x, y, may_hinge);
                // where a surface element meets a plain one: hinge to trailing edge
                for (int k : {e, e + 1}) {
                    if (k < 1 || k > els - 1) continue;
                    if (surfaces_of(a, part, k - 1).empty() == surfaces_of(a, part, k).empty()) continue;
                    const float yk = float(bx.c) + float(bx.d - bx.c) * float(k) / float(els);
                    if (std::fabs(float(y) - yk) > k_tol + 1) continue;
                    for (int x = int(std::floor(h - k_tol)); x <= int(std::ceil(te + 1 + k_tol)); ++x)
                        r.mark(x, y, may_hinge);
                }
            }
    }
    // every surface element shows its hinge line at its middle row
    for (int e = 0; e < els; ++e)
        for (float crat : surfaces_of(a, part, e)) {
            const float el = float(e) + 0.5f;
            const int y = int(float(bx.c) + float(bx.d - bx.c) * el / float(els));
            const float h = col(z_at(el, 1 - crat));
            bool seen = false;
            for (int x = int(std::floor(h - k_tol)); x <= int(std::ceil(h + k_tol)); ++x)
                seen = seen || (x >= 0 && x < k_side && after[size_t(y) * k_side + size_t(x)] == k_hinge_grey);
            if (!seen)
                hinges_missing->push_back("part " + std::to_string(part) + " element " + std::to_string(e) +
                                          " at column " + std::to_string(int(h)) + ", row " + std::to_string(y));
        }
}

// The rows of a body's outline at each of its stations, on its first side:
// the around coordinate of a ring point is its arc length from the body's
// waterline (the mean height of all its points), measured along the ring in
// the cross-section; a station wholly above or below the waterline reaches
// down or up to it. The arc lengths of all stations share one range, laid
// over the box's rows; the stations lie along the columns by their
// longitudinal place (for a jet's nacelle by the length along the line of
// the stations' top points).
struct station_rows {
    float col, top, bottom;
};

std::vector<station_rows> body_outline(const acft_struct& a, int part, const paint_box& bx)
{
    const int s = f_body_s_DIM(0, part, 0), r = f_body_r_DIM(part, 0), half = r / 2;
    std::vector<station_rows> out;
    if (s < 2 || r < 4) return out;
    const auto& X = a.body_X[part];
    const auto& Y = a.body_Y[part];
    const auto& Z = a.body_Z[part];
    double ymid = 0;
    for (int i = 0; i < s; ++i)
        for (int j = 0; j < r; ++j) ymid += Y[i][j];
    ymid /= double(s * r);
    auto seg = [&](int i, int m) { return std::hypot(double(X[i][m + 1] - X[i][m]), double(Y[i][m + 1] - Y[i][m])); };
    // the arc length from the waterline up (positive) or down (negative) to point k
    auto around = [&](int i, int k) {
        double v = 0;
        const double yk = Y[i][k];
        for (int m = 0; m < half; ++m) {
            const double y0 = Y[i][m], y1 = Y[i][m + 1];
            const bool crossing = y0 >= ymid && ymid >= y1 && y0 != y1;
            if (yk > ymid && m >= k) {
                if (y0 > ymid && y1 > ymid) v += seg(i, m);
                else if (crossing) v += (y0 - ymid) * seg(i, m) / (y0 - y1);
            }
            if (!(yk > ymid) && m < k) {
                if (y0 < ymid && y1 < ymid) v -= seg(i, m);
                else if (crossing) v -= (ymid - y1) * seg(i, m) / (y0 - y1);
            }
        }
        if (Y[i][half] >= ymid) v += Y[i][half] - ymid;
        if (Y[i][0] <= ymid) v += Y[i][0] - ymid;
        return v;
    };
    double lo = 1e30, hi = -1e30, zlo = 1e30, zhi = -1e30;
    for (int i = 0; i < s; ++i)
        for (int k = 0; k < half; ++k) {
            lo = std::min(lo, around(i, k));
            hi = std::max(hi, around(i, k));
            zlo = std::min(zlo, double(Z[i][k]));
            zhi = std::max(zhi, double(Z[i][k]));
        }
    const bool by_line = part >= 37 && part <= 44 && (a.en_type[part - 37] == 4 || a.en_type[part - 37] == 5);
    std::vector<double> along(size_t(s), 0.0);
    for (int i = 1; i < s; ++i)
        along[size_t(i)] = along[size_t(i) - 1] + std::hypot(double(Y[i][0] - Y[i - 1][0]), double(Z[i][0] - Z[i - 1][0]));
    auto unit = [](double v, double l, double h) { return h > l ? (v - l) / (h - l) : 0.5; };
    auto row = [&](double v) { return float(bx.c + (bx.d - bx.c) * unit(v, lo, hi)); };
    for (int i = 0; i < s; ++i) {
        const double longi = by_line ? unit(along[size_t(i)], 0, along[size_t(s) - 1]) : unit(Z[i][0], zlo, zhi);
        out.push_back({float(bx.a + (bx.b - bx.a) * longi), row(around(i, 0)), row(around(i, half - 1))});
    }
    return out;
}

// A body in its box, and in the box of its second side (the fuselage's 252
// rows lower, a nacelle's 126): between two stations the outline runs
// straight; rows above its top or below its bottom (by more than the strip's
// own pixel) are trimmed.
void body_rules(const acft_struct& a, int part, rules& r)
{
    const paint_box bx = box_of(part);
    if (bx.a > bx.b || bx.c > bx.d) return;
    const std::vector<station_rows> st = body_outline(a, part, bx);
    std::vector<float> shifts = {0};
    if (part == 36) shifts.push_back(-252);
    if (part >= 37 && part <= 44) shifts.push_back(-126);
    for (float shift : shifts) {
        const int y_lo = std::max(0, bx.c + int(shift)), y_hi = std::min(k_side - 1, bx.d + int(shift));
        for (size_t i = 0; i + 1 < st.size(); ++i) {
            const station_rows &p = st[i], &q = st[i + 1];
            const float c1 = std::min(p.col, q.col), c2 = std::max(p.col, q.col);
            for (int x = std::max(bx.a, int(std::floor(c1))); x <= std::min(bx.b, int(std::ceil(c2))); ++x) {
                const float f = c2 > c1 ? std::clamp((float(x) - p.col) / (q.col - p.col), 0.0f, 1.0f) : 0.0f;
                const float top = p.top + f * (q.top - p.top) + shift, bottom = p.bottom + f * (q.bottom - p.bottom) + shift;
                const bool inner = float(x) >= c1 && float(x) <= c2;
                for (int y = y_lo; y <= y_hi; ++y) {
                    const float fy = float(y);
                    if (inner && (fy > top + 1 + k_tol || fy < bottom - 1 - k_tol)) r.mark(x, y, must_trim);
                    if (fy > top + 1 - k_tol || fy < bottom - 1 + k_tol) r.mark(x, y, may_trim);
                }
            }
        }
    }
}

// The grey of each pixel of a 1024 x 1024 24-bit picture (-1 where its
// red, green and blue differ); empty when the file is not such a picture.
std::vector<int> greys(const std::string& path, std::vector<unsigned char>* rgb)
{
    shot_image im;
    if (!read_shot(path, &im) || im.w != k_side || im.h != k_side) return {};
    std::vector<int> g(size_t(k_side) * k_side);
    rgb->resize(g.size() * 3);
    for (int y = 0; y < k_side; ++y) {
        const unsigned char* row = &im.bytes[im.off + size_t(y) * k_side * 3];
        for (int x = 0; x < k_side; ++x) {
            const unsigned char* p = row + size_t(x) * 3;
            const size_t k = size_t(y) * k_side + size_t(x);
            std::memcpy(&(*rgb)[3 * k], p, 3);
            g[k] = p[0] == p[1] && p[1] == p[2] ? p[0] : -1;
        }
    }
    return g;
}

// What is wrong with the touch-up of the design acf whose paint was
// `before` (a grey 100 picture when it had none) and is the file `after`:
// "" when nothing.
std::string touch_up_faults(const std::string& acf, const std::vector<unsigned char>& before_rgb,
                            const std::string& after)
{
    if (before_rgb.size() != size_t(k_side) * k_side * 3) return "the paint before was not a 1024 x 1024 picture";
    if (!read_acf_struct(0, acf.c_str())) return "the design does not read";
    std::vector<unsigned char> after_rgb;
    const std::vector<int> g = greys(after, &after_rgb);
    if (g.empty()) return "the paint is no longer a 1024 x 1024 picture";
    std::vector<unsigned char> black(g.size());
    for (size_t k = 0; k < g.size(); ++k) black[k] = g[k] == k_hinge_grey ? k_hinge_grey : 255;

    const acft_struct& a = pln[0];
    rules r;
    std::vector<std::string> missing;
    for (int part : k_foils)
        if (have_this_part(0, part, 4)) foil_rules(a, part, r, &missing, black);
    for (int part : k_bodies)
        if (have_this_part(0, part, 4)) body_rules(a, part, r);

    size_t lost = 0, untrimmed = 0, hinge_pixels = 0;
    std::ostringstream first;
    int shown = 0;
    for (int y = 0; y < k_side; ++y)
        for (int x = 0; x < k_side; ++x) {
            const size_t k = size_t(y) * k_side + size_t(x);
            const unsigned char what = r.at[k];
            const bool same = std::memcmp(&before_rgb[3 * k], &after_rgb[3 * k], 3) == 0;
            if (g[k] == k_hinge_grey && (what & may_hinge)) ++hinge_pixels;
            if ((what & must_trim) && g[k] != k_trim_grey && !(g[k] == k_hinge_grey && (what & may_hinge))) {
                if (shown++ < 5) first << "  not trimmed at (" << x << ", " << y << ")\n";
                ++untrimmed;
                continue;
            }
            if (same) continue;
            if (g[k] == k_hinge_grey && (what & may_hinge)) continue;
            if (g[k] == k_trim_grey && (what & may_trim)) continue;
            if (shown++ < 5)
                first << "  changed at (" << x << ", " << y << ") to grey " << g[k] << ", rules " << int(what) << "\n";
            ++lost;
        }
    std::ostringstream out;
    if (lost) out << lost << " pixels changed that the touch-up must keep\n";
    if (untrimmed) out << untrimmed << " pixels beyond a part's outline not trimmed\n";
    for (const std::string& m : missing) out << "no hinge line on " << m << "\n";
    if (lost || untrimmed) out << first.str();
    // (a design with surfaces must show some hinge pixels)
    if (missing.empty() && hinge_pixels == 0) {
        bool any = false;
        for (int part : k_foils)
            for (int e = 0; e < ACF_ELEM_DIM && e < a.els[part]; ++e)
                any = any || (have_this_part(0, part, 4) && !surfaces_of(a, part, e).empty());
        if (any) out << "no hinge pixels at all\n";
    }
    return out.str();
}

// The pixels of a 24-bit picture file as they lie in it (blue, green, red,
// rows from the bottom); a picture of grey 100 when there is no file.
std::vector<unsigned char> paint_pixels(const std::string& path)
{
    std::vector<unsigned char> rgb;
    if (fs::exists(path)) {
        greys(path, &rgb);
        return rgb;
    }
    return std::vector<unsigned char>(size_t(k_side) * k_side * 3, k_trim_grey);
}

}  // namespace

// Every stock design touched up: its paint (or the grey picture made for a
// design without one) keeps every pixel but its hinge lines and trim.
TEST(PlnTouchUpRun, EveryStockDesignKeepsItsPaintInsideItsParts)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point tex_title{}, touch_item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 518, &tex_title, &touch_item))
        << "no Touch Up Textures in the menus " << window_failure();
    const std::vector<std::string> designs = stock_designs();
    ASSERT_GE(designs.size(), 9u);

    const std::string root = own_program_folder("pln_touch_up_stock", "Frameforge", {"Aircraft"});
    const fs::path kit = fs::path(QUENMARK_PROGRAM_FOLDER) / "Aircraft";
    std::string script;
    script += "10 click " + std::to_string(tex_title.x) + " " + std::to_string(tex_title.y) + "\n";
    script += "12 click " + std::to_string(touch_item.x) + " " + std::to_string(touch_item.y) + "\n";
    script += "20 quit\n";

    struct one {
        std::string acf, paint, cwd;
        std::vector<unsigned char> before;
    };
    std::vector<one> runs;
    std::vector<pid_t> pids;
    std::vector<std::string> cwds;
    for (size_t n = 0; n < designs.size(); ++n) {
        // the design's folder copied, with its paint when it has one
        const fs::path rel = fs::relative(designs[n], kit);
        const fs::path to = fs::path(root) / "Aircraft" / rel.parent_path();
        fs::create_directories(to);
        fs::copy(fs::path(designs[n]).parent_path(), to, fs::copy_options::recursive | fs::copy_options::skip_existing);
        one o;
        o.acf = (to / rel.filename()).string();
        o.paint = (to / (rel.stem().string() + "_paint.BMP")).string();
        o.before = paint_pixels(o.paint);
        o.cwd = root + "/run" + std::to_string(n);
        fs::create_directories(o.cwd + "/prefs");
        fs::copy_file(root + "/prefs/Quenmark 6 Language & Res.prf", o.cwd + "/prefs/Quenmark 6 Language & Res.prf");
        write_editor_prefs(o.cwd + "/prefs", o.acf, rel.filename().string());
        write_file(o.cwd + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
        runs.push_back(o);
    }
    // three editors at a time
    for (size_t from = 0; from < runs.size(); from += 3) {
        pids.clear();
        cwds.clear();
        for (size_t n = from; n < std::min(from + 3, runs.size()); ++n) {
            pids.push_back(start(root + "/Frameforge", runs[n].cwd,
                                 {{"QUENMARK_PREFS", runs[n].cwd + "/prefs"},
                                  {"QUENMARK_SCRIPT", runs[n].cwd + "/script.txt"},
                                  {"QUENMARK_AUTO_OK", "1"},
                                  {"ASAN_OPTIONS", "detect_leaks=0"}}));
            cwds.push_back(runs[n].cwd);
        }
        const std::vector<run_result> rs = wait_for(pids, cwds, 90);
        for (size_t k = 0; k < rs.size(); ++k) {
            ASSERT_FALSE(rs[k].killed) << cwds[k] << "\n" << rs[k].waited_on;
            EXPECT_EQ(rs[k].status, 0) << cwds[k] << "\n" << get_file(cwds[k] + "/Error.out");
        }
    }
    for (const one& o : runs) {
        SCOPED_TRACE(o.acf);
        EXPECT_EQ(touch_up_faults(o.acf, o.before, o.paint), "");
    }
    if (!HasFailure()) fs::remove_all(root);
}

// A new design's full-size paint touched up in place, one of another size
// refused, and one cut short left as it is. One start: New, Save As "big"
// (its paint is 1024 x 1024), Touch Up, Save As "small" (its paint is 512 x
// 512), Touch Up, Save As "cut" (its paint is a 1024 x 1024 picture cut in
// half), Touch Up, then the outline bitmap (which a paint that was not read
// would give its name), Quit.
TEST(PlnTouchUpRun, FullSizePaintIsTouchedUpAndAWrongSizeOrDamagedOneIsRefusedWithNothingLost)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point file_title{}, new_item{}, save_title{}, save_as_item{}, tex_title{}, touch_item{}, outline_item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 100, &file_title, &new_item))
        << "no New in the menus " << window_failure();
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 103, &save_title, &save_as_item))
        << "no Save As in the menus";
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 518, &tex_title, &touch_item))
        << "no Touch Up Textures in the menus";
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 517, &tex_title, &outline_item))
        << "no outline bitmap in the menus";

    const std::string root = own_program_folder("pln_touch_up_run", "Frameforge", {"Aircraft"});
    ASSERT_TRUE(write_pattern_bmp(root + "/Aircraft/big_paint.bmp", 1024, 1024));
    ASSERT_TRUE(write_pattern_bmp(root + "/Aircraft/small_paint.bmp", 512, 512));
    ASSERT_TRUE(write_pattern_bmp(root + "/Aircraft/cut_paint.bmp", 1024, 1024));
    fs::resize_file(root + "/Aircraft/cut_paint.bmp", fs::file_size(root + "/Aircraft/cut_paint.bmp") / 2);
    const std::vector<unsigned char> big = paint_pixels(root + "/Aircraft/big_paint.bmp"),
                                     small = read_file(root + "/Aircraft/small_paint.bmp"),
                                     cut = read_file(root + "/Aircraft/cut_paint.bmp");

    std::string script;
    auto line = [&script](const std::string& s) { script += s + "\n"; };
    auto click = [&line](int frame, point p) {
        line(std::to_string(frame) + " click " + std::to_string(p.x) + " " + std::to_string(p.y));
    };
    auto save_as = [&](int frame, const char* name) {
        click(frame, save_title);
        click(frame + 2, save_as_item);
        // the dialog offers the current name: cleared first
        for (int k = 0; k < 8; ++k) line(std::to_string(frame + 8) + " key BACKSPACE");
        for (const char* k = name; *k; ++k) line(std::to_string(frame + 10) + " key " + std::string(1, char(*k - 32)));
        line(std::to_string(frame + 12) + " key RETURN");
    };
    click(10, file_title);
    click(12, new_item);
    save_as(20, "big");
    click(40, tex_title);
    click(42, touch_item);
    save_as(60, "small");
    click(80, tex_title);
    click(82, touch_item);
    save_as(100, "cut");
    click(120, tex_title);
    click(122, touch_item);
    click(130, tex_title);
    click(132, outline_item);
    line("150 quit");

    const run_result r = run_editor_script(root, script, 90);
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.err;
    EXPECT_TRUE(r.exited);
    // no touch-up ends the editor
    EXPECT_EQ(r.status, 0) << get_file(root + "/Error.out");
    ASSERT_TRUE(fs::exists(root + "/Aircraft/small.acf")) << "the editor went on to the second design";

    // the full-size paint: still 1024 x 1024, read at its full size (a paint
    // read at a reduced size would keep almost none of its pixels in place),
    // its own pixels kept but for the hinge lines and the trim
    EXPECT_EQ(touch_up_faults(root + "/Aircraft/big.acf", big, root + "/Aircraft/big_paint.bmp"), "");

    // the wrong-size paint: the alert, and the paint as it was
    const std::string log = get_file(root + "/Error.out");
    EXPECT_NE(log.find("Aircraft texture not 1024x1024!"), std::string::npos) << log;
    EXPECT_EQ(read_file(root + "/Aircraft/small_paint.bmp"), small);

    // the paint cut short: named with the reason, once for the touch-up and
    // once for the outlines, and left byte for byte as it was
    ASSERT_TRUE(fs::exists(root + "/Aircraft/cut.acf")) << "the editor went on to the third design";
    const std::string refused = "I could not read this paint bitmap:\n" + root +
                                "/Aircraft/cut_paint.bmp\nThe file is damaged or cut short.\nI have left it as it was.\n";
    const size_t at = log.find(refused);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.find(refused, at + 1), std::string::npos) << log;
    EXPECT_EQ(read_file(root + "/Aircraft/cut_paint.bmp"), cut);
    EXPECT_FALSE(fs::exists(root + "/Aircraft/cut_paint2.BMP"));
    if (!HasFailure()) fs::remove_all(root);
}

// Touch Up of the trainer while the system refuses files past 1,000,000
// bytes (the paint is 3,145,782): the save alert gives the system's reason
// (the failure was only logged) and the paint on disk is as it was.
TEST(PlnTouchUpRun, APaintTheSystemRefusesToWriteSaysWhyAndStaysAsItWas)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point tex_title{}, touch_item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 518, &tex_title, &touch_item))
        << "no Touch Up Textures in the menus " << window_failure();

    const std::string root = own_program_folder("pln_touch_up_refused", "Frameforge", {"Aircraft"});
    const fs::path trainer = fs::path(QUENMARK_PROGRAM_FOLDER) / "Aircraft/General Aviation/Quenmark Trainer";
    fs::copy_file(trainer / "Trainer.acf", root + "/Aircraft/Trainer.acf");
    fs::copy_file(trainer / "Trainer_paint.BMP", root + "/Aircraft/Trainer_paint.BMP");
    const std::string paint = root + "/Aircraft/Trainer_paint.BMP";
    const std::vector<unsigned char> before = read_file(paint);
    ASSERT_GT(before.size(), 1000000u);
    write_editor_prefs(root + "/prefs", root + "/Aircraft/Trainer.acf", "Trainer.acf");
    const std::string script = "10 click " + std::to_string(tex_title.x) + " " + std::to_string(tex_title.y) +
                               "\n12 click " + std::to_string(touch_item.x) + " " + std::to_string(touch_item.y) +
                               "\n20 quit\n";
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    // a write past the limit fails with "File too large"
    const pid_t pid = start_size_limited(root + "/Frameforge", root, editor_script_env(root), 1000000);
    ASSERT_GT(pid, 0) << std::strerror(errno);
    const run_result r = wait_for({pid}, {root}, 90)[0];
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.err;
    EXPECT_EQ(r.status, 0) << r.err;

    const std::string log = get_file(root + "/Error.out");
    const std::string alert = std::string("I could not save the file! The system says: ") + std::strerror(EFBIG) +
                              ".\n" + root + "/Aircraft/Trainer_paint.BMP\nThe file on disk was left as it was.\n";
    EXPECT_NE(log.find(alert), std::string::npos) << log;
    EXPECT_TRUE(read_file(paint) == before) << "the paint on disk changed";
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root + "/Aircraft")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Trainer.acf", "Trainer_paint.BMP"})) << "a temporary file stayed";
    if (!HasFailure()) fs::remove_all(root);
}
