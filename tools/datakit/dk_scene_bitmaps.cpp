// The scene's shared pictures under "Resources/bitmaps": runway markings for
// every surface, helipads, the taxi line, buildings, deck and surfaces, the
// HITS boxes, clouds, fire and flames, snow, fence, propeller disc, smoke
// and wake, the moon's phases, roads and railroads, the riverbank and the
// planets' two halves (the vehicles, movie and trees: dk_autogen). Shapes
// are drawn with Cairo, grain and planets with a small hashed noise; every
// picture is 24-bit with power-of-two sides, and two runs write the same
// bytes. Pictures whose transparent parts the loader keys on pure magenta
// get magenta there; pictures whose alpha comes from brightness are drawn
// light on black.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "datakit.h"
#include "platform.h"

namespace {

struct col {
    double r, g, b;
};

const col k_white = {0.93, 0.93, 0.92};
const col k_yellow = {0.95, 0.78, 0.15};
const col k_black = {0, 0, 0};

// A small deterministic noise: a hash per lattice point, smoothed between
// points, summed over octaves.
double hash01(int x, int y, int seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Value noise wrapping every `period` lattice cells in x.
double value_noise(double x, double y, int seed, int period)
{
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto h = [&](int i, int j) { return hash01(((i % period) + period) % period, j, seed); };
    const double a = h(xi, yi), b = h(xi + 1, yi), c = h(xi, yi + 1), d = h(xi + 1, yi + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double fbm(double x, double y, int seed, int period, int octaves)
{
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * value_noise(x, y, seed + o, period);
        norm += amp;
        x *= 2;
        y *= 2;
        period *= 2;
        amp *= 0.5;
    }
    return sum / norm;
}

// Value noise repeating every px cells in x and py cells in y, summed over
// octaves: a picture that tiles both ways.
double tile_noise(double x, double y, int seed, int px, int py)
{
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto h = [&](int i, int j) { return hash01(((i % px) + px) % px, ((j % py) + py) % py, seed); };
    const double a = h(xi, yi), b = h(xi + 1, yi), c = h(xi, yi + 1), d = h(xi + 1, yi + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double tile_fbm(double x, double y, int seed, int px, int py, int octaves)
{
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * tile_noise(x, y, seed + o, px, py);
        norm += amp;
        x *= 2;
        y *= 2;
        px *= 2;
        py *= 2;
        amp *= 0.5;
    }
    return sum / norm;
}

int intmin(int a, int b) { return a < b ? a : b; }

// ---------------------------------------------------------------- picture
// A Cairo picture, y up (row 0 at the bottom, as the BMP stores it).
struct pic {
    int w, h;
    cairo_surface_t* surf;
    cairo_t* cr;
    pic(int width, int height) : w(width), h(height)
    {
        surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cr = cairo_create(surf);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
        // y up, so shapes are given in the picture's own coordinates
        cairo_translate(cr, 0, h);
        cairo_scale(cr, 1, -1);
    }
    ~pic()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surf);
    }
    pic(const pic&) = delete;
    pic& operator=(const pic&) = delete;

    void src(col c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }
    void fill(col c, double a = 1.0)
    {
        src(c, a);
        cairo_paint(cr);
    }
    void rect(double x, double y, double dx, double dy, col c, double a = 1.0)
    {
        cairo_rectangle(cr, x, y, dx, dy);
        src(c, a);
        cairo_fill(cr);
    }
    void disc(double x, double y, double r, col c, double a = 1.0)
    {
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        src(c, a);
        cairo_fill(cr);
    }
    void ring(double x, double y, double r, double width, col c)
    {
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        src(c);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    void line(double x1, double y1, double x2, double y2, double width, col c, double a = 1.0)
    {
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        src(c, a);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    // soft radial glow, white in the centre fading to nothing
    void glow(double x, double y, double r, double peak)
    {
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, peak);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // pixel access (y up), premultiplied ARGB
    uint32_t* px(int x, int y)
    {
        cairo_surface_flush(surf);
        unsigned char* d = cairo_image_surface_get_data(surf);
        const int stride = cairo_image_surface_get_stride(surf);
        return reinterpret_cast<uint32_t*>(d + size_t(h - 1 - y) * size_t(stride)) + x;
    }
    void set(int x, int y, double r, double g, double b)
    {
        auto q = [](double v) { return uint32_t(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255.0)); };
        *px(x, y) = 0xFF000000u | (q(r) << 16) | (q(g) << 8) | q(b);
    }
    void mark_dirty() { cairo_surface_mark_dirty(surf); }
};

// Writes the picture: pixels less than half covered become pure magenta
// when keyed, the others their colour over black.
bool save(pic& p, const std::string& path, bool keyed)
{
    cairo_surface_flush(p.surf);
    const unsigned char* d = cairo_image_surface_get_data(p.surf);
    const int stride = cairo_image_surface_get_stride(p.surf);
    std::vector<unsigned char> rgb(size_t(p.w) * size_t(p.h) * 3);
    for (int y = 0; y < p.h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(d + size_t(p.h - 1 - y) * size_t(stride));
        for (int x = 0; x < p.w; ++x) {
            const uint32_t v = row[x];
            unsigned char* o = &rgb[(size_t(y) * size_t(p.w) + size_t(x)) * 3];
            if (keyed && (v >> 24) < 128) {
                o[0] = 255;
                o[1] = 0;
                o[2] = 255;
                continue;
            }
            o[0] = (unsigned char)((v >> 16) & 255);
            o[1] = (unsigned char)((v >> 8) & 255);
            o[2] = (unsigned char)(v & 255);
            if (o[0] == 255 && o[1] == 0 && o[2] == 255) o[2] = 254;  // never the key by accident
        }
    }
    const std::string file = path + ".BMP";
    if (plat_write_bmp24(file.c_str(), p.w, p.h, rgb.data())) return true;
    std::fprintf(stderr, "datakit: cannot write %s\n", file.c_str());
    return false;
}

// Grain over a base colour, every pixel.
void grain_fill(pic& p, col base, double amount, int seed)
{
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const double n = (hash01(x, y, seed) - 0.5) * amount;
            p.set(x, y, base.r + n, base.g + n, base.b + n);
        }
    p.mark_dirty();
}

// ---------------------------------------------------------------- runway markings
// A runway picture is 64 wide (across the runway) and 128 long.
constexpr int k_rw = 64, k_rh = 128;

// Block digits and letters of seven strokes in a cell of w x h at (x, y).
void segments(pic& p, double x, double y, double w, double h, unsigned mask, col c)
{
    const double t = w * 0.22;
    const double mid = y + h / 2 - t / 2;
    if (mask & 1) p.rect(x, y + h - t, w, t, c);          // top
    if (mask & 2) p.rect(x + w - t, mid, t, h / 2 + t / 2, c);  // upper right
    if (mask & 4) p.rect(x + w - t, y, t, h / 2 + t / 2, c);    // lower right
    if (mask & 8) p.rect(x, y, w, t, c);                  // bottom
    if (mask & 16) p.rect(x, y, t, h / 2 + t / 2, c);     // lower left
    if (mask & 32) p.rect(x, mid, t, h / 2 + t / 2, c);   // upper left
    if (mask & 64) p.rect(x, mid, w, t, c);               // middle
}

const unsigned k_digit_mask[10] = {63, 6, 91, 79, 102, 109, 125, 7, 127, 111};

void letter(pic& p, char l, double x, double y, double w, double h, col c)
{
    if (l == 'L') segments(p, x, y, w, h, 8 | 16 | 32, c);
    else if (l == 'C') segments(p, x, y, w, h, 1 | 8 | 16 | 32, c);
    else {  // R: a P with a leg
        segments(p, x, y, w, h, 1 | 2 | 32 | 16 | 64, c);
        p.line(x + w * 0.45, y + h / 2, x + w * 0.9, y + w * 0.1, w * 0.22, c);
    }
}

void pavement(pic& p, bool concrete)
{
    if (concrete) {
        grain_fill(p, {0.62, 0.61, 0.58}, 0.08, 11);
        // expansion joints
        for (int y = 0; y < p.h; y += 32) p.rect(0, y, p.w, 1, {0.48, 0.47, 0.45});
        p.rect(p.w / 2.0 - 0.5, 0, 1, p.h, {0.50, 0.49, 0.47});
    } else {
        grain_fill(p, {0.22, 0.22, 0.23}, 0.10, 7);
    }
}

void runway_marking(pic& p, int kind, bool concrete)
{
    pavement(p, concrete);
    const double w = k_rw, h = k_rh;
    switch (kind) {
    case 0:  // blast pad: yellow chevrons
        for (int k = 0; k < 3; ++k) {
            const double y0 = 16 + 40 * k;
            p.line(4, y0 + 20, w / 2, y0, 5, k_yellow);
            p.line(w / 2, y0, w - 4, y0 + 20, 5, k_yellow);
        }
        break;
    case 1:
    case 2:
    case 3:  // displaced threshold: centre arrows, one to three heads
        p.rect(w / 2 - 2, 0, 4, h * 0.7, k_white);
        for (int k = 0; k < kind; ++k) {
            const double y0 = h * 0.55 + 14 * k;
            p.line(w / 2 - 14, y0, w / 2, y0 + 14, 4, k_white);
            p.line(w / 2 + 14, y0, w / 2, y0 + 14, 4, k_white);
        }
        break;
    case 4:
    case 5:  // threshold bars: piano keys, the second set narrower
        for (int k = 0; k < 4; ++k) p.rect(3 + 16 * k, 8, kind == 4 ? 10 : 6, h - 16, k_white);
        break;
    case 6:
    case 7:
    case 8:
        letter(p, "LCR"[kind - 6], w * 0.25, h * 0.2, w * 0.5, h * 0.6, k_white);
        break;
    case 23:  // fixed-distance marker: two broad blocks
        p.rect(6, 16, 18, h - 32, k_white);
        p.rect(w - 24, 16, 18, h - 32, k_white);
        break;
    case 24:
    case 25:
    case 26:  // touchdown zone: one to three bars each side
        for (int k = 0; k < kind - 23; ++k) {
            p.rect(4 + 8 * k, 24, 5, h - 48, k_white);
            p.rect(w - 9 - 8 * k, 24, 5, h - 48, k_white);
        }
        break;
    case 27:  // turnaround: a yellow arc
        cairo_new_path(p.cr);
        cairo_arc(p.cr, w, h / 2, w * 0.7, M_PI * 0.5, M_PI * 1.5);
        p.src(k_yellow);
        cairo_set_line_width(p.cr, 3);
        cairo_stroke(p.cr);
        break;
    case 28:  // bare pavement
        break;
    case 29:  // centre line dash
        p.rect(w / 2 - 2, h * 0.2, 4, h * 0.6, k_white);
        break;
    default:
        if (kind >= 9 && kind <= 12)  // first digit 0..3, on the left half
            segments(p, w * 0.12, h * 0.2, w * 0.3, h * 0.6, k_digit_mask[kind - 9], k_white);
        else if (kind >= 13 && kind <= 22)  // second digit 0..9, on the right half
            segments(p, w * 0.58, h * 0.2, w * 0.3, h * 0.6, k_digit_mask[kind - 13], k_white);
        break;
    }
}

const char* const k_rway_files[30] = {
    "rway_blas", "rway_dis1", "rway_dis2", "rway_dis3", "rway_thr1", "rway_thr2", "numbers/rway_L", "numbers/rway_C",
    "numbers/rway_R", "numbers/rway_0L", "numbers/rway_1L", "numbers/rway_2L", "numbers/rway_3L", "numbers/rway_0R",
    "numbers/rway_1R", "numbers/rway_2R", "numbers/rway_3R", "numbers/rway_4R", "numbers/rway_5R", "numbers/rway_6R",
    "numbers/rway_7R", "numbers/rway_8R", "numbers/rway_9R", "rway_fdmk", "rway_tdz1", "rway_tdz2", "rway_tdz3",
    "rway_turn", "rway_pave", "rway_line",
};

bool runways(const std::string& dir)
{
    for (int s = 0; s < 2; ++s) {
        const std::string surf = dir + "runways/" + (s == 0 ? "asphalt/" : "concrete/");
        if (!dk_make_dir(surf + "numbers")) return false;
        for (int k = 0; k < 30; ++k) {
            pic p(k_rw, k_rh);
            runway_marking(p, k, s == 1);
            if (!save(p, surf + k_rway_files[k], false)) return false;
        }
        pic heli(128, 128);
        pavement(heli, s == 1);
        heli.ring(64, 64, 52, 5, k_white);
        heli.rect(38, 30, 12, 68, k_white);
        heli.rect(78, 30, 12, 68, k_white);
        heli.rect(38, 58, 52, 12, k_white);
        if (!save(heli, surf + "helipad", false)) return false;
    }
    // markings laid on grass, dirt, gravel and the lakebed: keyed
    for (const char* ground : {"grass", "dirt", "grav"}) {
        const std::string g = dir + "runways/" + ground + "/";
        if (!dk_make_dir(g)) return false;
        pic line(k_rw, k_rh);
        line.rect(k_rw / 2.0 - 3, 16, 6, k_rh - 32, k_white);
        if (!save(line, g + "rway_line", true)) return false;
        pic thr(k_rw, k_rh);
        for (int k = 0; k < 4; ++k) thr.rect(3 + 16 * k, 8, 10, k_rh - 16, k_white);
        if (!save(thr, g + "rway_thr1", true)) return false;
        if (std::string(ground) != "grav") {
            pic heli(128, 128);
            heli.ring(64, 64, 52, 6, k_white);
            heli.rect(38, 30, 12, 68, k_white);
            heli.rect(78, 30, 12, 68, k_white);
            heli.rect(38, 58, 52, 12, k_white);
            if (!save(heli, g + "helipad", true)) return false;
        }
    }
    if (!dk_make_dir(dir + "runways/lakebed")) return false;
    pic lake(k_rw, k_rh);
    lake.rect(2, 0, 6, k_rh, {0.15, 0.15, 0.15});
    lake.rect(k_rw - 8, 0, 6, k_rh, {0.15, 0.15, 0.15});
    if (!save(lake, dir + "runways/lakebed/rway_lakebed", true)) return false;

    pic skids(64, 128);  // tyre marks, light on black: the loader takes alpha from brightness
    skids.fill(k_black);
    for (int k = 0; k < 6; ++k) {
        const double x = 8 + 9 * k + 4 * hash01(k, 0, 3);
        skids.line(x, 0, x + 6 * (hash01(k, 1, 3) - 0.5), 128, 3, {0.5, 0.5, 0.5}, 0.4 + 0.4 * hash01(k, 2, 3));
    }
    if (!save(skids, dir + "runways/skids", false)) return false;

    pic taxi(32, 128);
    grain_fill(taxi, {0.22, 0.22, 0.23}, 0.08, 5);
    taxi.rect(13, 0, 6, 128, k_yellow);
    return save(taxi, dir + "runways/taxiline", false);
}

// ---------------------------------------------------------------- world pictures

// Facades in rows: storeys of windows, dark by day or lit at night.
void facades(pic& p, bool lit)
{
    const col walls[4] = {{0.62, 0.58, 0.52}, {0.45, 0.47, 0.50}, {0.70, 0.66, 0.60}, {0.35, 0.33, 0.32}};
    for (int b = 0; b < 4; ++b) {
        const double x0 = 64.0 * b;
        p.rect(x0, 0, 64, 256, lit ? col{0.04, 0.04, 0.05} : walls[b]);
        for (int fy = 0; fy < 16; ++fy)
            for (int fx = 0; fx < 4; ++fx) {
                const bool on = hash01(b * 64 + fx, fy, 17) > 0.55;
                const col glass = lit ? (on ? col{0.95, 0.85, 0.55} : col{0.03, 0.03, 0.04}) : col{0.20, 0.25, 0.30};
                p.rect(x0 + 4 + 15 * fx, 4 + 16 * fy, 10, 9, glass);
            }
    }
}

// The runway signs' quarter of the surfaces picture (texture t runs with the
// drawing's y, upwards as the strokes of `segments`): glyph g in a cell of
// 8 x 16 at s = 0.5 + 0.0625 (g mod 4), t = 0.125 (g div 4): digits 0 to 9,
// L (10) and R (11) white on red, distance digits 1 to 3 (12 to 14) white on
// black, 15 a blank red face; the plain sign face (s 0.75..1, t 0..0.25) and
// the wind sock's orange and white bands (s 0.75..1, t 0.25..0.5).
void runway_signs(pic& p)
{
    const col red = {0.75, 0.08, 0.08}, orange = {0.95, 0.45, 0.1}, face = {0.12, 0.12, 0.12};
    for (int g = 0; g < 16; ++g) {
        const double x = 64 + 8 * (g % 4), y = 16 * (g / 4);
        p.rect(x, y, 8, 16, g >= 12 && g <= 14 ? k_black : red);
        const double gx = x + 1.5, gy = y + 3, gw = 5, gh = 10;
        if (g <= 9) segments(p, gx, gy, gw, gh, k_digit_mask[g], k_white);
        if (g == 10 || g == 11) letter(p, g == 10 ? 'L' : 'R', gx, gy, gw, gh, k_white);
        if (g >= 12 && g <= 14) segments(p, gx, gy, gw, gh, k_digit_mask[g - 11], k_white);
    }
    p.rect(96, 0, 32, 32, face);
    for (int k = 0; k < 5; ++k) p.rect(96 + 6.4 * k, 32, 6.4, 32, k % 2 == 0 ? orange : k_white);
}

bool world(const std::string& dir)
{
    const std::string w = dir + "world/";
    for (const char* sub : {"buildings", "roads", "clouds", "fire", "overlays", "moon", "trees"})
        if (!dk_make_dir(w + sub)) return false;

    {
        pic p(256, 256);
        facades(p, false);
        if (!save(p, w + "buildings/buildings", false)) return false;
    }
    {
        pic p(256, 256);
        facades(p, true);
        if (!save(p, w + "buildings/buildings_LIT", false)) return false;
    }
    {
        pic p(128, 128);  // deck: steel plates with a painted line
        grain_fill(p, {0.30, 0.31, 0.32}, 0.06, 23);
        for (int k = 0; k < 128; k += 32) p.rect(0, k, 128, 1, {0.2, 0.2, 0.2});
        p.rect(60, 0, 8, 128, k_yellow);
        // the angled landing deck: its two white edges and dashed centre line,
        // placed as the carrier maps the picture (s from x -35 over 71 m, t
        // from z 160 over -314 m)
        auto px = [](double x) { return (x + 35.0) / 71.0 * 128.0; };
        auto pz = [](double z) { return (160.0 - z) / 314.0 * 128.0; };
        p.line(px(-10.5), pz(158.73), px(-35.0), pz(-46.0), 1.5, k_white);
        p.line(px(13.0), pz(154.94), px(-18.39), pz(-71.0), 1.5, k_white);
        const double cx0 = (-10.5 + 13.0) / 2, cz0 = (158.73 + 154.94) / 2;
        const double cx1 = (-35.0 - 18.39) / 2, cz1 = (-46.0 - 71.0) / 2;
        for (int k = 0; k < 12; k += 2) {
            const double a = k / 12.0, b = (k + 1) / 12.0;
            p.line(px(cx0 + (cx1 - cx0) * a), pz(cz0 + (cz1 - cz0) * a), px(cx0 + (cx1 - cx0) * b),
                   pz(cz0 + (cz1 - cz0) * b), 1.0, k_white);
        }
        if (!save(p, w + "buildings/deck", false)) return false;
    }
    {
        pic p(128, 128);  // surfaces: three quarters of paints, the runway signs
        p.rect(0, 0, 64, 64, {0.40, 0.40, 0.42});
        p.rect(0, 64, 64, 64, {0.55, 0.30, 0.24});
        p.rect(64, 64, 64, 64, {0.30, 0.45, 0.22});
        runway_signs(p);
        if (!save(p, w + "buildings/surfaces", false)) return false;
    }
    for (int k = 1; k <= 2; ++k) {
        pic p(128, 128);  // HITS boxes: a green frame, thin or thick
        p.fill(k_black);
        cairo_rectangle(p.cr, 8, 8, 112, 112);
        p.src({0.2, 1.0, 0.3});
        cairo_set_line_width(p.cr, 2.0 * k);
        cairo_stroke(p.cr);
        if (!save(p, w + "HITS" + std::to_string(k), false)) return false;
    }
    {
        pic p(8, 8);
        p.fill(k_black);
        if (!save(p, w + "no_litemap", false)) return false;
    }

    // clouds, light on black: the thin sheets repeat once per grid cell, so
    // they tile both ways
    for (int c = 1; c <= 4; ++c) {
        pic p(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const double n = tile_fbm(x / 64.0, y / 16.0, 100 + 7 * c, 4, 16, 4);
                const double v = std::fmax(0.0, n - 0.42) * 2.4;
                p.set(x, y, v, v, v);
            }
        p.mark_dirty();
        if (!save(p, w + "clouds/cld_cirrus" + std::to_string(c), false)) return false;
    }
    {
        // six puffs in two columns (s 0..0.5, 0.5..1) and three rows split at
        // t 0.3262 and 0.6875, each a cluster of soft lobes
        pic p(256, 256);
        const double row_y[4] = {0.0, 0.3262 * 256, 0.6875 * 256, 256.0};
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const int col_k = x < 128 ? 0 : 1;
                const int row_k = y < row_y[1] ? 0 : (y < row_y[2] ? 1 : 2);
                const int k = 3 * col_k + row_k;
                const double cx = 128.0 * col_k + 64.0, cy = 0.5 * (row_y[row_k] + row_y[row_k + 1]);
                const double hw = 60.0, hh = 0.5 * (row_y[row_k + 1] - row_y[row_k]) - 3.0;
                double v = 0.0;
                for (int l = 0; l < 5; ++l) {
                    const double lx = cx + hw * (0.55 * (hash01(k, l, 211) - 0.5) * 2.0) * 0.6;
                    const double ly = cy + hh * (hash01(k, l, 223) - 0.6) * 0.6;
                    const double rx = hw * (0.35 + 0.2 * hash01(k, l, 227)), ry = hh * (0.45 + 0.25 * hash01(k, l, 229));
                    const double dx = (x - lx) / rx, dy = (y - ly) / ry;
                    v = std::fmax(v, 1.0 - (dx * dx + dy * dy));
                }
                // nothing on the cell borders: the sixths never bleed
                const double ex = std::fmin(1.0, (hw - std::fabs(x - cx)) / 6.0);
                const double ey = std::fmin(1.0, (hh - std::fabs(y - cy)) / 4.0);
                v = std::fmax(0.0, v) * (0.65 + 0.5 * fbm(x / 16.0, y / 16.0, 200 + k, 16, 3)) * std::fmax(0.0, ex) *
                    std::fmax(0.0, ey);
                v = std::fmin(1.0, 1.6 * v);
                p.set(x, y, v, v, v);
            }
        p.mark_dirty();
        if (!save(p, w + "clouds/cld_cumulus", false)) return false;
    }

    // fire: 12 frames of a flickering flame stacked along t (frame f from
    // t = f / 12), light on black
    {
        pic p(64, 256);
        const double fh = 256.0 / 12.0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 64; ++x) {
                const int f = intmin(int(y / fh), 11);
                const double ty = (y - f * fh) / fh;  // 0 at the flame's foot
                const double sway = 6.0 * std::sin(2.0 * M_PI * (f / 12.0 + 1.5 * ty));
                const double half = 26.0 * (1.0 - 0.9 * ty) * (0.8 + 0.2 * std::sin(2.0 * M_PI * f / 12.0 * 3.0));
                const double dx = std::fabs(x - 31.5 - sway * ty);
                const double body = half > 0.0 ? std::fmax(0.0, 1.0 - dx / half) : 0.0;
                const double n = fbm(x / 8.0, (y / fh) * 2.0 - f * 0.7, 500, 8, 3);
                // the tip ends well below the next frame's foot: no bleeding between frames
                const double tip = ty < 0.8 ? 1.0 : std::fmax(0.0, (0.88 - ty) / 0.08);
                const double v = std::fmin(1.0, body * (0.6 + 0.8 * n) * tip);
                p.set(x, y, v, v * (0.35 + 0.6 * v), v * v * 0.25);
            }
        p.mark_dirty();
        if (!save(p, w + "fire/fire", false)) return false;
    }
    const char* flames[4] = {"flame_burner_fast", "flame_burner_slow", "flame_rocket_liq", "flame_rocket_sol"};
    for (int k = 0; k < 4; ++k) {
        pic p(32, 128);
        p.fill(k_black);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 128);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 0.3 + 0.15 * k, 0.6, 0.6, 0.6);
        cairo_pattern_add_color_stop_rgb(g, 1, 0, 0, 0);
        cairo_set_source(p.cr, g);
        cairo_pattern_destroy(g);
        cairo_move_to(p.cr, 4, 0);
        cairo_line_to(p.cr, 28, 0);
        cairo_line_to(p.cr, 16, 128);
        cairo_close_path(p.cr);
        cairo_fill(p.cr);
        // shock diamonds in the fast burner and the liquid rocket
        if (k == 0 || k == 2)
            for (int d = 0; d < 4; ++d) p.glow(16, 16 + 24 * d, 6, 0.9);
        if (!save(p, w + "fire/" + flames[k], false)) return false;
    }

    // overlays (the lights texture is the bitmaps writer's)
    {
        pic p(64, 64);
        p.fill(k_black);
        for (int k = 0; k < 90; ++k) p.disc(64 * hash01(k, 0, 31), 64 * hash01(k, 1, 31), 1.2, {1, 1, 1});
        if (!save(p, w + "overlays/bsnow", false)) return false;
    }
    {
        pic p(64, 64);  // chain-link: diagonal wires over black
        p.fill(k_black);
        for (int k = -64; k < 128; k += 8) {
            p.line(k, 0, k + 64, 64, 1.2, {0.8, 0.8, 0.8});
            p.line(k + 64, 0, k, 64, 1.2, {0.8, 0.8, 0.8});
        }
        if (!save(p, w + "overlays/fence", false)) return false;
    }
    {
        pic p(128, 128);  // propeller disc: faint, darker toward the hub
        p.fill(k_black);
        cairo_pattern_t* g = cairo_pattern_create_radial(64, 64, 8, 64, 64, 63);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.1, 0.1);
        cairo_pattern_add_color_stop_rgb(g, 0.85, 0.35, 0.35, 0.35);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.05, 0.05);
        cairo_set_source(p.cr, g);
        cairo_pattern_destroy(g);
        cairo_arc(p.cr, 64, 64, 63, 0, 2 * M_PI);
        cairo_fill(p.cr);
        if (!save(p, w + "overlays/prop_disc", false)) return false;
    }
    {
        pic p(64, 64);
        p.fill(k_black);
        p.glow(32, 32, 31, 0.9);
        p.glow(24, 38, 16, 0.4);
        p.glow(40, 28, 14, 0.4);
        if (!save(p, w + "overlays/smoke", false)) return false;
    }
    {
        // the wake's lanes across s: the centre lane's foam (s 0..0.5, densest
        // at 0.25) and the edge lane's (s 0.5..1: the breaking outer edge at
        // 0.5, fading toward the centre at 1); streaks repeat along t
        pic p(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const double streak = tile_fbm(y / 16.0, x / 4.0, 300, 4, 16, 3);
                double shape;
                if (x < 32) shape = std::sin(M_PI * (x + 0.5) / 32.0);
                else shape = std::fmin(1.0, (x - 31.5) / 4.0) * std::fmax(0.0, 1.0 - (x - 35.5) / 28.5);
                const double v = std::fmin(1.0, shape * (0.45 + 0.8 * streak));
                p.set(x, y, v, v, v);
            }
        p.mark_dirty();
        if (!save(p, w + "overlays/wake", false)) return false;
    }

    // the moon's 23 phases: new moon at 1, full near 12
    for (int n = 1; n <= 23; ++n) {
        pic p(128, 128);
        const double phase = 2.0 * M_PI * double(n - 1) / 22.0;
        const double term = std::cos(phase);  // terminator's x on the equator, as a fraction of the radius
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const double dx = (x - 63.5) / 60.0, dy = (y - 63.5) / 60.0;
                const double rr = dx * dx + dy * dy;
                double v = 0.0;
                if (rr <= 1.0) {
                    const double half = std::sqrt(1.0 - dy * dy);
                    const double xt = term * half;  // waxing: lit from the right
                    const bool lit = phase <= M_PI ? dx >= xt : dx <= -xt;
                    const double mare = 0.75 + 0.25 * fbm(x / 16.0, y / 16.0, 400, 8, 3);
                    v = lit ? mare : 0.04;
                }
                p.set(x, y, v, v, v);
            }
        p.mark_dirty();
        char name[16];
        std::snprintf(name, sizeof name, "moon%02d", n);
        if (!save(p, w + "moon/" + name, false)) return false;
    }

    return true;
}

