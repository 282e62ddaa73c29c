// The orbiter's glass displays: the primary flight display (type 188), the
// horizontal situation around the heading-alignment circle of the GPS
// destination (189), which also steers the heading bug and measures the
// distance to go, and the entry-trajectory pages (190). They check no power
// or failure, and place their parts at unscaled positions while the sprites
// and the attitude and HSI routines apply the slot scale themselves.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "P_UPDATE_orb.h"
#include "P_UTILS.h"
#include "P_UTILS_tapes.h"

// Computes and draws entry guidance from the aircraft state and the GPS destination.
// update_orb_horz builds the approach from the destination runway, tracks which fixes are passed
// and leaves the remaining distance in dis_nm. update_orb_vert takes its page from that distance,
// so it should run after it; without a runway dis_nm keeps its last value. The page, held in
// EFIS_mode, selects a pair of neighbouring rows in the nominal tables, and the TAEM functions
// scale values between them. orb_horz_mem and orb_vert_mem carry the passed fixes, the trail and
// the smoothed predictions between frames.
float dis_nm = 0.0f;
orb_horz_memory orb_horz_mem;
orb_vert_memory orb_vert_mem;
float alt_ft = 0.0f, vel_fs = 0.0f, enr_ft = 0.0f;
int EFIS_mode = 0;

// Page p covers the stretch from entry p to entry p + 1, so eight entries make seven pages. The
// page search needs the distances in falling order, and the three tables must keep matching rows.
const float nomin_dis[ORB_NOMIN_DIM] = {5053, 1100, 591, 378, 166, 60, 16, 4};
const float nomin_vel[ORB_NOMIN_DIM] = {25725, 19000, 14000, 10500, 6000, 2500, 701, 470};
const float nomin_alt[ORB_NOMIN_DIM] = {400000, 199450, 167270, 152000, 124500, 83000, 30000, 5800};

namespace {

constexpr int k_font = 107;

// The energy height of the nominal entry at boundary k, ft.
float enr_at(int k) { return float(double(nomin_alt[k]) + double(nomin_vel[k]) * nomin_vel[k] * 0.015569048731122527); }

void text(int colour, float x, float y, const char* s) { OGL_string(colour, x, y, s, 9999.0f, k_font); }

void number(int colour, float x, float y, float v, int dig, int dec, int sign)
{
    OGL_number(colour, x, y, panel_shown(v), dig, dec, sign, k_font);
}

// Runs draw with the drawing origin moved by (dx, dy), then puts it back.
template <class F> void at_offset(float dx, float dy, F draw)
{
    // The saved origin is put back rather than the offset subtracted, so a draw that moves the
    // origin itself does no harm afterwards.
    const float wx = mnw.win_x, wy = mnw.win_y;
    mnw.win_x += dx;
    mnw.win_y += dy;
    draw();
    mnw.win_x = wx;
    mnw.win_y = wy;
}

}  // namespace

// Altitude plus the height the speed is worth, about v * v / (2 * g) in feet. The last entry is
// 5800 + 470 * 470 * 0.01557, about 9239 ft.
const float nomin_enr[ORB_NOMIN_DIM] = {enr_at(0), enr_at(1), enr_at(2), enr_at(3),
                                        enr_at(4), enr_at(5), enr_at(6), enr_at(7)};

