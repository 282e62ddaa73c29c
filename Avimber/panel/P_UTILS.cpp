// The cockpit panel's utilities: panel pictures, needles, the Morse ident, the engine a gauge shows, power supply.
#include "P_UTILS.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "KQ_BITMAP.h"
#include "KQ_DRPLANE.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "platform.h"

// The type and size of the slot being updated, shared by the drawing and input code. They must be
// set before a control's update runs; -1 stands for no instrument.
int ins_type = -1;
float ins_size = 1.0f;

// ------------------------------------------------------------ panel picture
namespace {

// EFIS elements that draw their whole picture live: no face, no flag.
bool live_element(int type)
{
    switch (type) {
    case 166: case 168: case 169: case 173: case 174: case 176: case 177: case 178: return true;
    default: return false;
    }
}

// Guards both the sums and the paste: one NaN would spoil a lever-group centre for good, and it
// would pass the range test in paste_face, where comparisons with NaN are false, and reach the
// cast to int.
bool slot_is_finite(const acft_struct& a, int s)
{
    return std::isfinite(a.ins_x[s]) && std::isfinite(a.ins_y[s]) && std::isfinite(a.ins_delx[s]) &&
           std::isfinite(a.ins_dely[s]);
}

void log_line(const char* what, int s)
{
    MACIBM_open_streams();
    xer << what << " (instrument slot " << s << ")\n";
    xer.flush();
    // A failed write leaves the stream in an error state that would swallow later lines, so the
    // state is reset each time.
    xer.clear();
}

[[noreturn]] void face_out_of_bounds(int type)
{
    // the face's file as the bitmap reader names it
    char face[MNW_PATH_LEN + INS_PATH_LEN + 8];
    std::snprintf(face, sizeof face, "%s%s.BMP", bmp_path, ins_path[type]);
    set_dir_chars(face);
    MACIBM_alert(0, "OGL_texbmp data out of bounds!", face,
                 "This may be a custom cockpit with an instrument too far off the edge... fix the panel in Frameforge!",
                 set.plane_path[0], 16);
    plat_exit(1);
}

// Adds the slot's lever-group centre and equipment flag.
void slot_groups_and_flags(const acft_struct& a, int s, float engines)
{
    const int t = a.ins_type[s];
    // Each lever adds its x divided by the engine count, so one lever per engine sums to their
    // mean: levers at 400 and 440 with two engines give 200 + 220 = 420.
    const float share = a.ins_x[s] / engines;
    if (t == 47 || t == 48) con.thro_x_ctr += share;
    if (t == 49 || t == 50) con.prop_x_ctr += share;
    if (t == 51 || t == 52) con.mixt_x_ctr += share;
    if (t == 53 || t == 54) con.heat_x_ctr += share;
    if (t == 55) con.cowl_x_ctr += share;
    if (t == 6) set.auto_fea_EQ = 1;
    if (t == 29) set.battery_EQ = 1;
    if (t == 30) set.avionics_EQ = 1;
    if (t == 31) set.generator_EQ = 1;
    if (t == 32) set.inverter_eq = 1;
    if (t == 33) set.fuel_pump_EQ = 1;
}

// Pastes the face of slot s centred on the slot, at the slot's size.
void paste_face(const acft_struct& a, int s)
{
    const int t = a.ins_type[s];
    const float size = panel_slot_size(s);
    // Floor rounds the same way on both sides of zero, where a plain cast would pull negative
    // corners towards it. With x 500, width 101 and size 1 the corner is 449.5, so 449.
    const double x = std::floor(double(a.ins_x[s]) - double(a.ins_delx[s]) * size / 2.0);
    const double y = std::floor(double(a.ins_y[s]) - double(a.ins_dely[s]) * size / 2.0);
    // the reader takes the corner packed as x x 10000 + y, each offset by 5000
    if (x < -5000.0 || x > 4999.0 || y < -5000.0 || y > 4999.0) face_out_of_bounds(t);
    // The range test above keeps each offset part within 0..9999, so y cannot spill into x: a
    // corner at 100, 200 packs as 51005200.
    const int index = (int(x) + 5000) * 10000 + (int(y) + 5000);
    int dx = 0, dy = 0;
    // Raised for this one load, so that the face lands in the work image that store_picture
    // copies, and lowered again straight after.
    to_array = 1;
    OGL_texbmp(BMP_TO_IMAGE, index, BMP_INSTRUMENT + s, ins_path[t], &dx, &dy);
    to_array = 0;
}

// Stores the work image's bottom 768 rows as a cockpit picture. Runs of
// blank pages go through the zero-fill, which leaves alone the pages of a
// picture the process has never touched: a view without a picture of its
// own costs no memory.
void store_picture(unsigned char* picture)
{
    constexpr size_t page = 4096;
    // The scan compares whole pages, so a size that is not a multiple of the page would let the
    // last comparison and copy run past the picture's end.
    static_assert(COCKPIT_IMAGE_BYTES % page == 0);
    static const unsigned char zeros[page] = {};
    auto blank = [&](size_t at) { return std::memcmp(scratch_array + at, zeros, page) == 0; };
    size_t k = 0;
    while (k < size_t(COCKPIT_IMAGE_BYTES)) {
        const bool b = blank(k);
        // Grows the run while pages stay alike: two blank pages followed by a used one make one
        // fill of 8192 bytes, then a copy.
        size_t e = k + page;
        while (e < size_t(COCKPIT_IMAGE_BYTES) && blank(e) == b) e += page;
        if (b) plat_zero_fill(picture + k, e - k);
        else std::memcpy(picture + k, scratch_array + k, e - k);
        k = e;
    }
}

}  // namespace