// Roads 64 wide, 256 along; the shoulders keyed transparent.
bool roads(const std::string& dir)
{
    const std::string r = dir + "world/roads/";
    for (int bridge = 0; bridge < 2; ++bridge) {
        const std::string suffix = bridge ? "_bridge" : "";
        {
            pic p(64, 256);
            p.rect(8, 0, 48, 256, {0.25, 0.25, 0.26});
            p.rect(10, 0, 2, 256, k_white);
            p.rect(52, 0, 2, 256, k_white);
            for (int y = 0; y < 256; y += 64) p.rect(31, y, 2, 32, k_yellow);
            if (bridge) {
                p.rect(4, 0, 4, 256, {0.6, 0.6, 0.6});
                p.rect(56, 0, 4, 256, {0.6, 0.6, 0.6});
            }
            if (!save(p, r + "highway" + suffix, true)) return false;
        }
        {
            pic p(64, 256);
            p.rect(20, 0, 24, 256, {0.50, 0.42, 0.30});
            if (bridge) {
                p.rect(16, 0, 4, 256, {0.45, 0.35, 0.25});
                p.rect(44, 0, 4, 256, {0.45, 0.35, 0.25});
            }
            if (!save(p, r + "trail" + suffix, true)) return false;
        }
        {
            pic p(64, 256);
            p.rect(16, 0, 32, 256, {0.40, 0.38, 0.35});
            for (int y = 2; y < 256; y += 8) p.rect(14, y, 36, 4, {0.35, 0.25, 0.18});
            p.rect(23, 0, 3, 256, {0.7, 0.7, 0.72});
            p.rect(38, 0, 3, 256, {0.7, 0.7, 0.72});
            if (bridge) {
                p.rect(10, 0, 4, 256, {0.5, 0.5, 0.5});
                p.rect(50, 0, 4, 256, {0.5, 0.5, 0.5});
            }
            if (!save(p, r + "railroad" + suffix, true)) return false;
        }
    }
    // the riverbank: its brightness becomes the border mask, bright at the
    // land-use edge and fading away from it
    pic bank(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const double v = std::fmax(0.0, 1.0 - x / 96.0) * (0.8 + 0.2 * hash01(x / 4, y / 4, 500));
            bank.set(x, y, v, v, v);
        }
    bank.mark_dirty();
    return save(bank, r + "riverbank", false);
}