// ------------------------------------------------------------ primary display
void update_orb_prim()
{
    const flit_struct& f = flt[0];
    at_offset(0.0f, 70.0f, [] { update_arthoriz(0); });
    at_offset(0.0f, -75.0f, [] { update_DG_HSI(0); });

    // dx and dy place the tape from the display's centre; the label, unit and number positions are
    // counted from the tape.
    struct tape_t {
        float dx, dy, value, a;
        int n;
        float s;
        int d;
        const char* label;
        float lx, ly;
        const char* unit;
        float ux, uy, nx, ny;
        int dig, dec;
    };
    // Below 1 m/s the angle of attack is scaled by the speed, so it fades to 0 at rest: 10 degrees
    // at 0.4 m/s shows as 4.
    const float alph = fltmin2(fltmax2(f.v, 0.0f), 1.0f) * f.Alph;
    // Slowing down shows as positive: an axial load of -0.5 g gives about 16 ft/s per second.
    const float dec_fps = -f.g_axil * con.g * con.mtrstoft;
    const tape_t tapes[5] = {
        {-100, 70, alph, 1.0f, 5, 10, 8, "ALPH", -12, 70, "deg", -9, -65, -9, 56, 3, 1},
        {-70, 70, f.v_ind, 5.0f, 10, 2, 7, "KIAS", -12, 70, "kt", -6, -65, -9, 56, 3, 0},
        {70, 70, f.vh_ind * con.mtrstoft, 1.0f, 5, 10, 8, "VERT", -12, 70, "ft/s", -12, -65, -6, 56, 3, 0},
        {100, 70, f.h_ind * con.mtrstoft * 0.001f, 1.0f, 5, 10, 7, "ALT", -9, 70, "ft", -6, -65, -12, 56, 3, 0},
        {-100, -75, dec_fps, 0.5f, 1, 20, 8, "DEC", 14, 6, "f/s", 14, -12, 14, -3, 3, 1},
    };
    for (int k = 0; k < 5; ++k) {
        const tape_t& t = tapes[k];
        // Rows are recognised by position, 4 for DEC and 3 for ALT with its "k", so the table
        // cannot be reordered without changing these tests.
        const bool is_dec = k == 4;
        const float v = panel_shown(t.value);
        at_offset(t.dx, t.dy, [&] {
            OGL_fillrect(is_dec ? 62 : 64, 1.0f, -12.0f, -50.0f, 24.0f, 100.0f);
            plot_clear_tape(is_dec ? 65 : 61, 92, -11.0f, 10.0f, 0.0f, 50.0f, -999.0f, v, t.a, t.n, t.s, t.d, 0, k_font);
            text(61, t.lx, t.ly, t.label);
            text(61, t.ux, t.uy, t.unit);
            number(61, t.nx, t.ny, v, t.dig, t.dec, 1);
            if (k == 3) text(61, 6.0f, 56.0f, "k");
        });
    }
    number(61, -82.0f, -20.0f, f.machno, 4, 2, 0);
    text(61, -82.0f, -29.0f, "MACH");
}

// ------------------------------------------------------------ horizontal situation
namespace {

// The runway of the GPS destination airport that the approach is built on:
// the airport's seventh runway, or its last when it has fewer; -1 when the
// destination is no airport or its tables give no runway.
int approach_runway(int* apt)
{
    if (nav.gps_dest_type != 1) return -1;
    const int i = nav.gps_dest_index;
    // The index must fit both the array and the part of it that is filled.
    if (i < 0 || i >= APT_WRL_DIM || i > apt_wrl_max) return -1;
    const int lo = apt_lo_ind[i], hi = apt_hi_ind[i];
    if (lo < 0 || hi < lo || hi >= RWY_WRL_DIM) return -1;
    *apt = i;
    return std::min(lo + 6, hi);
}

// Goes k along the direction (dx, dz), which must have unit length for k to be metres.
orb_point add(orb_point p, float k, float dx, float dz) { return {p.x + k * dx, p.z + k * dz}; }
float dist_nm(orb_point p, orb_point q) { return pythag(p.x - q.x, p.z - q.z) * con.mtrstonm; }

}  // namespace