float panel_slot_size(int s)
{
    if (s < 0 || s >= ACF_INS_DIM) return 1.0f;
    const float size = pln[0].ins_size[s];
    // A size outside 0.25..4 falls back to 1, and so does NaN, because both comparisons fail for
    // it.
    return (size >= 0.25f && size <= 4.0f) ? size : 1.0f;
}

void compose_panel_pictures()
{
    acft_struct& a = pln[0];
    // The slots below only raise flags and add to sums, so both must start from zero or the
    // previous panel's equipment and centres would carry over.
    set.auto_fea_EQ = set.battery_EQ = set.avionics_EQ = set.generator_EQ = set.inverter_eq = set.fuel_pump_EQ = 0;
    con.thro_x_ctr = con.prop_x_ctr = con.mixt_x_ctr = con.heat_x_ctr = con.cowl_x_ctr = 0.0f;

    const int save_x = int(mnw.win_x), save_y = int(mnw.win_y);
    // The window offset is held at zero during the whole composition and put back at the end; a
    // return added in between would lose it.
    mnw.win_x = mnw.win_y = 0.0f;

    // the aircraft file's path less its extension
    char base[SET_PATH_LEN];
    std::snprintf(base, sizeof base, "%s", set.plane_path[0]);
    const size_t len = std::strlen(base);
    // Cuts the last four characters, a dot and three letters; a path of four characters or fewer
    // is left whole.
    if (len > 4) base[len - 4] = 0;
    const float engines = float(intlim(a.num_engines, 1, FLT_ENGN_DIM));

    for (int v = 0; v < COCKPIT_VIEW_DIM; ++v) {
        char name[SET_PATH_LEN + 16];
        std::snprintf(name, sizeof name, "%s%s", base, k_panel_suffix[v]);
        // All views share one work image. Without this clearing, a view that has no picture would
        // be stored with the previous view's pixels.
        std::memset(scratch_array, 0, scratch_array_dim);
        int dx = 0, dy = 0;
        set.has_panel[v] = OGL_texbmp_file(BMP_OWN_PANEL, 0, BMP_KEY_LINEAR, name, &dx, &dy) ? 1 : 0;
        // Only view 0 carries instruments. The stock panel has to be loaded before the loop, so
        // that the faces are pasted on top of it.
        if (v == 0) {
            if (!set.has_panel[0] && a.cockpit_type >= 0 && a.cockpit_type <= 6)
                OGL_texbmp(BMP_STOCK_PANEL, 0, BMP_KEY_LINEAR, stock_panel_name[a.cockpit_type], &dx, &dy);
            for (int s = 0; s < ACF_INS_DIM; ++s) {
                const int t = a.ins_type[s];
                if (t < 0 || t >= INS_TYPE_DIM || live_element(t)) continue;
                if (!slot_is_finite(a, s)) {
                    log_line("Instrument position or size is not a number, so I am leaving the instrument out!", s);
                    continue;
                }
                // Runs even when the aircraft has its own panel picture: the faces are then not
                // pasted, but the equipment and lever centres still count.
                slot_groups_and_flags(a, s, engines);
                if (!set.has_panel[0]) paste_face(a, s);
            }
        }
        store_picture(cockpit_array[v]);
    }
    mnw.win_x = float(save_x);
    mnw.win_y = float(save_y);
}