// ---------------------------------------------------------------- planets
// Each planet is two halves, longitude 0 to 180 and 180 to 360, latitude
// -90 at the bottom to +90 at the top, from one noise field that wraps
// round the globe.
bool planet(const std::string& dir, bool mars)
{
    const int w = 256, h = 256;
    for (int half = 0; half < 2; ++half) {
        pic p(w, h);
        for (int y = 0; y < h; ++y) {
            const double lat = -90.0 + 180.0 * (y + 0.5) / h;
            for (int x = 0; x < w; ++x) {
                const double lon = 180.0 * half + 180.0 * (x + 0.5) / w;
                const double n = fbm(lon / 22.5, (lat + 90.0) / 22.5, mars ? 900 : 800, 16, 5);
                double r, g, b;
                if (mars) {
                    const double v = 0.55 + 0.7 * (n - 0.5);
                    r = 0.72 * v + 0.1;
                    g = 0.38 * v + 0.05;
                    b = 0.22 * v + 0.03;
                    if (std::fabs(lat) > 80.0) r = g = b = 0.9;  // polar caps
                } else if (n < 0.5) {  // sea
                    const double d = 0.5 - n;
                    r = 0.05;
                    g = 0.18 - 0.1 * d;
                    b = 0.42 - 0.2 * d;
                } else {
                    const double dry = std::exp(-std::pow((std::fabs(lat) - 25.0) / 12.0, 2));
                    r = 0.22 + 0.45 * dry + 0.2 * (n - 0.5);
                    g = 0.38 + 0.15 * dry;
                    b = 0.16 + 0.1 * dry;
                }
                if (!mars && std::fabs(lat) > 70.0 + 8.0 * n) r = g = b = 0.92;  // ice
                p.set(x, y, r, g, b);
            }
        }
        p.mark_dirty();
        const std::string name = std::string(mars ? "mars" : "earth") + std::to_string(half + 1);
        if (!save(p, dir + name, false)) return false;
    }
    return true;
}

}  // namespace

bool dk_scene_bitmaps(const std::string& root)
{
    const std::string dir = root + "Resources/bitmaps/";
    return runways(dir) && world(dir) && roads(dir) && planet(dir, false) && planet(dir, true);
}
