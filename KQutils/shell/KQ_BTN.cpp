// The widget set. Atlas positions are texels of the 512 x 512 interface
// atlas with t counted from the bottom; one texel is one design unit.
#include "KQ_BTN.h"

#include <cmath>
#include <cstring>

#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "platform.h"

namespace {

constexpr float k_tex = 1.0f / 512.0f;
constexpr int   k_len = MNW_STR_LEN;
// the characters a name list's name search field shows (232 units from an
// inset of 8, 6 a character)
constexpr int   k_name_search_len = 37;

int32_t g_horz_grab = 0;  // a horizontal slider is being dragged

// Covers length len from pos with a middle piece of size piece repeated,
// the last one clipped; emit(pos, size) draws one piece.
template <class F>
void repeat_span(float pos, float len, float piece, F emit)
{
    if (piece <= 0.0f) return;
    for (float done = 0.0f; done < len - 0.001f; done += piece) emit(pos + done, fltmin2(piece, len - done));
}

// C_to_C raises the string helpers' alert for a help text that is too long.
void show_help(const char* help)
{
    if (help) C_to_C(help, mnw.help_message);
}

bool in_box(float x1, float x2, float y1, float y2) { return fltbox(mnw.mx, mnw.my, x1, y1, x2, y2) != 0; }

// A label or help text of 500 or more characters raises the string
// helpers' alert.
void check_text(const char* s)
{
    if (s) checklen_const(s);
}

int text_len(const char* s) { return int(strnlen(s, k_len)); }

// The character cells a text takes on screen: a whole UTF-8 character is
// one cell (the fonts draw it as one), however many bytes it has.
int text_cells(const char* s) { return int(OGL_string_cells(s)); }

// The text cursor: a line whose alpha pulses smoothly with the clock (a
// pulse every 0.63 s), within its own box alone. The frame is handed its
// drawing, to draw that box alone thirty times a second while the rest of
// the screen is at rest: the pulse as smooth as the other pictures that
// follow the clock (the quick-flight screen's turning aircraft), and drawn
// in the same frames as they are, not in every frame the display shows. One
// cursor a frame is drawn so (one field takes the typing at a time); another
// one in the same frame is drawn with every whole frame.
constexpr float k_cursor_period = 1.0f / 30.0f;

struct text_cursor {
    long long frame = -1;  // the frame that drew it
    int32_t   color = 0;
    float     x = 0, y1 = 0, y2 = 0;  // the line
    bool      has_text = false;       // the field's text drawn over it after it
    int32_t   text_color = 0;
    float     tx = 0, ty = 0;
    char      text[MNW_PATH_LEN] = "";
};
text_cursor g_cursor;

float cursor_alpha() { return 0.5f + 0.4f * std::sin(10.0f * mnw.elapsed_time); }

void cursor_picture()
{
    const text_cursor& c = g_cursor;
    OGL_line(c.color, cursor_alpha(), c.x, c.y1, c.x, c.y2);
    if (c.has_text) OGL_string(c.text_color, c.tx, c.ty, c.text, 9999.0f, 104);
}

// The cursor line at x from y1 to y2 in colour color; text (when given) is
// the field's text at tx, ty in text_color, drawn over the line after it.
void draw_cursor(int32_t color, float x, float y1, float y2, const char* text, int32_t text_color, float tx, float ty)
{
    text_cursor& c = g_cursor;
    const long long frame = plat_frame_count();
    if (c.frame == frame) {
        MACIBM_picture_moves();
        OGL_line(color, cursor_alpha(), x, y1, x, y2);
        if (text) OGL_string(text_color, tx, ty, text, 9999.0f, 104);
        return;
    }
    c.frame = frame;
    c.color = color;
    c.x = x;
    c.y1 = y1;
    c.y2 = y2;
    c.has_text = text != nullptr;
    c.text_color = text_color;
    c.tx = tx;
    c.ty = ty;
    c.text[0] = 0;
    if (text) {
        std::memcpy(c.text, text, strnlen(text, sizeof c.text - 1));
        c.text[strnlen(text, sizeof c.text - 1)] = 0;
    }
    MACIBM_picture_moves_within(x, fltmin2(y1, y2), x + 1.0f, fltmax2(y1, y2) + 1.0f, k_cursor_period, cursor_picture);
}

}  // namespace

void BTN_reset() { g_horz_grab = 0; }