// ------------------------------------------------------------ sprites
void plot_INS_needle(float x, float y, float angle, int ins_type)
{
    // The parameter hides the global of the same name, so a caller can borrow another type's
    // needle while the scale still comes from the current slot.
    const ins_needle_def* n = ins_needle_of(ins_type);
    if (!n) return;
    const float k = ::ins_size;
    const float len = float(n->t2 - n->t1);
    // rat is the share of the needle behind the pivot: a length of 100 with rat 0.2 at size 1 runs
    // from -20 to 80.
    const float l1 = -len * n->rat * k, l2 = len * (1.0f - n->rat) * k, w = float(n->s2 - n->s1) / 2.0f * k;
    const float px = x * k, py = y * k;
    // turned clockwise by angle about the pivot
    const float r = angle * std::numbers::pi_v<float> / 180.0f, c = std::cos(r), sn = std::sin(r);
    // At angle 0 the tip points up; at 90 the cosine is 0 and the sine 1, so a tip at v = 80 lands
    // 80 to the right of the pivot.
    auto X = [&](float u, float v) { return px + u * c + v * sn; };
    auto Y = [&](float u, float v) { return py - u * sn + v * c; };
    const float q = 1.0f / 512.0f;
    const float s1 = float(n->s1) * q, s2 = float(n->s2) * q, t1 = float(n->t1) * q, t2 = float(n->t2) * q;
    OGL_2dquad(lin_tex(), n->glass ? 61 : 0, 1.0f, X(-w, l1), Y(-w, l1), s1, t1, X(-w, l2), Y(-w, l2), s1, t2, X(w, l2),
               Y(w, l2), s2, t2, X(w, l1), Y(w, l1), s2, t1, 1, 7, 8);
}

void plot_INS_handle(float x, float y, int state)
{
    const ins_handle_def h = ins_handle_of(::ins_type, state);
    if (h.ds <= 0.0f && h.dt <= 0.0f) return;  // no sprite: nothing would show
    const int t = ::ins_type;
    const bool unscaled = (t >= 47 && t <= 65) || (t >= 185 && t <= 187) || t == 191 || (t >= 371 && t <= 373);
    const float k = unscaled ? 1.0f : ::ins_size;
    y += h.yoff;
    const float q = 1.0f / 512.0f;
    // ds and dt are half extents in texels of a 512-wide sheet: s 100 with ds 8 covers 92 to 108,
    // drawn 16 pixels wide at scale 1.
    const float sa = (h.s - h.ds) * q, sb = (h.s + h.ds) * q, ta = (h.t - h.dt) * q, tb = (h.t + h.dt) * q;
    const float dx = h.ds * k, dy = h.dt * k;
    OGL_2dquad(h.lin ? lin_tex() : near_tex(), h.col, 1.0f, x - dx, y - dy, sa, ta, x - dx, y + dy, sa, tb, x + dx, y + dy,
               sb, tb, x + dx, y - dy, sb, ta, 1, 6, 9);
}

void plot_CC_ecam(float x, float y, const char* label, float val, int dig, int dec)
{
    OGL_string(61, x, y, label, 9999.0f, 107);
    // Characters are 6 pixels wide, and fewer digits start further right so that the units line
    // up: a three-letter label with dig 3 puts the number at x + 18 + 6 + 6.
    const float x2 = x + 6.0f * float(std::strlen(label)) + 6.0f + float(4 - dig) * 6.0f;
    OGL_number(61, x2, y, val, dig, dec, 1, 107);
}

