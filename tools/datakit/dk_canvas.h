// The data kit's Cairo pictures: a canvas addressed like an atlas (s from
// the left, t from the bottom), its writer to a 24-bit BMP with the colour
// key for transparent pixels, and the font configuration that the glyphs
// drawn on them need.
#ifndef QUENMARK_DK_CANVAS_H
#define QUENMARK_DK_CANVAS_H

#include <cairo.h>

#include <algorithm>

#include <cmath>
#include <string>

struct rgb { double r, g, b; };

// ---------------------------------------------------------------- canvas
// A Cairo picture addressed like an atlas: s from the left, t from the bottom.
struct canvas {
    int w = 0, h = 0;
    cairo_surface_t* surf = nullptr;
    cairo_t* cr = nullptr;

    canvas(int width, int height) : w(width), h(height)
    {
        surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cr = cairo_create(surf);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_NONE);
        cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_FULL);
        cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_ON);
        cairo_font_options_set_subpixel_order(fo, CAIRO_SUBPIXEL_ORDER_DEFAULT);
        cairo_set_font_options(cr, fo);
        cairo_font_options_destroy(fo);
        // fully transparent to start with
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    ~canvas()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surf);
    }
    canvas(const canvas&) = delete;
    canvas& operator=(const canvas&) = delete;

    double y(double t) const { return double(h) - t; }  // atlas t to Cairo y

    // The bold face at `size`, smaller (to 4 at least) when the text would
    // run wider than `width`: answers the size set, the text's extents in e.
    double fit_bold(const char* text, double width, double size, cairo_text_extents_t* e)
    {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text, e);
        if (e->x_advance > width && e->x_advance > 0) {
            size = std::max(4.0, size * width / e->x_advance);
            cairo_set_font_size(cr, size);
            cairo_text_extents(cr, text, e);
        }
        return size;
    }

    void colour(rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }
    void rect(double s, double t, double dw, double dh) { cairo_rectangle(cr, s, y(t + dh), dw, dh); }
    void fill_rect(double s, double t, double dw, double dh, rgb c, double a = 1.0)
    {
        rect(s, t, dw, dh);
        colour(c, a);
        cairo_fill(cr);
    }
    // the outline of a rectangle, `width` pixels wide inside its edge
    void frame_rect(double s, double t, double dw, double dh, int width, rgb c)
    {
        for (int k = 0; k < width; ++k) {
            fill_rect(s + k, t + k, dw - 2 * k, 1, c);
            fill_rect(s + k, t + dh - 1 - k, dw - 2 * k, 1, c);
            fill_rect(s + k, t + k, 1, dh - 2 * k, c);
            fill_rect(s + dw - 1 - k, t + k, 1, dh - 2 * k, c);
        }
    }
    // a rectangle made fully transparent again, for new art
    void clear_rect(double s, double t, double dw, double dh)
    {
        cairo_save(cr);
        rect(s, t, dw, dh);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    void round_rect(double s, double t, double dw, double dh, double r)
    {
        const double x = s, yy = y(t + dh);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + dw - r, yy + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x + dw - r, yy + dh - r, r, 0, M_PI / 2);
        cairo_arc(cr, x + r, yy + dh - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x + r, yy + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    }
    // vertical gradient from the colour at t_lo to the colour at t_hi
    void vgradient(double t_lo, double t_hi, rgb lo, rgb hi)
    {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y(t_lo), 0, y(t_hi));
        cairo_pattern_add_color_stop_rgb(p, 0, lo.r, lo.g, lo.b);
        cairo_pattern_add_color_stop_rgb(p, 1, hi.r, hi.g, hi.b);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
    }
    void line(double s1, double t1, double s2, double t2, rgb c, double width = 1.0)
    {
        cairo_move_to(cr, s1, y(t1));
        cairo_line_to(cr, s2, y(t2));
        colour(c);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    void clip_rect(double s, double t, double dw, double dh)
    {
        cairo_save(cr);
        rect(s, t, dw, dh);
        cairo_clip(cr);
    }
    void unclip() { cairo_restore(cr); }
};

// The picture as a 24-bit BMP at path (".BMP" appended): transparent pixels
// (alpha below min_alpha) become pure magenta, the colour key of the loader;
// the others keep their colour over black.
bool write_bmp(canvas& cv, const std::string& path, int min_alpha);

// Points Fontconfig at the DejaVu faces and the Korean NanumGothic alone
// (false when they are missing);
// fonts_done removes that configuration again.
bool fonts_ready();
void fonts_done();

// The instrument sprites on a panel sheet (0 the nearest-filtered
// "panel_test_nearest", 1 the linear-filtered "panel_test_linear") at the
// rectangles of the needle, handle and network-handle tables, drawn over
// what the sheet already holds; false, after printing each one, when two of
// the sheet's pieces (sprites, glyph blocks of its fonts, gauge artwork)
// share texels.
bool dk_panel_sprites(canvas& cv, int sheet);

#endif