void BTN_atlas_quad(float s, float t, float ds, float dt, float x, float y, float dx, float dy, int32_t col,
                    float alpha, bool blend)
{
    const float s1 = s * k_tex, s2 = (s + ds) * k_tex, t1 = t * k_tex, t2 = (t + dt) * k_tex;
    OGL_2dquad(300, col, alpha, x, y, s1, t1, x, y + dy, s1, t2, x + dx, y + dy, s2, t2, x + dx, y, s2, t1, 1, 6,
               blend ? 8 : 9);
}

void BTN_atlas_sprite(float cx, float cy, int32_t col, float x, float y)
{
    BTN_atlas_quad(cx - 11.0f, cy - 11.0f, 22, 22, x - 11.0f, y - 11.0f, 22, 22, col, 1.0f, false);
}

// ---------------------------------------------------------------- labels

void label0to12(const char* label, char* first, char* second)
{
    first[0] = second[0] = 0;
    if (!label) return;
    check_text(label);
    int i = 0, a = 0, b = 0;
    while (label[i] && label[i] != '|' && a < k_len - 1) first[a++] = label[i++];
    first[a] = 0;
    if (label[i] != '|') return;
    for (++i; label[i] && b < k_len - 1; ++i)
        if (label[i] != '|') second[b++] = label[i];
    second[b] = 0;
}

void BTN_util_draw_label(float x, float y, const char* label, int32_t side)
{
    if (!label || !label[0]) return;
    check_text(label);
    bool one_line = side == 1;
    if (label[0] == '-') {
        ++label;
        one_line = true;
    }
    const int len = text_len(label);
    // side 3 centres each line on x
    auto draw = [&](const char* s, float yy) {
        const float w = 6.0f * float(text_cells(s));
        OGL_string(0, side == 0 ? x - w : side == 3 ? x - w / 2.0f : x, yy, s, 9999.0f, 103);
    };
    int split = -1;
    // a label of more than 12 characters takes two lines
    if (!one_line && text_cells(label) > 12) {
        const float mid = float(len) / 2.0f;
        for (int i = 1; i < len - 1; ++i) {
            const char c = label[i];
            if (c != ' ' && c != '-' && c != '/') continue;
            if (split < 0 || std::fabs(float(i) - mid) < std::fabs(float(split) - mid)) split = i;
        }
    }
    if (split < 0) {
        draw(label, y);
        return;
    }
    char l1[k_len], l2[k_len];
    const int keep = label[split] == ' ' ? split : split + 1;
    memcpy(l1, label, size_t(keep));
    l1[keep] = 0;
    C_to_C(label + split + 1, l2);
    draw(l1, y + 5.0f);
    draw(l2, y - 5.0f);
}

// ---------------------------------------------------------------- strips and panels

void BTN_frame1(int32_t type, float x_center, float y_center, float dx_control)
{
    struct f1 { float cap, piece, h, s, t; int col; };
    static const f1 tbl[5] = {{11, 45, 22, 420, 291, 0},
                              {11, 45, 22, 420, 314, 61},
                              {11, 45, 22, 327, 360, 0},
                              {7, 22, 46, 443, 336, 0},
                              {30, 128, 18, 0, 494, 0}};
    if (type < 0 || type > 4) return;
    const f1& f = tbl[type];
    const float w = 2.0f * float(intround(dx_control / 2.0f));
    const float x1 = x_center - w / 2.0f, y1 = y_center - f.h / 2.0f;
    const float cap = fltmin2(f.cap, w / 2.0f);
    BTN_atlas_quad(f.s, f.t, cap, f.h, x1, y1, cap, f.h, f.col, 1.0f, false);
    const float mid = f.piece - 2.0f * f.cap;
    repeat_span(x1 + cap, w - 2.0f * cap, mid, [&](float p, float d) {
        BTN_atlas_quad(f.s + f.cap, f.t, d, f.h, p, y1, d, f.h, f.col, 1.0f, false);
    });
    BTN_atlas_quad(f.s + f.piece - cap, f.t, cap, f.h, x1 + w - cap, y1, cap, f.h, f.col, 1.0f, false);
}

namespace {
// The centre of close box k, from the screen's origin.
float zap_box_x(int k) { return k == 0 ? 15.0f : mnw.win_dx - 15.0f; }
float zap_box_y() { return mnw.win_dy - 9.0f; }
}  // namespace

void BTN_zap_boxes(int32_t status)
{
    const float t = status ? 325.0f : 302.0f;
    for (int k = 0; k < 2; ++k) BTN_atlas_sprite(407, t, 0, zap_box_x(k), zap_box_y());
}