void update_orb_horz()
{
    const flit_struct& f = flt[0];
    text(67, -64.0f, 130.0f, "Horizontal Situation 1");

    int apt = -1;
    const int r = approach_runway(&apt);
    orb_horz_mem.has_approach = r >= 0 ? 1 : 0;
    auto g_load = [&] {
        text(66, -66.0f, -103.0f, "G-Load:");
        number(66, -24.0f, -103.0f, f.g_nrml, 2, 1, 1);
    };
    if (r < 0) {
        // no runway to build the approach on: nothing to steer by
        g_load();
        // Leaves dis_nm, the heading bug and the stored approach points as they were. It also
        // comes before the scissors are set, so none are left open.
        return;
    }

    // the approach, relative to the aircraft
    float px = 0.0f, py = 0.0f, pz = 0.0f;
    xyz_with_latlonel(&px, &py, &pz, rwy_lat[r], rwy_lon[r], apt_h[apt]);
    const float h = rwy_hdng[r] * con.degtorad;
    const float L = 0.5f * rwy_len[r];
    // North is -z and east +x. For a runway heading of 0, back is (0, 1), to the south, and left
    // is (-1, 0), to the west.
    const float bx = -std::sin(h), bz = std::cos(h);   // back along the runway
    const float lx = -std::cos(h), lz = -std::sin(h);  // left of it
    const float nm = con.nmtomtrs;
    const orb_point P{px - f.x, pz - f.z};
    orb_horz_mem.touchdown = add(P, L, bx, bz);
    orb_horz_mem.finalapp = add(orb_horz_mem.touchdown, 7.0f * nm, bx, bz);
    // On a runway heading north, the circle's centre lies 2.3 nm west of the final approach point,
    // fix 1 on its west side and fix 2 on its south side. Flying fix 1, fix 2, final approach
    // follows the circle round to the runway line.
    orb_horz_mem.HACcntr = add(orb_horz_mem.finalapp, 2.3f * nm, lx, lz);
    orb_horz_mem.HACfix1 = add(orb_horz_mem.HACcntr, 2.3f * nm, lx, lz);
    orb_horz_mem.HACfix2 = add(orb_horz_mem.HACcntr, 2.3f * nm, bx, bz);

    // predicted displacements after 20, 40 and 60 s
    for (int k = 0; k < 3; ++k) {
        const float t = 20.0f * float(k + 1);
        const float p = fltlim(mnw.prd, 0.0f, 1.0f);
        // Displacement v * t + a * t * t / 2 from the present speed and acceleration: 200 m/s with
        // -2 m/s2 over 20 s gives 3600 m. The stored value eases towards it instead of jumping.
        orb_horz_mem.pred_x[k] = panel_shown(closer_assymp(orb_horz_mem.pred_x[k], (f.vx + f.ax * t * 0.5f) * t, p));
        orb_horz_mem.pred_z[k] = panel_shown(closer_assymp(orb_horz_mem.pred_z[k], (f.vz + f.az * t * 0.5f) * t, p));
    }

    // heading up: right and back of the aircraft
    const float s = f.sinpsi, c = f.cospsi;
    // Turns world offsets into the aircraft's frame. Heading east, sine 1 and cosine 0, a point to
    // the south (+z) comes out on the right.
    auto right = [&](orb_point q) { return q.x * c + q.z * s; };
    auto back = [&](orb_point q) { return q.z * c - q.x * s; };
    const orb_point &T = orb_horz_mem.touchdown, &E = orb_horz_mem.finalapp, &H = orb_horz_mem.HACcntr, &F = orb_horz_mem.HACfix1, &B = orb_horz_mem.HACfix2;
    const float rad = 2.3f * nm;
    // Pixels per metre, starting at 200 for 10 nm and reduced until the touchdown, the final
    // approach point and the circle fit 110 to each side and 200 ahead. A touchdown 20 nm ahead
    // halves it. The limits at 1 and -1 m prevent a division by zero and keep points on the other
    // side from mattering.
    float k = 200.0f / (10.0f * nm);
    k = fltmin2(k, 110.0f / fltlim(fltmax3(right(T), right(E), right(H) + rad), 1.0f, 9.9e9f));
    k = fltmin2(k, -110.0f / fltlim(fltmin3(right(T), right(E), right(H) - rad), -9.9e9f, -1.0f));
    k = fltmin2(k, -200.0f / fltlim(fltmin3(back(T), back(E), back(H) - rad), -9.9e9f, -1.0f));
    auto X = [&](orb_point q) { return right(q) * k; };
    auto Y = [&](orb_point q) { return -back(q) * k - 100.0f; };

    // the legs passed
    if (msc.time_flt < 1.0f) orb_horz_mem.has_HACfix1 = orb_horz_mem.has_HACfix2 = orb_horz_mem.has_finalapp = 0;
    const orb_point here{0.0f, 0.0f};
    // Coming within 1 nm of a fix also marks those before it, so a fix that was skipped does not
    // hold up the sequence.
    if (dist_nm(here, E) < 1.0f) orb_horz_mem.has_HACfix1 = orb_horz_mem.has_HACfix2 = orb_horz_mem.has_finalapp = 1;
    if (dist_nm(here, B) < 1.0f) orb_horz_mem.has_HACfix1 = orb_horz_mem.has_HACfix2 = 1;
    if (dist_nm(here, F) < 1.0f) orb_horz_mem.has_HACfix1 = 1;

    const orb_point N = !orb_horz_mem.has_HACfix1 ? F : !orb_horz_mem.has_HACfix2 ? B : !orb_horz_mem.has_finalapp ? E : T;
    float to_go = dist_nm(here, N);
    // Adds the legs beyond the next point as straight lines. Before fix 1 these are 7 nm of final
    // and two chords of 2.3 * sqrt(2), about 3.25 nm each, so 13.5 nm on top of the distance to
    // fix 1.
    if (!orb_horz_mem.has_finalapp) to_go += 7.0f;
    if (!orb_horz_mem.has_HACfix2) to_go += dist_nm(B, E);
    if (!orb_horz_mem.has_HACfix1) to_go += dist_nm(F, B);
    dis_nm = panel_shown(to_go);
    // With north at -z, a point due east gives 90. atan2 returns -180 to 180, so due west gives
    // -90, not 270.
    nav.ap_hdg = panel_shown(std::atan2(N.x, -N.z) * con.radtodeg);

    OGL_scissors(-115.0f, -115.0f, 230.0f, 230.0f);
    OGL_framecircle(69, X(H), Y(H), rad * k);
    OGL_line(69, 1.0f, X(E), Y(E), X(T), Y(T));
    const struct { const orb_point* p; int passed; const char* digit; } fixes[3] = {
        {&F, orb_horz_mem.has_HACfix1, "1"}, {&B, orb_horz_mem.has_HACfix2, "2"}, {&E, orb_horz_mem.has_finalapp, "3"}};
    for (const auto& q : fixes) {
        text(69, X(*q.p) - 2.0f, Y(*q.p) - 3.0f, q.passed ? "x" : "o");
        text(69, X(*q.p) - 2.0f, Y(*q.p) - 12.0f, q.passed ? " " : q.digit);
    }
    text(69, X(T) - 2.0f, Y(T) - 3.0f, "o");
    char id[sizeof nav.rad_id[4]];
    std::memcpy(id, nav.rad_id[4], sizeof id);
    // Ends the copy even if the identifier fills its whole field, since the drawing call needs a
    // terminated string.
    id[sizeof id - 1] = 0;
    text(69, X(T) - 11.0f, Y(T) - 12.0f, id);
    for (int n = 0; n < 3; ++n) {
        const orb_point q{orb_horz_mem.pred_x[n], orb_horz_mem.pred_z[n]};
        plot_INS_needle(X(q), Y(q), 0.0f, 55);
    }
    // The aircraft stands at (0, -100), the same point X and Y give for a zero offset, which
    // leaves more room ahead than behind.
    plot_INS_needle(0.0f, -100.0f, 0.0f, 57);
    g_load();
    OGL_scissors_end();
}