// ------------------------------------------------------------ Morse ident
int id_in_prog = 0;
// Entry k holds a sound code, 10 for a dot, 11 for a dash and 9 for silence or already played;
// time_snd holds its start time.
int type_snd[IDENT_SND_DIM];
float time_snd[IDENT_SND_DIM];

// Writes the start time of the following entry too, so n + 1 must lie inside time_snd. The symbols
// must be added in order, because each start builds on the one before.
void add_dot(int* type_snd, float* time_snd, int n)
{
    type_snd[n] = 10;
    time_snd[n + 1] = time_snd[n] + 0.2f;
}

void add_das(int* type_snd, float* time_snd, int n)
{
    type_snd[n] = 11;
    time_snd[n + 1] = time_snd[n] + 0.35f;
}

void add_qui(int* type_snd, float* time_snd, int n)
{
    type_snd[n] = 9;
    time_snd[n + 1] = time_snd[n] + 0.35f;
}

namespace {

// International Morse code of A to Z, '.' a dot and '-' a dash.
const char* const k_morse[26] = {".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
                                 ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
                                 "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};

}  // namespace

void update_ident()
{
    // 1. start
    if (avio_working() && !id_in_prog) {
        for (int w = 0; w < NAV_RAD_DIM; ++w) {
            // Just the radio chosen on the audio panel can start an ident, and slot 4 is passed
            // over. The break below ends the search at the first match.
            if (w == 4 || nav.rad_type[w] == 0 || nav.audio_panel != w) continue;
            id_in_prog = 1;
            time_snd[0] = msc.time_run;
            for (int k = 0; k < IDENT_SND_DIM; ++k) type_snd[k] = 9;
            int n = 0;
            bool ended = false;
            for (int c = 0; c < 4; ++c) {
                // After the first zero the remaining places add only silence, as does a character
                // outside A to Z. For "AB" the dot, dash and gap take 0.2 + 0.35 + 0.35, so B
                // starts 0.9 s in.
                const char ch = ended ? 0 : nav.rad_id[w][c];
                if (ch == 0) ended = true;
                if (ch >= 'A' && ch <= 'Z') {
                    for (const char* m = k_morse[ch - 'A']; *m; ++m) {
                        if (*m == '.') add_dot(type_snd, time_snd, n);
                        else add_das(type_snd, time_snd, n);
                        ++n;
                    }
                }
                add_qui(type_snd, time_snd, n);
                ++n;
            }
            break;
        }
    }
    if (!id_in_prog) return;
    // 2. play
    for (int k = 0; k < IDENT_SND_DIM; ++k) {
        // Marking a played symbol as 9 makes it sound once. After a long frame several may be due,
        // and they all start in the same pass.
        if (type_snd[k] == 9 || !(time_snd[k] < msc.time_run)) continue;
        play_buffer(type_snd[k] == 10 ? 42 : 43, 0, 1.0f, 1.0f);
        type_snd[k] = 9;
    }
    // 3. repeat
    if (msc.time_run > time_snd[0] + 5.0f) id_in_prog = 0;
}

// ------------------------------------------------------------ engine counters
namespace {

// The gauge kind of an instrument type: 0 RPM, 1 N1, 2 MP, 3 EPR, 4 TRQ,
// 5 FF, 6 ITT; -1 for none.
int gauge_kind(int type)
{
    // Four runs of seven types in the same order of kinds: 294 and 301 both give 0, and 300 gives
    // 6.
    if (type >= 294 && type <= 321) return (type - 294) % 7;
    if (type >= 404 && type <= 410) return type - 404;
    return -1;
}

// The ranges rely on the order of the engine type constants; a type inserted among them changes
// which gauges it gets.
bool kind_suits(int kind, int en_type)
{
    switch (kind) {
    case 0: case 4:
        return (en_type >= EN_TYPE_RECIP_CARB && en_type <= EN_TYPE_TURBINE_DIRECT) || en_type == EN_TYPE_LIFT_FAN;
    case 1:
        return en_type == EN_TYPE_TURBINE || en_type == EN_TYPE_JET || en_type == EN_TYPE_FAN_JET ||
               en_type == EN_TYPE_LIFT_FAN;
    case 2: return en_type == EN_TYPE_RECIP_CARB || en_type == EN_TYPE_RECIP_INJECTED;
    case 3: return en_type == EN_TYPE_JET || en_type == EN_TYPE_FAN_JET;
    case 5: return en_type >= EN_TYPE_RECIP_CARB && en_type <= EN_TYPE_TIP_ROCKET;
    case 6: return en_type >= EN_TYPE_RECIP_CARB && en_type <= EN_TYPE_FAN_JET;
    default: return false;
    }
}

}  // namespace

// The caller keeps the cursor between calls, so successive gauges of one kind show successive
// engines. A cursor of -1 makes the search begin at engine 0.
int get_next_eng(int* current)
{
    const acft_struct& a = pln[0];
    const int kind = gauge_kind(::ins_type);
    if (a.ac_type == 2) {
        // autogyro: disc 0 drives, disc 1 lifts
        if (a.en_type[0] >= EN_TYPE_RECIP_CARB && a.en_type[0] <= EN_TYPE_TURBINE_DIRECT) {
            if (kind != 0) return 0;
            *current = intlim(*current + 1, 0, 1);
            return *current;
        }
        return kind == 0 ? 1 : 0;
    }
    const int n = intlim(a.num_engines, 1, FLT_ENGN_DIM);
    *current = intlim(*current, -1, n - 1);
    for (int k = 0; k < FLT_ENGN_DIM; ++k) {
        *current = intwrap(*current + 1, 0, n - 1);
        // Engines the gauge does not suit are skipped: with jet, piston and jet, an N1 gauge goes
        // from engine 0 to 2. If none suits, the result is 0.
        if (kind_suits(kind, a.en_type[*current])) return *current;
    }
    return 0;
}

// ------------------------------------------------------------ power
namespace {

constexpr int k_fail_vacuum = 0;
constexpr int k_fail_electrics = 36;
constexpr int k_failed = 6;

bool electrics_failed() { return flt[0].fail_stat[k_fail_electrics] == k_failed; }

}  // namespace

// The sum over the engines' batteries, not a mean, so two at 12 give 24. With the battery switch
// off it is zero, and everything that asks for power goes dead.
float tot_volt_avail()
{
    if (!set.battery_on) return 0.0f;
    const int n = intlim(pln[0].num_engines, 1, FLT_ENGN_DIM);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) sum += flt[0].ENGN_bat_volt[i];
    return sum;
}

