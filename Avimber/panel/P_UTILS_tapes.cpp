// The panel's tapes, drums and compass cards, drawn from the panel atlas.
#include "P_UTILS_tapes.h"

#include <GL/gl.h>

#include <cmath>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"

namespace {

constexpr float k_texel = 1.0f / 512.0f;
constexpr int k_tex_compass_rose = 307;
constexpr int k_tex_hsi_rose = 308;
// a tape never draws more marks than this, whatever step it is given
constexpr int k_tape_marks_max = 2000;

// Nearest multiple of step, halves away from zero.
double round_to(double v, double step) { return std::round(v / step) * step; }

// A glyph at a position relative to the slot origin.
void tape_char(float x, float y, int c, int font) { OGL_char(x + mnw.win_x, y + mnw.win_y, c, font); }

// A tape label: three digits up to 999, thousands with one decimal up to
// 9999 ("1.5k"), whole thousands above ("12k").
void tape_label(float x, float y, int inum, int font)
{
    if (inum < 0) inum = -inum;
    if (inum <= 999) {
        tape_char(x, y, '0' + inum / 100, font);
        tape_char(x + 6.0f, y, '0' + inum / 10 % 10, font);
        tape_char(x + 12.0f, y, '0' + inum % 10, font);
    } else if (inum <= 9999) {
        // Hundreds are cut off, not rounded: 1590 gives h = 15 and reads "1.5k".
        const int h = inum / 100;
        tape_char(x, y, '0' + h / 10, font);
        tape_char(x + 6.0f, y, '0' + h % 10, font);
        tape_char(x + 3.0f, y - 1.0f, '.', font);
        tape_char(x + 12.0f, y, 'k', font);
    } else if (inum <= 99999) {
        // 12900 gives t = 12 and reads "12k"; a value above 99999 gets no label at all.
        const int t = inum / 1000;
        tape_char(x, y, '0' + t / 10, font);
        tape_char(x + 6.0f, y, '0' + t % 10, font);
        tape_char(x + 12.0f, y, 'k', font);
    }
}

// One quad of the linear-filtered atlas from corners in units (u x position
// + 0.5) and texels.
void atlas_quad(float x1, float y1, float x2, float y2, float s1, float t1, float s2, float t2)
{
    const float u = ins_size;
    const float X1 = u * x1 + 0.5f, Y1 = u * y1 + 0.5f, X2 = u * x2 + 0.5f, Y2 = u * y2 + 0.5f;
    s1 *= k_texel;
    s2 *= k_texel;
    t1 *= k_texel;
    t2 *= k_texel;
    OGL_2dquad(lin_tex(), 0, 1.0f, X1, Y1, s1, t1, X1, Y2, s1, t2, X2, Y2, s2, t2, X2, Y1, s2, t1, 1, 7, 8);
}

}  // namespace

// Converting a NaN or an infinity to int is undefined in C++, so the drawing functions pass their
// readings through here first.
float panel_shown(float v) { return std::isfinite(v) ? v : 0.0f; }