// ------------------------------------------------------------ entry trajectory
namespace {

// Rejects values outside 0 to 6, because the helpers read entry p + 1 and the tables end at 7.
int page() { return EFIS_mode >= 0 && EFIS_mode <= 6 ? EFIS_mode : -1; }

// The share of the way from the page's end value to its start value.
float page_share(const float* table, float v)
{
    const int p = page();
    if (p < 0) return 0.0f;
    // 1 at the page's start and 0 at its end, but not limited, so values off the page give shares
    // outside that range. The plot height then runs from -78 to 78 on the page.
    const float span = table[p] - table[p + 1];
    return span != 0.0f ? (v - table[p + 1]) / span : 0.0f;
}

float page_Y(const float* table, float v) { return page_share(table, v) * 156.0f - 78.0f; }

// The value of the table whose plot height is y.
float value_at_Y(const float* table, float y)
{
    const int p = page();
    if (p < 0) return 0.0f;
    return table[p + 1] + (y + 78.0f) / 156.0f * (table[p] - table[p + 1]);
}

// The destination's own elevation, m: an airport's or a navaid's; 0 for a
// fix, a user position or an index outside its table.
float destination_elevation()
{
    const int i = nav.gps_dest_index;
    switch (nav.gps_dest_type) {
    case 1: return (i >= 0 && i < APT_WRL_DIM && i <= apt_wrl_max) ? apt_h[i] : 0.0f;
    case 2: case 3: return (i >= 0 && i < NAV_WRL_DIM && i <= nav_wrl_max) ? nav_h[i] : 0.0f;
    default: return 0.0f;
    }
}

float decel_nominal(float v)
{
    // The pieces meet at their ends, so the nominal value has no jumps. At 6500 ft/s, halfway
    // between 2500 and 10500, it is 26.75.
    if (v < 2500.0f) return 20.5f;
    if (v < 10500.0f) return interp(2500.0f, 20.5f, 10500.0f, 33.0f, v, 0);
    if (v < 15000.0f) return 33.0f;
    if (v < 22000.0f) return interp(15000.0f, 33.0f, 22000.0f, 11.0f, v, 0);
    if (v < 25000.0f) return interp(22000.0f, 11.0f, 25000.0f, 5.5f, v, 0);
    if (v < 26000.0f) return interp(25000.0f, 5.5f, 26000.0f, 5.0f, v, 0);
    return 5.0f;
}

void sprite_in_plot(float x, float y, float angle, int kind)
{
    // The limits are the frame drawn by update_orb_vert, so a position off the plot sticks to its
    // edge.
    plot_INS_needle(fltlim(x, -67.0f, 111.0f), fltlim(y, -98.0f, 98.0f), angle, kind);
}

}  // namespace

