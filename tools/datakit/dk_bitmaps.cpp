// The default bitmaps: the interface atlas (glyph cells of the interface
// fonts and the widget pieces), the panel atlases with the instrument
// fonts, the lights texture and the sky colour swatches. Drawn with Cairo,
// glyphs from the DejaVu fonts, and written with the program's own BMP
// writer. Everything here is fixed: the font files are found through a
// font configuration that names the DejaVu folder alone, and the
// antialiasing and hinting options are set explicitly.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "KQ_BITMAP.h"
#include "KQ_STR_FUN.h"
#include "datakit.h"
#include "dk_canvas.h"
#include "dk_lang.h"

namespace {

const char* const k_font_dir = "/usr/share/fonts/truetype/dejavu";
const char* const k_font_files[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf",
                                    "DejaVuSansMono-Bold.ttf"};
// the Korean face of the Korean glyph atlas and intro picture
const char* const k_korean_font = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

}  // namespace

// The picture as a 24-bit BMP: transparent pixels (alpha below min_alpha)
// become pure magenta, the colour key of the loader; the others keep their
// colour over black, so that antialiased edges darken rather than tint.
bool write_bmp(canvas& cv, const std::string& path, int min_alpha)
{
    cairo_surface_flush(cv.surf);
    const unsigned char* data = cairo_image_surface_get_data(cv.surf);
    const int stride = cairo_image_surface_get_stride(cv.surf);
    for (int j = 0; j < cv.h; ++j) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(cv.h - 1 - j) * size_t(stride));
        for (int i = 0; i < cv.w; ++i) {
            const uint32_t p = row[i];
            unsigned char* d = scratch_array + (size_t(j) * size_t(cv.w) + size_t(i)) * 3;
            const int a = int(p >> 24);
            if (a < min_alpha) {
                d[0] = 255;
                d[1] = 0;
                d[2] = 255;
            } else {
                d[0] = (unsigned char)((p >> 16) & 255);
                d[1] = (unsigned char)((p >> 8) & 255);
                d[2] = (unsigned char)(p & 255);
                // an opaque pixel never matches the key by accident
                if (d[0] == 255 && d[1] == 0 && d[2] == 255) d[2] = 254;
            }
        }
    }
    char name[str_dim];
    if (!dk_c_path(path, name, 4)) return false;  // OGL_make_bmp appends ".BMP"
    if (!OGL_make_bmp(name, cv.w, cv.h)) {
        std::fprintf(stderr, "datakit: cannot write %s\n", name);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- fonts

// A font configuration that knows the four DejaVu faces and nothing else,
// so that every machine with the DejaVu package draws the same glyphs.
// Fontconfig reads it from FONTCONFIG_FILE when Cairo first asks for a font.
static std::filesystem::path g_fc_dir;

bool fonts_ready()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* f : k_font_files) {
        const fs::path p = fs::path(k_font_dir) / f;
        if (!fs::exists(p, ec)) {
            std::fprintf(stderr, "datakit: the font %s is missing (Debian package fonts-dejavu-core)\n", p.c_str());
            return false;
        }
    }
    if (!fs::exists(k_korean_font, ec)) {
        std::fprintf(stderr, "datakit: the font %s is missing (Debian package fonts-nanum)\n", k_korean_font);
        return false;
    }
    // a fresh folder of its own, for the configuration and fontconfig's cache
    std::random_device rd;
    const fs::path tmp = fs::temp_directory_path(ec);
    for (int tries = 0; tries < 100 && g_fc_dir.empty(); ++tries) {
        const fs::path d = tmp / ("quenmark-datakit-" + std::to_string(rd()));
        if (fs::create_directory(d, ec)) g_fc_dir = d;
    }
    if (g_fc_dir.empty()) {
        std::fprintf(stderr, "datakit: cannot make a temporary folder for the font configuration\n");
        return false;
    }
    // only the four faces drawn here, whatever else the font folder holds
    const fs::path faces = g_fc_dir / "fonts";
    fs::create_directory(faces, ec);
    for (const char* f : k_font_files) fs::create_symlink(fs::path(k_font_dir) / f, faces / f, ec);
    fs::create_symlink(k_korean_font, faces / fs::path(k_korean_font).filename(), ec);
    const fs::path conf = g_fc_dir / "fonts.conf";
    FILE* f = std::fopen(conf.c_str(), "w");
    if (!f) return false;
    std::fprintf(f,
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                 "  <dir>%s</dir>\n  <cachedir>%s</cachedir>\n</fontconfig>\n",
                 faces.c_str(), (g_fc_dir / "cache").c_str());
    std::fclose(f);
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    return true;
}

