// The paints of the data kit's aircraft: "<name>_paint.BMP" beside each
// ".acf", 1024 x 1024 on the fixed paint layout (s from the left, t from the
// bottom), with the tail number on the fin and on both fuselage sides; and
// the trainer's lit paint "_paint_LIT" (windows and light glows on black).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "datakit.h"
#include "dk_canvas.h"

namespace {

struct paint_scheme {
    const char* folder;
    const char* file;  // the ".acf" file; the paint takes its name less ".acf"
    rgb base, trim, accent;
    bool lit;          // also a lit paint
};

const paint_scheme k_schemes[] = {
    {"Aircraft/General Aviation/Quenmark Trainer", "Trainer", {0.95, 0.95, 0.92}, {0.10, 0.25, 0.60}, {0.85, 0.15, 0.10}, true},
    {"Aircraft/Heavy Metal/Quenmark Airliner", "Airliner", {0.96, 0.96, 0.97}, {0.05, 0.20, 0.45}, {0.90, 0.60, 0.05}, false},
    {"Aircraft/General Aviation/Quenmark Twin", "Twin", {0.93, 0.92, 0.88}, {0.55, 0.10, 0.12}, {0.20, 0.20, 0.22}, false},
    {"Aircraft/Business Jets/Quenmark Business Jet", "BusinessJet", {0.97, 0.97, 0.97}, {0.25, 0.27, 0.30}, {0.70, 0.55, 0.20}, false},
    {"Aircraft/Helicopters/Quenmark Helicopter", "Helicopter", {0.90, 0.15, 0.12}, {0.95, 0.95, 0.95}, {0.10, 0.10, 0.12}, false},
};

const rgb k_black = {0.0, 0.0, 0.0};
const rgb k_glass = {0.15, 0.20, 0.28};

// A box of the layout: s1..s2 across, t1..t2 up (pixels).
void box(canvas& cv, double s1, double t1, double s2, double t2, rgb c) { cv.fill_rect(s1, t1, s2 - s1, t2 - t1, c); }

// Text centred on (s, t), at most width wide; mirrored reads right to left
// on the picture so that it reads forward on a side seen from the right.
void number(canvas& cv, const char* text, double s, double t, double width, double size, rgb ink, bool mirrored)
{
    cairo_save(cv.cr);
    cairo_select_font_face(cv.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cv.cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cv.cr, text, &e);
    if (e.x_advance > width && e.x_advance > 0) {
        cairo_set_font_size(cv.cr, size * width / e.x_advance);
        cairo_text_extents(cv.cr, text, &e);
    }
    cairo_translate(cv.cr, s, cv.y(t));
    if (mirrored) cairo_scale(cv.cr, -1.0, 1.0);
    cv.colour(ink);
    cairo_move_to(cv.cr, -e.x_advance / 2.0, e.height / 2.0);
    cairo_show_text(cv.cr, text);
    cairo_restore(cv.cr);
}

// The fin's paint box: s from 18 at the fin's foremost leading edge (root or
// tip) to 268 at its last trailing edge, t from 0 at the root to 259 at the
// tip, the chord tapering and the quarter-chord line sweeping back linearly
// on the way up. *s1 to *s2 is what the fin itself covers over the whole
// band t1 to t2 (its leading edge at the band's top or bottom, whichever
// lies further aft, and its trailing edge likewise), so that text kept
// inside it is drawn whole on the fin. A design without a fin gives the box.
void fin_cover(const acft_struct& a, double t1, double t2, double* s1, double* s2)
{
    *s1 = 18.0;
    *s2 = 268.0;
    const int fin = 18;
    const double cr = a.Croot[fin], ct = a.Ctip[fin];
    const double aft = a.semilen_SEG[fin] * std::sin(a.sweep1[fin] * M_PI / 180.0);
    const double le_min = std::min(-0.25 * cr, aft - 0.25 * ct), te_max = std::max(0.75 * cr, aft + 0.75 * ct);
    if (a.els[fin] <= 0 || !(te_max > le_min)) return;
    auto s_of = [&](double z) { return 18.0 + 250.0 * (z - le_min) / (te_max - le_min); };
    double lo = 18.0, hi = 268.0;
    for (double t : {t1, t2}) {
        const double f = std::clamp(t / 259.0, 0.0, 1.0), c = cr + f * (ct - cr);
        lo = std::max(lo, s_of(f * aft - 0.25 * c));
        hi = std::min(hi, s_of(f * aft + 0.75 * c));
    }
    if (hi > lo) {
        *s1 = lo;
        *s2 = hi;
    }
}

// The day paint: base colour, trim on the wings, tails and nacelles, a
// cheat line along both fuselage sides, the tail number on the fin's two
// sides and on the fuselage's two sides.
void day_paint(canvas& cv, const paint_scheme& ps, const acft_struct& a, const char* tail)
{
    box(cv, 0, 0, 1024, 1024, ps.base);
    // wing 1 (774..1024 x 0..393): trim at the tip
    box(cv, 774, 340, 1024, 393, ps.trim);
    // wing 2 and the small wings: tip trim
    box(cv, 522, 230, 772, 259, ps.trim);
    // horizontal stabiliser (774..1024 x 522..772): tip trim
    box(cv, 774, 730, 1024, 772, ps.trim);
    // propellers (16..0 x 261..389): black blades with tips in the accent
    box(cv, 0, 261, 16, 389, k_black);
    box(cv, 0, 375, 16, 389, ps.accent);
    // fins (18..268 x 0..259, other side 270..520): trim top and accent band
    for (double s0 : {18.0, 270.0}) {
        box(cv, s0, 180, s0 + 250, 259, ps.trim);
        box(cv, s0, 160, s0 + 250, 172, ps.accent);
    }
    box(cv, 18, 261, 268, 520, ps.trim);  // second fin
    // nacelles (774..1024 x 900..1024 and 774..898): trim
    box(cv, 774, 940, 1024, 980, ps.trim);
    box(cv, 774, 940 - 126, 1024, 980 - 126, ps.trim);
    // misc bodies and pylons
    box(cv, 522, 395, 772, 520, ps.trim);
    box(cv, 774, 395, 1024, 520, ps.base);
    // fuselage sides (0..772 x 774..1024, other side 522..772): cheat line,
    // window band near the front, tail number aft
    for (double t0 : {774.0, 522.0}) {
        box(cv, 0, t0 + 105, 772, t0 + 125, ps.trim);
        box(cv, 0, t0 + 95, 772, t0 + 100, ps.accent);
        for (int w = 0; w < 6; ++w) box(cv, 120 + 40 * w, t0 + 160, 148 + 40 * w, t0 + 185, k_glass);
        box(cv, 0, t0, 772, t0 + 40, ps.trim);  // belly
    }
    // the ring's first points run down the right side: its text mirrored
    number(cv, tail, 560, 774 + 160, 300, 60, ps.trim, true);
    number(cv, tail, 560, 522 + 160, 300, 60, ps.trim, false);
    // the fin's first half is its left side, the second its right (252
    // further along s); the number stays inside the swept fin's outline
    // around t = 100, with a margin of a twentieth of the room at each end
    double s1 = 18.0, s2 = 268.0;
    fin_cover(a, 75.0, 125.0, &s1, &s2);
    const double mid = 0.5 * (s1 + s2), room = 0.9 * (s2 - s1);
    number(cv, tail, mid, 100, room, 48, ps.trim, false);
    number(cv, tail, mid + 252.0, 100, room, 48, ps.trim, true);
}

// The lit paint: black, with lit windows and the glows of the lights.
void lit_paint(canvas& cv)
{
    box(cv, 0, 0, 1024, 1024, k_black);
    const rgb window = {1.0, 0.85, 0.55};
    for (double t0 : {774.0, 522.0})
        for (int w = 0; w < 6; ++w) box(cv, 120 + 40 * w, t0 + 160, 148 + 40 * w, t0 + 185, window);
    // wing-tip glow and the fin's beacon glow
    const rgb glow = {1.0, 1.0, 1.0};
    box(cv, 774, 380, 1024, 393, glow);
    for (double s0 : {18.0, 270.0}) box(cv, s0, 250, s0 + 250, 259, {1.0, 0.2, 0.1});
}

bool paint_one(const std::string& root, const paint_scheme& ps)
{
    const std::string stem = root + ps.folder + "/" + ps.file;
    const std::string acf = stem + ".acf";
    char tail[40] = "";
    // the design's fin places the tail number on it
    if (read_acf_struct(0, acf.c_str())) std::snprintf(tail, sizeof tail, "%s", pln[0].tailnum);
    else std::memset(&pln[0], 0, sizeof pln[0]);
    {
        canvas cv(1024, 1024);
        day_paint(cv, ps, pln[0], tail);
        if (!write_bmp(cv, stem + "_paint", 0)) return false;
    }
    if (ps.lit) {
        canvas cv(1024, 1024);
        lit_paint(cv);
        if (!write_bmp(cv, stem + "_paint_LIT", 0)) return false;
    }
    return true;
}

}  // namespace

bool dk_paint(const std::string& root)
{
    if (!fonts_ready()) return false;
    // the tail numbers are read back from the written files; the design in
    // slot 0 is kept for the writers after this one
    static acft_struct kept;
    static wepn_struct kept_wpn[ACF_WPN_DIM];
    std::memcpy(&kept, &pln[0], sizeof kept);
    std::memcpy(kept_wpn, wpn[0], sizeof kept_wpn);
    bool ok = true;
    for (const paint_scheme& ps : k_schemes) ok = ok && paint_one(root, ps);
    std::memcpy(&pln[0], &kept, sizeof kept);
    std::memcpy(wpn[0], kept_wpn, sizeof kept_wpn);
    fonts_done();
    return ok;
}