void plot_clear_tape(int disp_color, int pointer_color, float x_num, float x_tic, float yctr, float dely,
                     float delyexc, float input, float step, int modnum, float pix_per_unit, int dir, int colorcode,
                     int font)
{
    // A NaN would make lo and hi NaN too, and the test that ends the mark loop would never be
    // true.
    input = panel_shown(input);
    const bool horizontal = dir == 6;
    if (colorcode == 2) {
        // The 0.01 makes pix_per_unit count pixels per hundred feet here: 500 ft above the ground
        // at 10 pixels gives y0 = -50, the ground's edge 50 pixels below the centre.
        const float y0 = fltlim(panel_shown(-flt[0].y_agl * con.mtrstoft * 0.01f * pix_per_unit), -dely, dely);
        // With the ground at or below the tape's lower end y0 is -dely, and neither colour is
        // painted.
        if (-dely < y0) {
            OGL_fillrect(82, 1.0f, x_num - 1.0f, yctr - dely, 19.0f, dely + y0);
            OGL_fillrect(91, 1.0f, x_num - 1.0f, yctr + y0, 19.0f, dely - y0);
        }
    }
    // Written as negations so that NaN is refused as well; both values are divisors below.
    if (!(step > 0.0f) || !(pix_per_unit > 0.0f)) return;
    if (modnum < 1) modnum = 1;
    // The 15 extra pixels let marks and labels slide in and out at the clipped ends instead of
    // popping.
    const double reach = (double(dely) + 15.0) / double(pix_per_unit);
    // Starting on a multiple of step ties the marks to values, not to the reading: input 103,
    // reach 10 and step 5 run from 95 to 115.
    double lo = round_to(double(input) - reach, step);
    const double hi = round_to(double(input) + reach, step);
    if (dir == 7 && lo < 0.0) lo = 0.0;

    if (horizontal) OGL_scissors(yctr - dely, x_tic - 100.0f, 2.0f * dely, 200.0f);
    else OGL_scissors(x_tic - 100.0f, yctr - dely, 200.0f, 2.0f * dely);
    // State, colour and texture are set once for all the glyphs, since GL allows no such changes
    // between glBegin and glEnd.
    OGL_setstate(3, 1, 5, 6, 9, 11, 13);
    OGL_setcolorINDEX(disp_color, 1.0f);
    OGL_bindtex(near_tex(), 1);
    glBegin(GL_QUADS);
    // With delyexc -999 win_lo ends up above win_hi, so no mark falls in the window and every
    // label may show.
    const int win_lo = int(yctr - delyexc - 3.0f), win_hi = int(yctr + delyexc + 3.0f);
    for (int i = 0; i < k_tape_marks_max; ++i) {
        // Worked out from the index rather than summed up, so rounding errors do not pile up along
        // the tape.
        const double indication = lo + double(i) * double(step);
        if (indication > hi + 1e-6 * double(step)) break;
        const int pixloc = int((indication - double(input)) * double(pix_per_unit) + double(yctr) + 0.5);
        if (horizontal) tape_char(float(pixloc) - 3.0f, x_tic - 4.0f, '|', font);
        else tape_char(x_tic - 3.0f, float(pixloc) - 2.0f, '_', font);
        if (pixloc >= win_lo && pixloc <= win_hi) continue;
        // The tick is already drawn; only the label is filtered. With step 5 and modnum 10, 15
        // keeps a bare tick and 20 is labelled.
        const double whole = std::round(std::fabs(indication));
        if (std::fabs(std::fabs(indication) - whole) > 0.01) continue;
        if (std::fmod(whole, double(modnum)) != 0.0) continue;
        double value = std::fabs(indication);
        if (horizontal) {
            // fmod keeps the sign, so -10 stays -10 and becomes 350 on the next line; 360 becomes
            // 0.
            value = std::fmod(indication, 360.0);
            if (value < 0.0) value += 360.0;
        }
        const int inum = int(value + 0.5);
        if (horizontal) tape_label(float(pixloc) - 9.0f, x_num, inum, font);
        else tape_label(x_num, float(pixloc) - 5.0f, inum, font);
    }
    glEnd();
    OGL_scissors_end();
    // Drawn after the clipping ends, and at the slot origin whatever yctr is.
    if (pointer_color >= 0) OGL_line(pointer_color, 1.0f, -12.0f, 0.0f, 12.0f, 0.0f);
}

void plot_clear_tape_bug(int color, float x, float yctr, float dely, float dat)
{
    // A NaN offset fails both comparisons and draws nothing.
    if (!(dat >= -(dely - 2.0f) && dat <= dely - 2.0f)) return;
    OGL_fillrect(color, 1.0f, x, yctr + dat - 3.0f, 4.0f, 5.0f);
}