int esys_working() { return !electrics_failed() && tot_volt_avail() > 0.0f ? 1 : 0; }

int avio_working() { return !electrics_failed() && set.avionics_on && tot_volt_avail() > 0.0f ? 1 : 0; }

// fail_rat may be null and is written only on failure, so the caller must give it a starting
// value.
int fail_vac_elec(int is_vac, float* fail_rat)
{
    int retval = 0;
    if (is_vac) {
        if (msc.time_run > nav.vac_ok_time) {
            retval = 1;
            // Grows by 1 every 180 s and is not limited here: 360 s after the vacuum was last good
            // it reads 2.
            if (fail_rat) *fail_rat = (msc.time_run - nav.vac_ok_time) / 180.0f;
        }
    } else {
        const float v = tot_volt_avail();
        if (v < 0.5f) {
            retval = 1;
            // Runs from 0 at half a volt to 1 at none: 0.25 V gives 0.5.
            if (fail_rat) *fail_rat = 1.0f - 2.0f * v;
        }
    }
    return retval;
}

float gyro_wiggle(float k)
{
    const flit_struct& f = flt[0];
    const int type0 = pln[0].en_type[0];
    const float since_off = msc.time_run - nav.vac_off_time;
    const bool recip = type0 == EN_TYPE_RECIP_CARB || type0 == EN_TYPE_RECIP_INJECTED;
    // The swing fades from 10 to nothing over four seconds, so it is 5 after two. The time limit
    // also stops the factor from turning negative and growing again.
    if (f.onground_any && f.ENGN_running[0] && recip && since_off < 4.0f)
        return std::sin(msc.time_flt * k) * (1.0f - since_off * 0.25f) * 10.0f;
    return 0.0f;
}