void BTN_zap_box_pixels(int k, int px[4])
{
    // a sprite is 22 units square about its centre
    const float x = mnw.win_x + zap_box_x(k), y = mnw.win_y + zap_box_y();
    OGL_window_box(x - 11.0f, y - 11.0f, x + 11.0f, y + 11.0f, px);
}

void BTN_frame2(int32_t type, float x, float y, float dx, float dy, const char* label)
{
    struct f2 { float s, t, th, top; int centred; float lab_os; bool grown; };
    static const f2 tbl[7] = {{0, 366, 146, 48, 1, 0, false},   {0, 366, 146, 48, 1, 0, false},
                              {128, 366, 128, 30, 0, 6, true},  {128, 366, 146, 48, 1, 0, true},
                              {256, 384, 128, 30, 0, 6, false}, {384, 384, 128, 30, 0, 6, true},
                              {0, 238, 128, 30, 0, 0, false}};
    if (type < 0 || type > 6) return;
    const f2& f = tbl[type];
    const float alpha = type == 6 ? 0.9f : 1.0f;
    const bool blend = type == 6;
    // the drawn box: the shadowed kinds reach 8 further right and down
    const float bx = x, by = f.grown ? y - 8.0f : y;
    const float bw = f.grown ? dx + 8.0f : dx, bh = f.grown ? dy + 8.0f : dy;
    const float side = 30.0f, bot = 30.0f, top = f.top;
    const float mid_s = 128.0f - 2.0f * side, mid_t = f.th - bot - top;
    const float in_w = fltmax2(bw - 2.0f * side, 0.0f), in_h = fltmax2(bh - bot - top, 0.0f);
    // columns: left border, middle pieces, right border; rows likewise
    auto row = [&](float t_src, float t_size, float yy, float h) {
        BTN_atlas_quad(f.s, t_src, side, h, bx, yy, side, h, 0, alpha, blend);
        repeat_span(bx + side, in_w, mid_s, [&](float p, float d) {
            BTN_atlas_quad(f.s + side, t_src, d, h, p, yy, d, h, 0, alpha, blend);
        });
        BTN_atlas_quad(f.s + 128.0f - side, t_src, side, h, bx + side + in_w, yy, side, h, 0, alpha, blend);
        (void)t_size;
    };
    row(f.t, bot, by, bot);
    repeat_span(by + bot, in_h, mid_t, [&](float p, float d) { row(f.t + bot, mid_t, p, d); });
    row(f.t + f.th - top, top, by + bot + in_h, top);

    if (label && label[0]) {
        check_text(label);
        const float ly = y + dy - 12.0f;
        const float lx = f.centred ? x + dx / 2.0f - 3.0f * float(text_cells(label)) : x + f.lab_os;
        if (type == 5) OGL_string(66, lx, ly, label, 9999.0f, 104);
        else OGL_string(0, lx, ly, label, 9999.0f, 103);
    }
    if (type == 1) BTN_zap_boxes(0);
}

void BTN_util_draw_boxed_button(float x_center, float y_center, float dx, int32_t num_boxes, float box_os)
{
    if (num_boxes <= 0) {
        MACIBM_alert(0, "BTN_util_draw_boxed_button called with no boxes!", "", "", "", 16);
        return;
    }
    BTN_frame1(3, x_center, y_center, dx);
    const float c = x_center + box_os;
    for (int i = 0; i < num_boxes; ++i) {
        const float cx = c + (float(i) - float(num_boxes - 1) / 2.0f) * 10.0f;
        BTN_atlas_quad(419, 336, 22, 46, cx - 11.0f, y_center - 23.0f, 22, 46, 0, 1.0f, false);
    }
}

void BTN_util_element(int32_t type, float x, float y, int32_t lit)
{
    static const float cell[3][2] = {{499, 348}, {476, 348}, {476, 302}};
    if (type < 0 || type > 2) return;
    BTN_atlas_sprite(cell[type][0], cell[type][1], 0, x, y);
    if (lit) BTN_atlas_sprite(cell[type][0], cell[type][1] + 23.0f, 61, x, y);
}

// ---------------------------------------------------------------- buttons and check boxes

namespace {
void draw_push_button(float xc, float yc, float w, bool lit, const char* label)
{
    BTN_frame1(lit ? 1 : 0, xc, yc, w);
    OGL_string(0, xc - 3.0f * float(text_cells(label)), yc - 4.0f, label, 9999.0f, 103);
}
}  // namespace

float BTN_bool_action_width(const char* label) { return 6.0f * float(label ? text_cells(label) : 0) + 21.0f; }