void plot_solid_tape(int ins_type, float x, float y, float val)
{
    val = panel_shown(val);
    switch (ins_type) {
    case 12: {
        // Digits lie 9 texels apart: val 3.5 centres the window on 302.5, halfway between 3 and 4.
        const float tc = 271.0f + 9.0f * val;
        atlas_quad(x, y - 5.0f, x + 6.0f, y + 5.0f, 246.0f, tc - 5.0f, 252.0f, tc + 5.0f);
        break;
    }
    case 13: {
        const float sc = 164.0f - 0.4f * val;
        atlas_quad(x - 20.0f, y - 5.0f, x + 20.0f, y + 5.0f, sc - 20.0f, 231.0f, sc + 20.0f, 241.0f);
        break;
    }
    case 14: {
        const float sc = 41.0f + 1.2f * val;
        atlas_quad(x - 40.0f, y - 11.0f, x + 40.0f, y + 3.0f, sc - 40.0f, 242.0f, sc + 40.0f, 256.0f);
        break;
    }
    default: break;
    }
}

void plot_solid_tape_group(float x, float y, float fnum, int dig)
{
    dig = intlim(dig, 1, 6);
    fnum = panel_shown(fnum);
    const bool negative = fnum < 0.0f;
    // digits above the sixth never show: keep the value within six digits
    const double a = std::fmod(std::fabs(double(fnum)), 1000000.0);
    const int n = int(a);
    double f[7];
    // No remainder is needed, as n stays below 1000000. f[1] is the units digit, f[6] the highest.
    f[6] = n / 100000;
    f[5] = n / 10000 % 10;
    f[4] = n / 1000 % 10;
    f[3] = n / 100 % 10;
    f[2] = n / 10 % 10;
    // The units keep their fraction, which drives the roll: 199.5 gives f[1] = 9.5, and the carry
    // below, going upwards, makes f[2] 9.5 and f[3] 1.5.
    f[1] = a - double(n - n % 10);
    // odometer: a digit turns during the last unit of the digit to its right
    for (int i = 1; i < 6; ++i)
        if (f[i] > 9.0) f[i + 1] += f[i] - 9.0;
    // Digits above dig are dropped: 1234 with dig 3 shows 234.
    for (int i = 1; i <= dig; ++i) plot_solid_tape(12, x + 7.0f * float(dig - i), y, float(f[i]));
    if (negative) atlas_quad(x - 4.0f, y - 3.0f, x - 1.0f, y + 2.0f, 81.0f, 124.0f, 84.0f, 129.0f);
}

void plot_DG(float angle, float rad, int ins_type, int glass)
{
    angle = panel_shown(angle);
    int tex = lin_tex();
    float s1 = 122.0f * k_texel, s2 = 239.0f * k_texel, t1 = 258.0f * k_texel, t2 = 375.0f * k_texel;
    if (ins_type == 0) {
        s1 = 1.0f * k_texel;
        s2 = 118.0f * k_texel;
    } else if (ins_type == 3 || ins_type == 4) {
        tex = ins_type == 3 ? k_tex_compass_rose : k_tex_hsi_rose;
        s1 = t1 = 0.0f;
        s2 = t2 = 1.0f;
    }
    // counter-clockwise by angle about the slot origin
    const float r = angle * float(kq_degtorad), c = std::cos(r), sn = std::sin(r);
    // Only the corners turn; their texture coordinates stay fixed, so the picture turns with the
    // square. Unlike in atlas_quad, ins_size is not applied.
    auto X = [&](float u, float v) { return u * c - v * sn; };
    auto Y = [&](float u, float v) { return u * sn + v * c; };
    const float d = rad;
    OGL_2dquad(tex, glass ? 61 : 0, 1.0f, X(-d, -d), Y(-d, -d), s1, t1, X(-d, d), Y(-d, d), s1, t2, X(d, d), Y(d, d), s2,
               t2, X(d, -d), Y(d, -d), s2, t1, 1, 7, 8);
}