float TAEM_disX(float d)
{
    const int p = page();
    if (p < 0) return 0.0f;
    // An exponent below 1 spreads the end of a page and squeezes its start. On page 0 a distance
    // halfway, 3076.5 nm, has the share 0.5, whose root 0.71 puts it at 50.6 rather than 22.
    const float e = p <= 2 ? 0.5f : p <= 4 ? 0.67f : 0.75f;
    // below the last boundary the share turns negative: held at 0
    const float s = fltmax2(page_share(nomin_dis, d), 0.0f);
    return std::pow(s, e) * 138.0f - 47.0f;
}

float TAEM_velY(float v) { return page_Y(nomin_vel, v); }
float TAEM_enrY(float e) { return page_Y(nomin_enr, e); }
float TAEM_altY(float a) { return page_Y(nomin_alt, a); }

void update_orb_vert()
{
    const flit_struct& f = flt[0];
    alt_ft = (f.y - destination_elevation()) * con.mtrstoft;
    vel_fs = f.v * con.mtrstoft;
    enr_ft = float(double(alt_ft) + double(vel_fs) * vel_fs * 0.015542430836182779);

    // The boundaries fall, so the last match is the page: 100 nm is below entries 1 to 4 but not
    // below 60, which gives page 4. This must be settled before the TAEM functions are called, as
    // they read EFIS_mode.
    EFIS_mode = 0;
    for (int k = 1; k <= 6; ++k)
        if (dis_nm < nomin_dis[k]) EFIS_mode = k;
    const int p = EFIS_mode;

    static const char* const k_title[7] = {
        "Entry Trajectory 1: Relative Velocity", "Entry Trajectory 2: Relative Velocity",
        "Entry Trajectory 3: Relative Velocity", "  Entry Trajectory 4: Total Energy   ",
        "  Entry Trajectory 5: Total Energy   ", "   Vertical Situation 1: Altitude    ",
        "   Vertical Situation 2: Altitude    "};
    text(67, -110.0f, 130.0f, k_title[p]);
    static const char* const k_tab[7] = {"ET1", "ET2", "ET3", "ET4", "ET5", "VS1", "VS2"};
    for (int k = 0; k < 7; ++k) {
        const float x = -100.0f + 30.0f * float(k);
        OGL_fillrect(k == p ? 67 : 70, 1.0f, x, -112.0f, 21.0f, 9.0f);
        text(k == p ? 66 : 67, x + 2.0f, -111.0f, k_tab[k]);
    }
    OGL_framerect(69, 1.0f, -67.0f, -98.0f, 178.0f, 196.0f);

    // axis labels
    char s[32];
    std::snprintf(s, sizeof s, "%dnm", int(nomin_dis[p + 1]));
    text(69, -65.0f, -3.0f, s);
    std::snprintf(s, sizeof s, "%dnm", int(nomin_dis[p]));
    // Set flush right by allowing 6 pixels per character.
    text(69, 111.0f - 6.0f * float(std::strlen(s)), -3.0f, s);
    for (int end = 0; end < 2; ++end) {
        const int k = end == 0 ? p + 1 : p;
        if (p <= 2) std::snprintf(s, sizeof s, "%dkt", int(nomin_vel[k] * con.fpstokts));
        else if (p <= 4) std::snprintf(s, sizeof s, "%dkft", int(nomin_enr[k] * 0.001f));
        else std::snprintf(s, sizeof s, "%dft", int(nomin_alt[k]));
        text(69, 22.0f - 3.0f * float(std::strlen(s)), end == 0 ? -95.0f : 89.0f, s);
    }

    // the aircraft and the nominal line
    const float X = TAEM_disX(dis_nm);
    const float Y = p <= 2 ? TAEM_velY(vel_fs) : p <= 4 ? TAEM_enrY(enr_ft) : TAEM_altY(alt_ft);
    orb_vert_mem.x_orbiter = X;
    orb_vert_mem.y_orbiter = Y;
    // The page's ends come out at x -47 and 91 and at y -78 and 78, so the nominal line looks
    // alike on every page; the curve is taken up by the exponent in TAEM_disX.
    const float x_lo = TAEM_disX(nomin_dis[p + 1]), x_hi = TAEM_disX(nomin_dis[p]);
    const float* table = p <= 2 ? nomin_vel : p <= 4 ? nomin_enr : nomin_alt;
    const float y_lo = page_Y(table, table[p + 1]), y_hi = page_Y(table, table[p]);
    OGL_line(67, 1.0f, x_lo, y_lo, x_hi, y_hi);
    OGL_line(69, 1.0f, x_lo - 20.0f, y_lo, x_hi - 20.0f, y_hi);
    OGL_line(69, 1.0f, x_lo + 20.0f, y_lo, x_hi + 20.0f, y_hi);
    const float Yn = x_hi != x_lo ? y_lo + (X - x_lo) * (y_hi - y_lo) / (x_hi - x_lo) : y_lo;
    // Reads the nominal line at the aircraft's distance back into a speed on pages 0 to 2 and an
    // energy height on the others. The altitude pages use the same plot height against the energy
    // table.
    const float energy_ref = p <= 2 ? value_at_Y(nomin_vel, Yn) : value_at_Y(nomin_enr, Yn);
    const float energy_rat = (p <= 2 ? vel_fs : enr_ft) / fltlim(energy_ref, 1.0f, 9.9e9f);

    // trail
    if (p <= 4) {
        // Trail points are stored in plot positions, which mean nothing on another page. A page
        // change therefore fills the trail with the present position, and the old sample time
        // makes a new sample due.
        if (p != orb_vert_mem.reset_page) {
            orb_vert_mem.reset_page = p;
            orb_vert_mem.sample_time = -999.0f;
            for (int k = 0; k < ORB_PATH_DIM; ++k) {
                orb_vert_mem.orb_path_x[k] = X;
                orb_vert_mem.orb_path_y[k] = Y;
            }
        }
        // One point every 30 or 15 s goes into a ring, where the newest replaces the oldest.
        if (orb_vert_mem.sample_time + (p <= 2 ? 30.0f : 15.0f) < msc.time_run) {
            orb_vert_mem.sample_time = msc.time_run;
            orb_vert_mem.orb_index = intlim(orb_vert_mem.orb_index, 0, ORB_PATH_DIM - 1);
            orb_vert_mem.orb_path_x[orb_vert_mem.orb_index] = X;
            orb_vert_mem.orb_path_y[orb_vert_mem.orb_index] = Y;
            orb_vert_mem.orb_index = intwrap(orb_vert_mem.orb_index + 1, 0, ORB_PATH_DIM - 1);
        }
        for (int k = 0; k < ORB_PATH_DIM; ++k) sprite_in_plot(orb_vert_mem.orb_path_x[k], orb_vert_mem.orb_path_y[k], 0.0f, 56);
    }

    // the aircraft: blinking at the edge when outside the plot
    const bool inside = X >= -67.0f && X <= 111.0f && Y >= -98.0f && Y <= 98.0f;
    // Counts half seconds, and the symbol shows on the even ones. The limit keeps the value within
    // a 32-bit long.
    const long semi = long(std::trunc(fltlim(2.0f * msc.time_run, -1.0e9f, 1.0e9f)));
    if (inside || semi % 2 == 0) sprite_in_plot(X, Y, f.the, 58);

    if (p <= 4) {
        // trend predictor
        const float o = Y - Yn;
        const float T = p <= 2 ? 30.0f : 15.0f;
        if (mnw.prd > 0.0f) {
            // The change of the height above the nominal line since the last frame, carried on for
            // T seconds. The previous offset must be replaced only after this, and a frame time of
            // 0 would divide by zero.
            const float target = (o - orb_vert_mem.o_energy_offset) / mnw.prd * T;
            orb_vert_mem.x_predictor = fltlim(panel_shown(closer_assymp(orb_vert_mem.x_predictor, target, 0.5f * mnw.prd)), -178.0f, 178.0f);
        }
        orb_vert_mem.o_energy_offset = o;
        sprite_in_plot(X - orb_vert_mem.x_predictor, Y, 0.0f, 56);

        // roll command
        orb_vert_mem.roll_amp = fltlim(panel_shown((energy_rat - 0.97f) * 1000.0f), 0.0f, 80.0f);
        // The side changes only above 92 or below 88, so a course wavering around 90 does not flip
        // the command.
        if (orb_vert_mem.roll_dir == 0 && nav.gps_crs > 92.0f) orb_vert_mem.roll_dir = 2;
        else if (orb_vert_mem.roll_dir == 2 && nav.gps_crs < 88.0f) orb_vert_mem.roll_dir = 0;
        orb_vert_mem.roll_ang = orb_vert_mem.roll_dir == 0 ? -orb_vert_mem.roll_amp : orb_vert_mem.roll_amp;
        const float del_roll = fltlim(orb_vert_mem.roll_ang - f.phi, -60.0f, 60.0f);
        OGL_line(67, 1.0f, -60.0f, 80.0f, 20.0f, 80.0f);
        for (float x : {-62.0f, -22.0f, 18.0f}) text(67, x, 73.0f, "|");
        text(67, -48.0f, 65.0f, "delta roll");
        text(67, -48.0f, 55.0f, "Q:");
        number(66, -36.0f, 55.0f, f.Qstatic * con.meptoenp, 5, 1, 1);
        text(67, -48.0f, 45.0f, "dest:");
        number(66, -18.0f, 45.0f, fltlim(std::fabs(nav.gps_crs - 90.0f), -90.0f, 90.0f), 2, 0, 1);
        text(67, 0.0f, 45.0f, std::fabs(nav.gps_crs) > 90.0f ? "right" : "left");
        // 60 degrees take 40 pixels from the centre at -23, so a difference of 30 puts the mark at
        // -3.
        text(88, panel_shown(del_roll) * 40.0f / 60.0f - 23.0f, 82.0f, "v");
    } else {
        // energy deviation on the vertical-situation pages
        OGL_line(67, 1.0f, 80.0f, -90.0f, 80.0f, -10.0f);
        text(67, 80.0f, -13.0f, "-hi");
        text(67, 38.0f, -53.0f, "energy -nom");
        text(67, 80.0f, -93.0f, "-lo");
        float e = fltlim(panel_shown(enr_ft - energy_ref), -4000.0f, 8000.0f);
        // The two sides have different scales: 4000 ft below and 8000 ft above both come to 40
        // pixels, the ends of the line around -53.
        e *= e < 0.0f ? 0.01f : 0.005f;
        text(66, 74.0f, e - 53.0f, ">");
        return;
    }

    // nominal angle of attack and deceleration
    const float alpha_des = vel_fs < 14000.0f ? -1.0907e-07f * vel_fs * vel_fs + 0.0041f * vel_fs + 4.177f : 40.0f;
    const float decel_des = decel_nominal(vel_fs);
    text(67, -112.0f, 87.0f, "alp dec");
    OGL_line(67, 1.0f, -92.0f, -95.0f, -92.0f, 80.0f);
    for (int t = 0; t <= 50; t += 5) {
        std::snprintf(s, sizeof s, "%d - %d", t, t);
        text(67, t < 10 ? -106.0f : -112.0f, float(t) * 3.5f - 98.0f, s);
    }
    // Degrees and ft/s per second share this scale, 3.5 pixels per unit from -98, so 40 stands at
    // 42. The printed marks use the same formula and must change with it.
    auto height = [](float v) { return fltlim(panel_shown(v), 0.0f, 50.0f) * 3.5f - 98.0f; };
    text(88, -99.0f, height(alpha_des), ">");
    text(66, -99.0f, height(f.Alph), ">");
    text(88, -89.0f, height(decel_des), "<");
    text(66, -89.0f, height(-f.g_axil * con.g * con.mtrstoft), "<");
}