float BTN_row_next(float* edge, int32_t dir, const char* label)
{
    const float w = BTN_bool_action_width(label), side = dir < 0 ? -1.0f : 1.0f;
    const float centre = *edge + side * w / 2.0f;
    *edge += side * (w + 4.0f);
    return centre;
}

// A button pushed right goes no further than keeps it within the open
// screen: its right edge at most at the screen's right edge.
float BTN_row_keep(float* edge, float x_center, const char* label)
{
    const float half = BTN_bool_action_width(label) / 2.0f;
    const float centre = fltmin2(fltmax2(x_center, *edge + 1.0f + half), mnw.win_dx - half);
    *edge = centre + half;
    return centre;
}

int32_t BTN_bool_action(float x_center, float y_center, int32_t pressed, int32_t show_press, const char* label)
{
    if (!label) label = "";
    check_text(label);
    const float w = BTN_bool_action_width(label);
    draw_push_button(x_center, y_center, w, pressed != 0, label);
    const int32_t hit = mnw.mouse_clicked &&
                        in_box(x_center - w / 2.0f, x_center + w / 2.0f, y_center - 10.0f, y_center + 10.0f);
    if (hit && !pressed && show_press) {
        // the press shows before the caller's action runs; the frame drawn so
        // far goes on after the swap, which leaves the back buffer undefined,
        // so it is kept and put back (without a copy the press is not shown)
        draw_push_button(x_center, y_center, w, true, label);
        const int whole[4] = {0, 0, int(mnw.xres), int(mnw.yres)};
        if (OGL_copy_keep(OGL_COPY_PRESS, whole)) {
            plat_swap();
            OGL_copy_put_back(OGL_COPY_PRESS, whole);
        }
    }
    return hit;
}

int32_t BTN_boolean(float x, float y, int32_t* var, const char* label, const char* help)
{
    char left[k_len], right[k_len];
    label0to12(label, left, right);
    int32_t hit = 0;
    if (in_box(x - 8.0f, x + 8.0f, y - 4.0f, y + 12.0f)) {
        show_help(help);
        if (mnw.mouse_clicked) {
            *var = *var == 0 ? 1 : 0;
            hit = 1;
        }
    }
    BTN_util_element(BTN_EL_CHECK, x, y + 4.0f, *var != 0);
    BTN_util_draw_label(x - 12.0f, y, left, 0);
    BTN_util_draw_label(x + 12.0f, y, right, 2);
    return hit;
}

int32_t BTN_is_int(float x, float y, int32_t* var, int32_t target, const char* label, const char* help)
{
    int32_t set = *var == target ? 1 : 0;
    const int32_t hit = BTN_boolean(x, y, &set, label, help);
    if (hit) *var = target;
    return hit;
}

// ---------------------------------------------------------------- text list

int32_t BTN_textlist(float x, float y, int32_t* var, const char* c_list, const char* label, const char* help)
{
    constexpr int k_items = 20;
    char item[k_items][k_len];
    int n = 0, longest = 0;
    const int list_len = c_list ? int(strnlen(c_list, k_len)) : 0;
    if (list_len >= k_len) {
        MACIBM_alert(0, "BTN_text_list overflow!", "", "", "", 16);
        return 0;
    }
    for (int i = 0, c = 0; i <= list_len; ++i) {
        if (i == list_len || c_list[i] == '|') {
            if (n >= k_items) {
                MACIBM_alert(0, "BTN_text_list overflow!", "", "", "", 16);
                return 0;
            }
            item[n][c] = 0;
            longest = intmax2(longest, text_cells(item[n]));
            ++n;
            c = 0;
        } else {
            item[n < k_items ? n : k_items - 1][c++] = c_list[i];
        }
    }
    *var = intlim(*var, 0, n - 1);
    int32_t changed = 0;
    if (mnw.mouse_clicked && in_box(x - 10.0f, x + 10.0f, y + 3.0f, y + 24.0f)) {
        *var = *var + 1 > n - 1 ? 0 : *var + 1;
        changed = 1;
    } else if (mnw.mouse_clicked && in_box(x - 10.0f, x + 10.0f, y - 18.0f, y + 3.0f)) {
        *var = *var - 1 < 0 ? n - 1 : *var - 1;
        changed = 1;
    }
    const float half = 3.0f * float(longest);
    if (in_box(x - half, x + half, y - 2.0f, y + 8.0f)) show_help(help);
    BTN_util_draw_boxed_button(x, y + 3.0f, 6.0f * float(longest) + 15.0f, 1, 0.0f);
    OGL_string(66, x - 3.0f * float(text_cells(item[*var])), y, item[*var], 9999.0f, 104);
    char left[k_len], right[k_len];
    label0to12(label, left, right);
    BTN_util_draw_label(x - half - 10.0f, y, left, 0);
    BTN_util_draw_label(x + half + 10.0f, y, right, 2);
    return changed;
}