void fonts_done()
{
    if (g_fc_dir.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(g_fc_dir, ec);
    g_fc_dir.clear();
}

namespace {

struct face {
    const char* family;
    bool bold;
    double size;      // pixels per em
    double baseline;  // above the cell bottom, pixels
    double xscale;    // horizontal squeeze
    bool smooth;      // antialiased, for linear filtering; else sharp pixels
};

const face k_mono = {"DejaVu Sans Mono", false, 10, 2, 1, false};
const face k_mono_bold = {"DejaVu Sans Mono", true, 10, 2, 1, false};
const face k_sans_narrow = {"DejaVu Sans", false, 10, 2, 0.72, false};
const face k_sans_bold_narrow = {"DejaVu Sans", true, 10, 2, 0.68, false};
const face k_mono_big = {"DejaVu Sans Mono", true, 20, 4, 1, false};
const face k_mono_smooth = {"DejaVu Sans Mono", true, 10, 2, 1, true};

// One character drawn in its cell, centred across it and clipped to it.
// A smooth face is sampled between texels, so its glyph keeps to the whole
// texels of its cell: a cell that starts half a texel in (the soft digits)
// shares its edge texels with its neighbours, and a stroke there would show
// in the next digit.
void glyph(canvas& cv, const face& f, double cs, double ct, double cw, double ch, char c, rgb ink = {1, 1, 1})
{
    if (c == ' ' || c == 0) return;
    char text[2] = {c, 0};
    if (f.smooth)
        cv.clip_rect(std::ceil(cs), ct, std::floor(cs + cw) - std::ceil(cs), ch);
    else
        cv.clip_rect(cs, ct, cw, ch);
    cairo_select_font_face(cv.cr, f.family, CAIRO_FONT_SLANT_NORMAL,
                           f.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, f.size * f.xscale, f.size);
    cairo_set_font_matrix(cv.cr, &m);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_get_font_options(cv.cr, fo);
    cairo_font_options_set_antialias(fo, f.smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cv.cr, fo);
    cairo_font_options_destroy(fo);
    cairo_text_extents_t e;
    cairo_text_extents(cv.cr, text, &e);
    // the advance centred in the cell; a smooth glyph's ink centred itself
    double x = cs + (cw - e.x_advance) / 2.0;
    if (f.smooth) x = cs + cw / 2.0 - e.x_bearing - e.width / 2.0;
    x = std::floor(x + 0.5);
    cv.colour(ink);
    cairo_move_to(cv.cr, x, cv.y(ct + f.baseline));
    cairo_show_text(cv.cr, text);
    cv.unclip();
}

// The glyph list of a mapping: glyph n draws chars[n].
std::string general_glyphs()
{
    std::string g = " 0123456789";
    for (int k = 0; k < 26; ++k) {
        g += char('A' + k);
        g += char('a' + k);
    }
    g += "!@#$%^&*()-_+=[]|\\':;<.>,?/`";
    return g;
}
const char* const k_readout_glyphs = "0123456789._- :";
const char* const k_thermo_glyphs = "0123456789:CF-";
const char* const k_digit_glyphs = "0123456789.";

void font_cells(canvas& cv, const face& f, const std::string& glyphs, double s0, double t0, double cw, double ch,
                int per_row)
{
    for (size_t n = 0; n < glyphs.size(); ++n)
        glyph(cv, f, s0 + double(int(n) % per_row) * cw, t0 + double(int(n) / per_row) * ch, cw, ch, glyphs[n]);
}

// Seven-segment read-out digits, pixel-exact in 6 x 11 cells.
void segment_cells(canvas& cv, double s0, double t0)
{
    const rgb ink = {1, 1, 1};
    // segments a b c d e f g as bits 0..6
    const int digit_segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    auto seg = [&](double cs, int which) {
        const double b = 2, m = 6, top = 10;  // bottom, middle and top rows above the cell bottom
        switch (which) {
        case 0: cv.fill_rect(cs + 1, t0 + top, 3, 1, ink); break;
        case 1: cv.fill_rect(cs + 4, t0 + m + 1, 1, 3, ink); break;
        case 2: cv.fill_rect(cs + 4, t0 + b + 1, 1, 3, ink); break;
        case 3: cv.fill_rect(cs + 1, t0 + b, 3, 1, ink); break;
        case 4: cv.fill_rect(cs, t0 + b + 1, 1, 3, ink); break;
        case 5: cv.fill_rect(cs, t0 + m + 1, 1, 3, ink); break;
        case 6: cv.fill_rect(cs + 1, t0 + m, 3, 1, ink); break;
        default: break;
        }
    };
    for (int n = 0; n < 15; ++n) {
        const double cs = s0 + 6.0 * n;
        if (n < 10) {
            for (int k = 0; k < 7; ++k)
                if (digit_segments[n] & (1 << k)) seg(cs, k);
        } else if (n == 10) {
            cv.fill_rect(cs + 2, t0 + 2, 1, 1, ink);  // full stop
        } else if (n == 11) {
            cv.fill_rect(cs, t0 + 1, 5, 1, ink);  // underscore
        } else if (n == 12) {
            seg(cs, 6);  // hyphen
        } else if (n == 14) {
            cv.fill_rect(cs + 2, t0 + 4, 1, 1, ink);  // colon
            cv.fill_rect(cs + 2, t0 + 8, 1, 1, ink);
        }
    }
}

// ---------------------------------------------------------------- interface atlas

const rgb k_back = {0.16, 0.20, 0.24};      // the screen background (its swatch is sampled)
const rgb k_panel = {0.24, 0.29, 0.34};
const rgb k_panel_hi = {0.42, 0.49, 0.55};
const rgb k_panel_lo = {0.08, 0.10, 0.12};
const rgb k_title_hi = {0.33, 0.45, 0.58};
const rgb k_title_lo = {0.20, 0.28, 0.37};
const rgb k_field = {0.05, 0.07, 0.09};
const rgb k_shadow = {0.04, 0.05, 0.06};
const rgb k_ink = {0.85, 0.89, 0.92};
const rgb k_button_hi = {0.55, 0.61, 0.67};
const rgb k_button_lo = {0.32, 0.37, 0.42};
const rgb k_press_hi = {1.00, 0.74, 0.34};
const rgb k_press_lo = {0.78, 0.46, 0.14};

// A bevelled body: light edge at the top and left, dark at the bottom and right.
void bevel(canvas& cv, double s, double t, double w, double h, bool sunken)
{
    const rgb a = sunken ? k_panel_lo : k_panel_hi, b = sunken ? k_panel_hi : k_panel_lo;
    cv.line(s + 0.5, t + 0.5, s + 0.5, t + h - 0.5, a);
    cv.line(s + 0.5, t + h - 0.5, s + w - 0.5, t + h - 0.5, a);
    cv.line(s + w - 0.5, t + h - 0.5, s + w - 0.5, t + 0.5, b);
    cv.line(s + w - 0.5, t + 0.5, s + 0.5, t + 0.5, b);
}

// A panel tile of 128 units: borders of 30 at the sides and the bottom and
// `top` at the top; the middle repeats, so it is plain. The title band over
// the top border fades into the body with no line under it: the first lines
// of a window's text may stand in the border's lower part.
enum tile_kind { TILE_WINDOW, TILE_SUNKEN, TILE_DISPLAY, TILE_TRANSLUCENT };
void panel_tile(canvas& cv, double s0, double t0, double th, double top, tile_kind kind, bool shadow)
{
    const double w = shadow ? 120 : 128, b0 = shadow ? t0 + 8 : t0, h = th - (shadow ? 8 : 0);
    if (shadow) {
        cv.fill_rect(s0 + 120, t0, 8, th - 8, k_shadow);
        cv.fill_rect(s0 + 8, t0, 120, 8, k_shadow);
    }
    rgb body = k_panel, head_hi = k_title_hi, head_lo = k_title_lo;
    if (kind == TILE_SUNKEN) {
        body = {0.19, 0.23, 0.27};
        head_hi = head_lo = {0.15, 0.19, 0.22};
    } else if (kind == TILE_DISPLAY) {
        body = {0.04, 0.09, 0.07};
        head_hi = {0.10, 0.20, 0.15};
        head_lo = {0.06, 0.13, 0.10};
    } else if (kind == TILE_TRANSLUCENT) {
        body = {0.07, 0.09, 0.11};
        head_hi = head_lo = body;
    }
    cv.fill_rect(s0, b0, w, h, body);
    // the title band fills the top border, darkest at the top
    cv.rect(s0, b0 + h - top, w, top);
    cv.vgradient(b0 + h - top, b0 + h - top / 2, body, head_lo);
    cairo_fill(cv.cr);
    cv.rect(s0, b0 + h - top / 2, w, top / 2);
    cv.vgradient(b0 + h - top / 2, b0 + h, head_lo, head_hi);
    cairo_fill(cv.cr);
    if (kind == TILE_DISPLAY) {
        const rgb edge = {0.30, 0.55, 0.38};
        cairo_rectangle(cv.cr, s0 + 0.5, cv.y(b0 + h) + 0.5, w - 1, h - 1);
        cv.colour(edge);
        cairo_set_line_width(cv.cr, 1);
        cairo_stroke(cv.cr);
    } else if (kind == TILE_TRANSLUCENT) {
        cairo_rectangle(cv.cr, s0 + 0.5, cv.y(b0 + h) + 0.5, w - 1, h - 1);
        cv.colour(k_panel_hi);
        cairo_set_line_width(cv.cr, 1);
        cairo_stroke(cv.cr);
    } else {
        bevel(cv, s0, b0, w, h, kind == TILE_SUNKEN);
        bevel(cv, s0 + 1, b0 + 1, w - 2, h - 2, kind == TILE_SUNKEN);
    }
}

// A horizontal strip of caps and a plain middle, for the strip frames.
void button_piece(canvas& cv, double s, double t, bool pressed)
{
    cv.round_rect(s + 1, t + 2, 43, 18, 6);
    cv.vgradient(t + 2, t + 20, pressed ? k_press_lo : k_button_lo, pressed ? k_press_hi : k_button_hi);
    cairo_fill_preserve(cv.cr);
    cv.colour(k_panel_lo);
    cairo_set_line_width(cv.cr, 1);
    cairo_stroke(cv.cr);
}

void triangle(canvas& cv, double s1, double t1, double s2, double t2, double s3, double t3, rgb c)
{
    cairo_move_to(cv.cr, s1, cv.y(t1));
    cairo_line_to(cv.cr, s2, cv.y(t2));
    cairo_line_to(cv.cr, s3, cv.y(t3));
    cairo_close_path(cv.cr);
    cv.colour(c);
    cairo_fill(cv.cr);
}

void disc(canvas& cv, double s, double t, double r, rgb c, double a = 1.0)
{
    cairo_arc(cv.cr, s, cv.y(t), r, 0, 2 * M_PI);
    cv.colour(c, a);
    cairo_fill(cv.cr);
}

// The widget pieces, each at its place in the atlas.
void widget_pieces(canvas& cv)
{
    // panels: windows, shadowed sub-panels, sunken, display and translucent
    panel_tile(cv, 0, 366, 146, 48, TILE_WINDOW, false);
    panel_tile(cv, 128, 366, 146, 48, TILE_WINDOW, true);
    panel_tile(cv, 256, 384, 128, 30, TILE_SUNKEN, false);
    panel_tile(cv, 384, 384, 128, 30, TILE_DISPLAY, true);
    panel_tile(cv, 0, 238, 128, 30, TILE_TRANSLUCENT, false);

    // push buttons, plain and pressed
    button_piece(cv, 420, 291, false);
    button_piece(cv, 420, 314, true);

    // slider track: a groove along the middle
    cv.round_rect(328, 360 + 8, 43, 6, 3);
    cv.colour(k_field);
    cairo_fill_preserve(cv.cr);
    cv.colour(k_panel_hi);
    cairo_set_line_width(cv.cr, 1);
    cairo_stroke(cv.cr);

    // field: a sunken text band in the middle of 46 rows
    cv.fill_rect(443, 336 + 16, 22, 16, k_field);
    cv.line(443, 336 + 31.5, 465, 336 + 31.5, k_panel_lo);
    cv.line(443, 336 + 16.5, 465, 336 + 16.5, k_panel_hi);
    cv.line(443.5, 336 + 16, 443.5, 336 + 32, k_panel_lo);
    cv.line(464.5, 336 + 16, 464.5, 336 + 32, k_panel_hi);

    // divider cell: up and down arrows over and under a digit, and the
    // separators beside it, as notches at the text band's edges only: a
    // pick list puts one cell at the middle of its item's text, whose
    // letters a full-height separator would cut
    triangle(cv, 419 + 7, 336 + 35, 419 + 15, 336 + 35, 419 + 11, 336 + 41, k_ink);
    triangle(cv, 419 + 7, 336 + 11, 419 + 15, 336 + 11, 419 + 11, 336 + 5, k_ink);
    for (double s : {419 + 5.5, 419 + 16.5}) {
        cv.line(s, 336 + 16, s, 336 + 18, {0.25, 0.30, 0.35});
        cv.line(s, 336 + 30, s, 336 + 32, {0.25, 0.30, 0.35});
    }

    // close boxes, plain and lit
    for (int lit = 0; lit < 2; ++lit) {
        const double cs = 407, ct = 291 + 23 * lit + 11;
        disc(cv, cs, ct, 8, lit ? rgb{0.95, 0.35, 0.25} : rgb{0.62, 0.22, 0.18});
        cairo_set_line_width(cv.cr, 2);
        cv.colour(k_ink);
        cairo_move_to(cv.cr, cs - 3.5, cv.y(ct - 3.5));
        cairo_line_to(cv.cr, cs + 3.5, cv.y(ct + 3.5));
        cairo_move_to(cv.cr, cs - 3.5, cv.y(ct + 3.5));
        cairo_line_to(cv.cr, cs + 3.5, cv.y(ct - 3.5));
        cairo_stroke(cv.cr);
    }

    // check boxes of the widgets: empty, and set
    for (int lit = 0; lit < 2; ++lit) {
        const double cs = 499, ct = 348 + 23 * lit;
        cv.fill_rect(cs - 6, ct - 6, 12, 12, k_field);
        cairo_rectangle(cv.cr, cs - 5.5, cv.y(ct + 6) + 0.5, 11, 11);
        cv.colour(k_panel_hi);
        cairo_set_line_width(cv.cr, 1);
        cairo_stroke(cv.cr);
        if (lit) {
            cairo_set_line_width(cv.cr, 2);
            cv.colour({0.45, 1.0, 0.45});
            cairo_move_to(cv.cr, cs - 3.5, cv.y(ct));
            cairo_line_to(cv.cr, cs - 1, cv.y(ct - 3));
            cairo_line_to(cv.cr, cs + 4, cv.y(ct + 4));
            cairo_stroke(cv.cr);
        }
    }

    // menu check box and the check mark drawn over it
    cv.fill_rect(407 - 5, 348 - 5, 10, 10, k_field);
    cairo_rectangle(cv.cr, 407 - 4.5, cv.y(348 + 5) + 0.5, 9, 9);
    cv.colour(k_panel_hi);
    cairo_set_line_width(cv.cr, 1);
    cairo_stroke(cv.cr);
    cairo_set_line_width(cv.cr, 2);
    cv.colour({1, 1, 1});
    cairo_move_to(cv.cr, 407 - 3, cv.y(371));
    cairo_line_to(cv.cr, 407 - 1, cv.y(371 - 3));
    cairo_line_to(cv.cr, 407 + 4, cv.y(371 + 4));
    cairo_stroke(cv.cr);

    // slider knobs: horizontal (upright) and vertical (flat), plain and lit
    for (int lit = 0; lit < 2; ++lit) {
        const rgb hi = lit ? k_press_hi : k_button_hi, lo = lit ? k_press_lo : k_button_lo;
        const double ht = 348 + 23 * lit;
        cv.round_rect(476 - 5, ht - 9, 10, 18, 3);
        cv.vgradient(ht - 9, ht + 9, lo, hi);
        cairo_fill_preserve(cv.cr);
        cv.colour(k_panel_lo);
        cairo_set_line_width(cv.cr, 1);
        cairo_stroke(cv.cr);
        const double vt = 302 + 23 * lit;
        cv.round_rect(476 - 10, vt - 6, 20, 12, 3);
        cv.vgradient(vt - 6, vt + 6, lo, hi);
        cairo_fill_preserve(cv.cr);
        cv.colour(k_panel_lo);
        cairo_stroke(cv.cr);
    }

    // submenu arrow
    triangle(cv, 361 - 2, 348 - 4, 361 - 2, 348 + 4, 361 + 3, 348, k_ink);

    // the mouse pointer, its tip on the pointed-at pixel
    {
        const double s = 327 + 7, t = 337 + 18;
        cairo_move_to(cv.cr, s, cv.y(t));
        cairo_line_to(cv.cr, s, cv.y(t - 14));
        cairo_line_to(cv.cr, s + 3.5, cv.y(t - 10.5));
        cairo_line_to(cv.cr, s + 6, cv.y(t - 16));
        cairo_line_to(cv.cr, s + 8, cv.y(t - 15));
        cairo_line_to(cv.cr, s + 5.5, cv.y(t - 9.5));
        cairo_line_to(cv.cr, s + 10, cv.y(t - 9.5));
        cairo_close_path(cv.cr);
        cv.colour({1, 1, 1});
        cairo_fill_preserve(cv.cr);
        cv.colour({0, 0, 0});
        cairo_set_line_width(cv.cr, 1);
        cairo_stroke(cv.cr);
    }

    // progress lamp, dark; the lit lamp in three colours side by side, so
    // that a fade between the slices changes its colour along the row
    disc(cv, 499, 302, 3.5, {0.05, 0.08, 0.10});
    disc(cv, 499, 302, 2.5, {0.16, 0.22, 0.28});
    const rgb lamp[3] = {{0.35, 0.55, 1.0}, {0.35, 0.95, 1.0}, {0.45, 1.0, 0.50}};
    for (int k = 0; k < 3; ++k) {
        const double cs = 491 + 8 * k;
        cv.clip_rect(cs - 4, 314, 8, 22);
        disc(cv, cs, 325, 3.5, lamp[k], 0.6);
        disc(cv, cs, 325, 2.5, lamp[k]);
        disc(cv, cs, 325, 1.0, {1, 1, 1});
        cv.unclip();
    }

    // vertical scroll bar: arrow caps at both ends, a groove between
    cv.fill_rect(484, 27, 28, 261, k_panel);
    cv.round_rect(484 + 11, 27 + 30, 6, 201, 3);
    cv.colour(k_field);
    cairo_fill(cv.cr);
    for (int end = 0; end < 2; ++end) {
        const double t = end ? 27 + 231 : 27;
        cv.round_rect(484 + 3, t + 3, 22, 24, 4);
        cv.vgradient(t + 3, t + 27, k_button_lo, k_button_hi);
        cairo_fill(cv.cr);
        if (end) triangle(cv, 484 + 9, t + 11, 484 + 19, t + 11, 484 + 14, t + 19, k_ink);
        else triangle(cv, 484 + 9, t + 19, 484 + 19, t + 19, 484 + 14, t + 11, k_ink);
    }
    bevel(cv, 484, 27, 28, 261, true);

    // file-name field: the open button (a folder) and the name box
    cv.round_rect(182, 2, 20, 21, 4);
    cv.vgradient(2, 23, k_button_lo, k_button_hi);
    cairo_fill(cv.cr);
    cv.fill_rect(186, 7, 12, 9, {0.95, 0.78, 0.35});
    cv.fill_rect(186, 16, 5, 2, {0.95, 0.78, 0.35});
    cv.fill_rect(206, 3, 302, 19, k_field);
    bevel(cv, 206, 3, 302, 19, true);

    // compass rose with the two zoom buttons under it
    {
        const double cs = 126, ct = 64;
        disc(cv, cs, ct, 30, k_field);
        cairo_arc(cv.cr, cs, cv.y(ct), 29.5, 0, 2 * M_PI);
        cv.colour(k_panel_hi);
        cairo_set_line_width(cv.cr, 1);
        cairo_stroke(cv.cr);
        for (int a = 0; a < 360; a += 30) {
            const double r1 = (a % 90 == 0) ? 20 : 24, sn = std::sin(a * M_PI / 180), cs_ = std::cos(a * M_PI / 180);
            cv.line(cs + r1 * sn, ct + r1 * cs_, cs + 28 * sn, ct + 28 * cs_, k_ink);
        }
        triangle(cv, cs - 4, ct, cs + 4, ct, cs, ct + 18, {0.95, 0.35, 0.25});
        triangle(cv, cs - 4, ct, cs + 4, ct, cs, ct - 18, k_ink);
        for (int b = 0; b < 2; ++b) {
            const double bs = b ? 127 : 97;
            cv.round_rect(bs, 10, 28, 19, 4);
            cv.vgradient(10, 29, k_button_lo, k_button_hi);
            cairo_fill(cv.cr);
            cv.fill_rect(bs + 9, 19, 10, 2, k_ink);
            if (b) cv.fill_rect(bs + 13, 15, 2, 10, k_ink);
        }
    }

    // name list: the sunken list with a column for the identifiers
    cv.fill_rect(181, 25, 304, 264, k_field);
    bevel(cv, 181, 25, 304, 264, true);
    cv.line(433.5, 28, 433.5, 286, {0.16, 0.20, 0.24});

    // the screen background colour, sampled at (270, 370)
    cv.fill_rect(262, 362, 18, 18, k_back);
}

// The map symbols, white so that the map tints them, each inside its tile
// (left, bottom, width, height in atlas pixels) where the map reads it.
void map_symbols(canvas& cv)
{
    const rgb ink = {1, 1, 1};
    auto ring = [&](double s, double t, double r, double w) {
        cairo_new_sub_path(cv.cr);
        cairo_arc(cv.cr, s, cv.y(t), r, 0, 2 * M_PI);
        cv.colour(ink);
        cairo_set_line_width(cv.cr, w);
        cairo_stroke(cv.cr);
    };
    auto hexagon = [&](double s, double t, double r, bool fill) {
        cairo_new_sub_path(cv.cr);
        for (int k = 0; k < 6; ++k) {
            const double a = (60.0 * k + 30.0) * M_PI / 180.0;
            if (k == 0) cairo_move_to(cv.cr, s + r * std::cos(a), cv.y(t + r * std::sin(a)));
            else cairo_line_to(cv.cr, s + r * std::cos(a), cv.y(t + r * std::sin(a)));
        }
        cairo_close_path(cv.cr);
        cv.colour(ink);
        cairo_set_line_width(cv.cr, 1.5);
        if (fill) cairo_fill(cv.cr);
        else cairo_stroke(cv.cr);
    };
    auto tile = [&](double s, double t, double w, double h, auto&& draw) {
        cv.clip_rect(s, t, w, h);
        draw(s + w / 2, t + h / 2);
        cv.unclip();
    };

    // NDB: a dotted ring about a dot
    tile(148, 128, 15, 15, [&](double cs, double ct) {
        for (int k = 0; k < 12; ++k) {
            const double a = k * M_PI / 6;
            disc(cv, cs + 6 * std::cos(a), ct + 6 * std::sin(a), 0.9, ink);
        }
        disc(cv, cs, ct, 2, ink);
    });
    // VOR on the airport map: a hexagon with its centre
    tile(148, 113, 15, 15, [&](double cs, double ct) {
        hexagon(cs, ct, 6, false);
        disc(cv, cs, ct, 1.2, ink);
    });
    // VOR on the other maps: a compass rose about the hexagon, north marked
    tile(85, 98, 63, 63, [&](double cs, double ct) {
        ring(cs, ct, 29, 1);
        for (int a = 0; a < 360; a += 10) {
            const double r1 = a % 90 == 0 ? 21 : a % 30 == 0 ? 24 : 26;
            const double sn = std::sin(a * M_PI / 180), c = std::cos(a * M_PI / 180);
            cv.line(cs + r1 * sn, ct + r1 * c, cs + 29 * sn, ct + 29 * c, ink);
        }
        triangle(cv, cs - 3, ct + 21, cs + 3, ct + 21, cs, ct + 29, ink);
        hexagon(cs, ct, 6, false);
        disc(cv, cs, ct, 1.2, ink);
    });
    // glide slope: a chevron pointing up
    tile(148, 188, 15, 15, [&](double cs, double ct) {
        cairo_move_to(cv.cr, cs - 6, cv.y(ct - 4));
        cairo_line_to(cv.cr, cs, cv.y(ct + 5));
        cairo_line_to(cv.cr, cs + 6, cv.y(ct - 4));
        cv.colour(ink);
        cairo_set_line_width(cv.cr, 2);
        cairo_stroke(cv.cr);
    });
    // markers: a lens across the course
    tile(148, 173, 30, 15, [&](double cs, double ct) {
        cairo_save(cv.cr);
        cairo_translate(cv.cr, cs, cv.y(ct));
        cairo_scale(cv.cr, 13, 5.5);
        cairo_arc(cv.cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cv.cr);
        cv.colour(ink);
        cairo_set_line_width(cv.cr, 1.5);
        cairo_stroke(cv.cr);
        cv.line(cs - 13, ct, cs + 13, ct, ink);
    });
    // DME: a square about a dot
    tile(164, 275, 13, 13, [&](double cs, double ct) {
        cairo_rectangle(cv.cr, cs - 5, cv.y(ct + 5), 10, 10);
        cv.colour(ink);
        cairo_set_line_width(cv.cr, 1.5);
        cairo_stroke(cv.cr);
        disc(cv, cs, ct, 1.2, ink);
    });
    // thing 2: a mast with its top
    tile(163, 113, 15, 15, [&](double cs, double ct) {
        cv.line(cs, ct - 6, cs, ct + 4, ink, 2);
        disc(cv, cs, ct + 5, 2, ink);
        cv.line(cs - 5, ct - 6, cs + 5, ct - 6, ink, 2);
    });
    // thing 3, an object: an obstacle's triangle
    tile(148, 98, 15, 15, [&](double cs, double ct) {
        cairo_move_to(cv.cr, cs - 6, cv.y(ct - 5));
        cairo_line_to(cv.cr, cs, cv.y(ct + 6));
        cairo_line_to(cv.cr, cs + 6, cv.y(ct - 5));
        cairo_close_path(cv.cr);
        cv.colour(ink);
        cairo_set_line_width(cv.cr, 1.5);
        cairo_stroke(cv.cr);
        disc(cv, cs, ct - 1, 1.3, ink);
    });
    // thing 5: a block
    tile(163, 143, 15, 15, [&](double cs, double ct) { cv.fill_rect(cs - 5, ct - 5, 10, 10, ink); });
    // thing 6: a tall block
    tile(163, 128, 15, 15, [&](double cs, double ct) { cv.fill_rect(cs - 3, ct - 6, 6, 12, ink); });
    // thing 8: two stacks
    tile(163, 158, 15, 15, [&](double cs, double ct) {
        cv.fill_rect(cs - 5, ct - 6, 3, 12, ink);
        cv.fill_rect(cs + 2, ct - 6, 3, 12, ink);
    });
    // fix: a triangle
    tile(148, 143, 15, 15, [&](double cs, double ct) {
        cairo_move_to(cv.cr, cs - 5.5, cv.y(ct - 4.5));
        cairo_line_to(cv.cr, cs, cv.y(ct + 5.5));
        cairo_line_to(cv.cr, cs + 5.5, cv.y(ct - 4.5));
        cairo_close_path(cv.cr);
        cv.colour(ink);
        cairo_set_line_width(cv.cr, 1.5);
        cairo_stroke(cv.cr);
    });
    // airport: a ring crossed by a runway
    tile(148, 158, 15, 15, [&](double cs, double ct) {
        ring(cs, ct, 5.5, 1.5);
        cv.line(cs - 4, ct - 4, cs + 4, ct + 4, ink, 2.5);
    });
    // frigate: a pointed hull, bow up
    tile(148, 203, 15, 25, [&](double cs, double ct) {
        cairo_move_to(cv.cr, cs, cv.y(ct + 12));
        cairo_line_to(cv.cr, cs + 4, cv.y(ct + 2));
        cairo_line_to(cv.cr, cs + 3, cv.y(ct - 11));
        cairo_line_to(cv.cr, cs - 3, cv.y(ct - 11));
        cairo_line_to(cv.cr, cs - 4, cv.y(ct + 2));
        cairo_close_path(cv.cr);
        cv.colour(ink);
        cairo_fill(cv.cr);
    });
    // carrier: a flat deck with its angled landing strip and island
    tile(163, 203, 15, 52, [&](double cs, double ct) {
        cv.fill_rect(cs - 5, ct - 24, 10, 48, ink);
        cv.fill_rect(cs + 5, ct + 2, 2, 8, ink);
    });
    // oil rig: a deck on four legs with a derrick
    tile(148, 238, 15, 17, [&](double cs, double ct) {
        cairo_rectangle(cv.cr, cs - 5, cv.y(ct + 5), 10, 10);
        cv.colour(ink);
        cairo_set_line_width(cv.cr, 1.5);
        cairo_stroke(cv.cr);
        cv.line(cs - 5, ct - 5, cs + 5, ct + 5, ink);
        cv.line(cs - 5, ct + 5, cs + 5, ct - 5, ink);
    });
    // offshore platform: a low deck
    tile(148, 228, 15, 10, [&](double cs, double ct) { cv.fill_rect(cs - 6, ct - 3, 12, 6, ink); });
    // fire: a flame
    tile(163, 188, 15, 15, [&](double cs, double ct) {
        cairo_move_to(cv.cr, cs, cv.y(ct + 7));
        cairo_curve_to(cv.cr, cs + 6, cv.y(ct + 1), cs + 6, cv.y(ct - 6), cs, cv.y(ct - 6));
        cairo_curve_to(cv.cr, cs - 6, cv.y(ct - 6), cs - 6, cv.y(ct), cs - 2, cv.y(ct + 3));
        cairo_close_path(cv.cr);
        cv.colour(ink);
        cairo_fill(cv.cr);
    });
}

bool interface_atlas(const std::string& dir)
{
    canvas cv(512, 512);
    widget_pieces(cv);
    map_symbols(cv);
    const std::string g = general_glyphs();
    font_cells(cv, k_mono, g, 134, 289, 6, 11, 21);        // fonts 100, 104, 105
    font_cells(cv, k_mono_bold, g, 265, 289, 6, 11, 21);   // font 101, the menus
    font_cells(cv, k_mono, g, 0, 175, 6, 11, 21);          // font 103, the labels
    return write_bmp(cv, dir + "general_interface", 96);
}

// The panel atlases hold the instrument fonts, the nearest-filtered one the
// sharp fonts, the linear one the soft digits, and the instrument sprites.
bool panel_atlases(const std::string& dir)
{
    const std::string g = general_glyphs();
    {
        canvas cv(512, 512);
        font_cells(cv, k_mono, g, 1, 450, 6, 11, 21);               // 106
        font_cells(cv, k_mono_bold, g, 1, 387, 6, 11, 21);          // 107
        font_cells(cv, k_sans_narrow, g, 1, 324, 6, 11, 21);        // 108
        font_cells(cv, k_sans_bold_narrow, g, 1, 261, 6, 11, 21);   // 111, 114
        font_cells(cv, k_mono_bold, k_readout_glyphs, 1, 178, 6, 11, 21);  // 109, 112
        segment_cells(cv, 1, 158);                                  // 110, 113
        font_cells(cv, k_mono, k_thermo_glyphs, 1, 138, 6, 11, 21); // 115
        font_cells(cv, k_mono_big, g, 0, 0, 12, 22, 21);            // 118
        if (!dk_panel_sprites(cv, 0) || !write_bmp(cv, dir + "panel_test_nearest", 96)) return false;
    }
    {
        // the soft digits sit on opaque black cells, so that filtering
        // between texels never reaches the colour key
        canvas cv(512, 512);
        for (double t : {148.0, 130.0}) {
            cv.fill_rect(25, t, 6 * 11 + 1, 11, {0, 0, 0});
            font_cells(cv, k_mono_smooth, k_digit_glyphs, 25.5, t, 6, 11, 21);  // 116, 117
        }
        if (!dk_panel_sprites(cv, 1) || !write_bmp(cv, dir + "panel_test_linear", 64)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- lights

// White on black: the loader takes the alpha from the brightness. Lower
// left the ordinary light, upper right the second light, lower right the
// glow on the ground; every quarter fades to black at its edge.
bool lights(const std::string& dir)
{
    canvas cv(256, 256);
    cv.fill_rect(0, 0, 256, 256, {0, 0, 0});
    auto glow = [&](double cs, double ct, double r, double core) {
        cairo_pattern_t* p = cairo_pattern_create_radial(cs, cv.y(ct), 0, cs, cv.y(ct), r);
        cairo_pattern_add_color_stop_rgb(p, 0.0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, core, 0.85, 0.85, 0.85);
        cairo_pattern_add_color_stop_rgb(p, 0.45, 0.25, 0.25, 0.25);
        cairo_pattern_add_color_stop_rgb(p, 1.0, 0, 0, 0);
        cairo_set_source(cv.cr, p);
        cairo_pattern_destroy(p);
        cairo_arc(cv.cr, cs, cv.y(ct), r, 0, 2 * M_PI);
        cairo_fill(cv.cr);
    };
    glow(64, 64, 62, 0.12);
    glow(192, 192, 46, 0.10);
    // four fading rays across the second light
    for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 4;
        cairo_pattern_t* p = cairo_pattern_create_radial(192, cv.y(192), 0, 192, cv.y(192), 62);
        cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
        cairo_set_source(cv.cr, p);
        cairo_pattern_destroy(p);
        cairo_set_line_width(cv.cr, (k % 2) ? 1.5 : 2.5);
        cairo_move_to(cv.cr, 192 - 60 * std::cos(a), cv.y(192 - 60 * std::sin(a)));
        cairo_line_to(cv.cr, 192 + 60 * std::cos(a), cv.y(192 + 60 * std::sin(a)));
        cairo_stroke(cv.cr);
    }
    // the ground glow: broad and dim
    {
        cairo_pattern_t* p = cairo_pattern_create_radial(192, cv.y(64), 0, 192, cv.y(64), 62);
        cairo_pattern_add_color_stop_rgb(p, 0.0, 0.55, 0.55, 0.55);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.22, 0.22, 0.22);
        cairo_pattern_add_color_stop_rgb(p, 1.0, 0, 0, 0);
        cairo_set_source(cv.cr, p);
        cairo_pattern_destroy(p);
        cairo_arc(cv.cr, 192, cv.y(64), 62, 0, 2 * M_PI);
        cairo_fill(cv.cr);
    }
    return write_bmp(cv, dir + "world/overlays/lights", 0);
}

// ---------------------------------------------------------------- sky colours

struct sky_palette {
    rgb horizon, zenith;  // sky bands 0 and 9
    rgb ambient, direct;  // the two light colours
    rgb water;
};

// 0 clear day, 1 low sun, 2 sunset, 3 night, 4 to 7 the same under
// overcast, 8 Mars by day, 9 Mars by night. The scene's darkness is
// 1 - 0.35 x (r + g + b) of the mean of the two light colours, so the clear
// day's pair averages at least 0.953 a channel (its sky fill light nearly
// white): darkness 0, and no light map, window glow or night light by day.
const sky_palette k_sky[10] = {
    {{0.72, 0.81, 0.92}, {0.18, 0.38, 0.78}, {0.94, 0.96, 1.00}, {1.00, 0.98, 0.92}, {0.10, 0.25, 0.40}},
    {{0.88, 0.80, 0.68}, {0.24, 0.38, 0.70}, {0.40, 0.40, 0.43}, {1.00, 0.86, 0.68}, {0.12, 0.22, 0.33}},
    {{0.96, 0.56, 0.30}, {0.18, 0.22, 0.48}, {0.30, 0.25, 0.28}, {0.95, 0.55, 0.35}, {0.14, 0.14, 0.22}},
    {{0.05, 0.06, 0.10}, {0.00, 0.00, 0.02}, {0.06, 0.06, 0.09}, {0.10, 0.10, 0.15}, {0.02, 0.03, 0.05}},
    {{0.64, 0.66, 0.68}, {0.50, 0.52, 0.55}, {0.55, 0.55, 0.56}, {0.56, 0.56, 0.57}, {0.20, 0.24, 0.28}},
    {{0.56, 0.55, 0.53}, {0.42, 0.43, 0.45}, {0.45, 0.45, 0.46}, {0.50, 0.48, 0.46}, {0.16, 0.19, 0.22}},
    {{0.40, 0.33, 0.30}, {0.25, 0.25, 0.28}, {0.28, 0.26, 0.27}, {0.32, 0.26, 0.24}, {0.10, 0.11, 0.14}},
    {{0.04, 0.04, 0.05}, {0.01, 0.01, 0.02}, {0.04, 0.04, 0.05}, {0.05, 0.05, 0.06}, {0.02, 0.02, 0.03}},
    {{0.80, 0.62, 0.45}, {0.55, 0.40, 0.30}, {0.45, 0.38, 0.32}, {1.00, 0.90, 0.78}, {0.35, 0.22, 0.15}},
    {{0.06, 0.04, 0.04}, {0.01, 0.01, 0.01}, {0.05, 0.04, 0.04}, {0.08, 0.07, 0.06}, {0.03, 0.02, 0.02}},
};

// Ten columns 14 pixels wide: the water swatch at the bottom, the two light
// swatches side by side above it, then the ten sky bands from the horizon up.
bool sky_colors(const std::string& dir)
{
    const int w = 140, h = 256;
    canvas cv(w, h);
    auto mix = [](rgb a, rgb b, double f) { return rgb{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f}; };
    for (int c = 0; c < 10; ++c) {
        const sky_palette& p = k_sky[c];
        const double s = 14.0 * c;
        cv.fill_rect(s, 0, 14, 16, p.water);
        cv.fill_rect(s, 16, 7, 12, p.ambient);
        cv.fill_rect(s + 7, 16, 7, 12, p.direct);
        // each band reaches halfway to its neighbours' sample rows
        for (int k = 0; k < 10; ++k) {
            const double row = 33 + (254 - 33) * k / 9;
            const double lo = k == 0 ? 28 : 33 + (254 - 33) * (k - 0.5) / 9;
            const double hi = k == 9 ? h : row + (254 - 33) * 0.5 / 9;
            cv.fill_rect(s, std::floor(lo), 14, std::ceil(hi) - std::floor(lo),
                         mix(p.horizon, p.zenith, std::pow(k / 9.0, 0.7)));
        }
    }
    return write_bmp(cv, dir + "skycolors", 0);
}

}  // namespace

bool dk_bitmaps(const std::string& root)
{
    const std::string dir = root + "Resources/bitmaps/";
    if (!dk_make_dir(dir + "world/overlays")) return false;
    if (!fonts_ready()) return false;
    const bool ok = interface_atlas(dir) && panel_atlases(dir) && lights(dir) && sky_colors(dir) &&
                    dk_lang_pictures(root);
    fonts_done();
    return ok;
}