// ---------------------------------------------------------------- number fields

int32_t BTN_float_range(int32_t color, float x, float y, float* var, int32_t dig, int32_t dec, float lo, float hi,
                        const char* label, const char* help)
{
    dig = intlim(dig, 1, 20);
    int32_t hit = 0;
    if (in_box(x, x + 10.0f * float(dig), y - 18.0f, y + 24.0f)) {
        if (mnw.my >= y - 2.0f && mnw.my <= y + 8.0f) show_help(help);
        const int col = int((mnw.mx - x) / 10.0f);
        if (mnw.mouse_clicked && col >= 0 && col < dig && col < 9) {
            const float worth = std::pow(10.0f, float(dig - 1 - col)) / std::pow(10.0f, float(dec));
            *var += mnw.my > y + 3.0f ? worth : -worth;
            hit = 1;
        }
    }
    *var = fltlim(*var, lo, hi);
    BTN_util_draw_boxed_button(x + 5.0f * float(dig) - 1.0f, y + 3.0f, 10.0f * float(dig) + 15.0f, dig, 2.0f);
    char left[k_len], right[k_len];
    label0to12(label, left, right);
    if (mnw_program == MNW_CAMBERFORGE && dig == 5) {
        // the airfoil editor centres the first label over a 5-digit field,
        // each of its lines when it is wrapped
        BTN_util_draw_label(x + 25.0f, y + 27.0f, left, 3);
    } else {
        BTN_util_draw_label(x - 10.0f, y, left, 0);
    }
    BTN_util_draw_label(x + 10.0f * float(dig) + 7.0f, y, right, 2);
    OGL_number(color, x + 3.0f, y, *var, dig, dec, lo < 0.0f, 105);
    return hit;
}

int32_t BTN_int_range(int32_t color, float x, float y, int32_t* var, int32_t dig, float lo, float hi,
                      const char* label, const char* help)
{
    float v = float(*var);
    const int32_t hit = BTN_float_range(color, x, y, &v, dig, 0, lo, hi, label, help);
    *var = int32_t(v);
    return hit;
}

int32_t BTN_float(int32_t color, float x, float y, float* var, int32_t dig, int32_t dec, int32_t sign,
                  const char* label, const char* help)
{
    const float hi = (std::pow(10.0f, float(dig)) - 1.0f) / std::pow(10.0f, float(dec));
    return BTN_float_range(color, x, y, var, dig, dec, sign ? -hi : 0.0f, hi, label, help);
}

// ---------------------------------------------------------------- sliders

int32_t BTN_horz_slider(float x, float y, float dx, float lo, float hi, float* var)
{
    if (!mnw.now_dragging) g_horz_grab = 0;
    int32_t res = 0;
    const float reach = g_horz_grab ? 20.0f : 10.0f;
    if (mnw.now_dragging && dx > 0.0f && in_box(x - dx - 10.0f, x + dx + 10.0f, y - reach, y + reach)) {
        *var = lo + (mnw.mx - (x - dx)) / (2.0f * dx) * (hi - lo);
        *var = fltlim(*var, fltmin2(lo, hi), fltmax2(lo, hi));
        g_horz_grab = 1;
        res = 1;
    }
    BTN_frame1(2, x, y, 2.0f * dx + 30.0f);
    const float rat = hi != lo ? fltlim((*var - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f;
    BTN_util_element(BTN_EL_HKNOB, x - dx + 2.0f * dx * rat, y, g_horz_grab);
    return res;
}

int32_t BTN_vert_slider(float x_center, float lo_y, float hi_y, int32_t lo_ind, int32_t hi_ind,
                        int32_t* center_index)
{
    // the track: caps of 30, the middle of the 261-texel strip repeated
    const float len = hi_y - lo_y;
    const float cap = fltmin2(30.0f, len / 2.0f);
    BTN_atlas_quad(484, 27, 28, cap, x_center - 14.0f, lo_y, 28, cap, 0, 1.0f, false);
    repeat_span(lo_y + cap, len - 2.0f * cap, 261.0f - 60.0f, [&](float p, float d) {
        BTN_atlas_quad(484, 27 + 30, 28, d, x_center - 14.0f, p, 28, d, 0, 1.0f, false);
    });
    BTN_atlas_quad(484, 27 + 261 - cap, 28, cap, x_center - 14.0f, hi_y - cap, 28, cap, 0, 1.0f, false);

    const float top = hi_y - 28.0f, bottom = lo_y + 28.0f;
    const int span = hi_ind - lo_ind;
    auto knob_y = [&](int idx) {
        return span > 0 ? top - float(idx - lo_ind) / float(span) * (top - bottom) : top;
    };
    const float ky = knob_y(intlim(*center_index, lo_ind, intmax2(lo_ind, hi_ind)));
    int32_t res = 0;
    if (mnw.mx >= x_center - 11.0f && mnw.mx <= x_center + 11.0f) {
        if (mnw.mouse_clicked && mnw.my <= hi_y && mnw.my > hi_y - 15.0f) {
            --*center_index;
        } else if (mnw.mouse_clicked && mnw.my >= lo_y && mnw.my < lo_y + 15.0f) {
            ++*center_index;
        } else if (mnw.now_dragging && mnw.my >= lo_y + 15.0f && mnw.my <= hi_y - 15.0f && top > bottom) {
            *center_index = lo_ind + int32_t((top - mnw.my) / (top - bottom) * float(span));
            res = 1;
        }
    }
    *center_index = intlim(*center_index, lo_ind, intmax2(lo_ind, hi_ind));
    BTN_util_element(BTN_EL_VKNOB, x_center, ky, res);
    return res;
}

int32_t util_slide_scale(float x, float y, int32_t dir, float* data1, float* data2, float* data, const char* label1,
                         const char* label2, const char* label3, int32_t allow_change, const char* help)
{
    if (*data1 < *data2 && *data2 - *data1 < 0.01f) *data2 = *data1 + 0.01f;
    else if (*data2 + 0.01f > *data1 && *data1 >= *data2) *data1 = *data2 + 0.01f;
    const float len = (dir == 2 || dir == 3 || dir == 4) ? 312.0f : 156.0f;
    BTN_frame1(3, x + len / 2.0f, y + 3.0f, len + 12.0f);
    BTN_util_draw_label(x - 9.0f, y, label1, 0);
    BTN_util_draw_label(x + len + 11.0f, y, label3, 2);
    if (in_box(x, x + len, y - 7.0f, y + 7.0f)) show_help(help);

    const float rat = fltlim((*data - *data1) / (*data2 - *data1), 0.0f, 1.0f);
    if (dir == 5) {
        if (*data >= 0.0f)
            OGL_fillrect(66, 1.0f, x + len / 2.0f, y - 3.5f, fltmin2(*data, 1.0f) * len / 2.0f, 7.0f);
        if (*data <= 0.0f) {
            const float w = fltmin2(-*data, 1.0f) * len / 2.0f;
            OGL_fillrect(73, 1.0f, x + len / 2.0f - w, y - 3.5f, w, 7.0f);
        }
    } else {
        int col = 66;
        if (dir == 1) col = 68;
        else if (dir == 4) col = 73;
        else if (dir == 7) col = 89;
        else if (dir == 8) col = 90;
        else if (dir == 3) col = *data >= 0.0f ? 73 : 66;
        OGL_fillrect(col, 1.0f, x, y - 3.5f, rat * len, 7.0f);
    }
    if (label2 && label2[0]) {
        check_text(label2);
        const float n = float(text_cells(label2));
        const float lx = str_is_int(label2) ? x + len - 7.0f * n : x + len / 2.0f - 3.5f * n + 5.0f;
        OGL_string(61, lx, y, label2, 9999.0f, 104);
    }
    if (!allow_change) return 0;
    return BTN_horz_slider(x + len / 2.0f, y - 10.0f, len / 2.0f, fltmin2(*data1, *data2), fltmax2(*data1, *data2),
                           data);
}

// ---------------------------------------------------------------- files and lists

int32_t BTN_select_file(float x, float y, char* C_file, char* C_path, int32_t file_type, const char* help)
{
    BTN_atlas_quad(181, 0, 329, 25, x - 27.0f, y - 10.0f, 329, 25, 0, 1.0f, false);
    OGL_string(66, x, y, C_file, 9999.0f, 104);
    if (!in_box(x - 28.0f, x - 6.0f, y - 8.0f, y + 12.0f)) return 0;
    show_help(help);
    if (!mnw.mouse_clicked) return 0;
    MACIBM_opensave(998, file_type, C_file, C_path);
    return 1;
}

int32_t BTN_name_list_jump(char name[][40], int32_t ind1, int32_t ind2, int32_t entry_field, const char* typed,
                           int32_t current)
{
    if (ind2 < ind1) return current;
    if (entry_field == 1) {
        int apt = current;
        return get_index_from_id(typed, 1, &apt) && apt >= ind1 && apt <= ind2 ? apt : current;
    }
    if (entry_field != 0) return current;
    for (int32_t i = ind1 < 0 ? 0 : ind1; i <= ind2; ++i)
        if (LOcase_strcmp(name[i], typed) >= 0) return i;
    return ind2;
}

int32_t BTN_name_list_search(float x, float y, char name[][40], int32_t* center_index, int32_t ind1, int32_t ind2,
                             char* str_input, int32_t* entry_field)
{
    int32_t res = 0;
    BTN_frame1(3, x + 118.0f, y - 147.0f, 232.0f);
    BTN_frame1(3, x + 255.0f, y - 147.0f, 40.0f);
    if (mnw.mouse_clicked && in_box(x, x + 232.0f, y - 157.0f, y - 137.0f)) {
        *entry_field = 0;
        str_input[0] = 0;
        res = 1;
    } else if (mnw.mouse_clicked && in_box(x + 235.0f, x + 275.0f, y - 157.0f, y - 137.0f)) {
        *entry_field = 1;
        str_input[0] = 0;
        res = 1;
    }
    if (*entry_field != 0 && *entry_field != 1) return res;
    if (*entry_field == 1) {
        str_input[4] = 0;
        for (int i = 0; str_input[i]; ++i) xchr_to_upper(&str_input[i]);
    } else {
        // no more than the name field shows
        str_input[k_name_search_len] = 0;
    }
    if (mnw.key_hit && ind2 >= ind1)
        *center_index = BTN_name_list_jump(name, ind1, ind2, *entry_field, str_input, *center_index);
    const float tx = *entry_field == 0 ? x + 8.0f : x + 242.0f;
    OGL_string(66, tx, y - 150.0f, str_input, 9999.0f, 104);
    const float cx = tx + 1.0f + 6.0f * float(text_cells(str_input));
    draw_cursor(66, cx, y - 151.0f, y - 144.0f, nullptr, 0, 0.0f, 0.0f);
    return res;
}

int32_t BTN_big_name_list(float x, float y, char name[][40], char id[][5], int32_t* center_index, int32_t ind1,
                          int32_t ind2, int32_t win_type, char* str_input, int32_t* entry_field)
{
    BTN_atlas_quad(181, 25, 304, 265, x - 16.0f, y - 132.0f, 304, 264, 0, 1.0f, false);
    if (ind2 < ind1) return 0;
    int32_t res = 0;
    BTN_vert_slider(x + 302.0f, y - 130.0f, y + 130.0f, ind1, ind2, center_index);
    if (mnw.mouse_clicked && in_box(x, x + 270.0f, y - 105.0f, y + 105.0f)) {
        *center_index = int32_t(float(*center_index) - (mnw.my - y - 5.0f) * 0.1f);
        res = 1;
    }
    // the companion programs' lists search only where the program asks
    // for it (BTN_name_list_search)
    if (win_type != 998 && win_type != 999 && !MACIBM_is_editor() &&
        BTN_name_list_search(x, y, name, center_index, ind1, ind2, str_input, entry_field))
        res = 1;
    *center_index = intlim(*center_index, ind1, ind2);
    for (int c = -10; c <= 10; ++c) {
        const int32_t i = *center_index + c;
        if (i < ind1 || i > ind2) continue;
        const float ry = y - 10.0f * float(c) - 3.0f;
        const bool folder = strncmp(id[i], "fold", 5) == 0, file = strncmp(id[i], "file", 5) == 0;
        const int col = folder ? 85 : 66;
        char nm[41], ident[6];
        memcpy(nm, name[i], 40);
        nm[40] = 0;
        memcpy(ident, id[i], 5);
        ident[5] = 0;
        OGL_string(col, x + 8.0f, ry, nm, 9999.0f, 104);
        if (!folder && !file) OGL_string(col, x + 242.0f, ry, ident, 9999.0f, 104);
        if (c == 0) OGL_framerect(col, 1.0f, x + 5.0f, y - 5.0f, 261.0f, 10.0f);
    }
    return res;
}

int32_t BTN_enterstring(float x, float y, char* string, int32_t dim, int32_t color, int32_t this_field,
                        int32_t* selected_field, const char* label)
{
    if (dim < 1) return 0;
    dim = intmin2(dim, MNW_PATH_LEN);  // the typed-text buffer holds no more
    const float w = 6.0f * float(dim);
    // over the simulator's flight a plain box; a companion program frames
    // and labels every field
    if (mnw.top_win == 0 && !MACIBM_is_editor()) {
        OGL_grayrect(x - 2.0f, y - 3.0f, x + w + 2.0f, y + 8.0f, 0.5f);
    } else {
        BTN_frame1(3, x + 3.0f * float(dim) - 2.0f, y + 3.0f, w + 10.0f);
        BTN_util_draw_label(x + w + 6.0f, y, label, 2);
    }
    // a screen opening empties the typed-text buffer, while a selected field
    // stays selected across it (its screen closed and opened again, an
    // alert over it): the first frame after the opening takes the buffer up
    // with the field's own text, so that the emptied buffer is never copied
    // over the field
    static int32_t taken_at_opening = -1;
    // the field's text as the buffer takes it: no more than the field holds
    auto take_up = [&] {
        const size_t n = strnlen(string, size_t(dim - 1));
        std::memmove(g_cs_input, string, n);
        g_cs_input[n] = 0;
        taken_at_opening = mnw_screen_opens;
    };
    int32_t res = 0;
    if (mnw.mouse_clicked && *selected_field != this_field && in_box(x, x + w, y, y + 8.0f)) {
        *selected_field = this_field;
        take_up();
        res = 1;
    }
    if (*selected_field == this_field && taken_at_opening != mnw_screen_opens) {
        if (g_cs_input[0]) taken_at_opening = mnw_screen_opens;
        else take_up();
    }
    if (*selected_field == this_field) {
        // a name too long for its field is cut before a whole character
        g_cs_input[utf8_whole_len(g_cs_input, dim - 1)] = 0;
        C_to_C(g_cs_input, string);
        const float cx = x + 1.0f + 6.0f * float(OGL_string_cells(string));
        draw_cursor(color, cx, y - 1.0f, y + 6.0f, string, color, x, y);
        return res;
    }
    OGL_string(color, x, y, string, 9999.0f, 104);
    return res;
}

int32_t BTN_chars(int32_t colour, float x, float y, char* text, int32_t n, const char* label, const char* help)
{
    checklen_const(label);
    n = intlim(n, 0, k_len - 1);
    int32_t changed = 0;
    for (int32_t k = 0; k < n; ++k) {
        const float x0 = x + 10.0f * float(k);
        if (!in_box(x0, x0 + 10.0f, y - 18.0f, y + 24.0f)) continue;
        if (mnw.my >= y - 2.0f && mnw.my <= y + 8.0f) show_help(help);
        if (!mnw.mouse_clicked) continue;
        // a cell past the text's end holds a blank
        const int32_t len = int32_t(strnlen(text, size_t(n)));
        for (int32_t j = len; j <= k; ++j) text[j] = ' ';
        if (k >= len) text[k + 1] = 0;
        char c = text[k];
        xchr_to_upper(&c);
        int32_t code = char_to_code(c) + (mnw.my >= y + 3.0f ? -1 : 1);
        if (code > 37) code = 0;
        if (code < 0) code = 37;
        text[k] = code_to_char(code);
        changed = 1;
    }
    char copy[k_len];
    const int32_t len = int32_t(strnlen(text, size_t(n)));
    std::memcpy(copy, text, size_t(len));
    copy[len] = 0;
    BTN_util_draw_boxed_button(x + 5.0f * float(n) + 1.0f, y + 3.0f, 10.0f * float(n) + 11.0f, intmax2(n, 1), 0.0f);
    BTN_util_draw_label(x - 6.0f, y, label, 0);
    OGL_string(colour, x + 3.0f, y, copy, 9999.0f, 105);
    return changed;
}

void BTN_translate(float x, float y, float* ang, float* zoom)
{
    BTN_atlas_quad(81, 1, 95, 96, x - 45.0f, y - 63.0f, 95, 96, 0, 1.0f, false);
    if (!mnw.mouse_clicked) return;
    const float ddx = mnw.mx - x, ddy = mnw.my - y;
    if (ddx * ddx + ddy * ddy <= 30.0f * 30.0f) {
        float a = std::atan2(ddx, ddy) * 180.0f / float(M_PI);
        if (a < 0.0f) a += 360.0f;
        if (a >= 360.0f) a -= 360.0f;
        *ang = a;
    } else if (in_box(x - 30.0f, x, y - 55.0f, y - 35.0f)) {
        *zoom *= 2.0f / 3.0f;
    } else if (in_box(x, x + 30.0f, y - 55.0f, y - 35.0f)) {
        *zoom *= 1.5f;
    }
}
