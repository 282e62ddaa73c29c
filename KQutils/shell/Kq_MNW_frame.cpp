// The frame: the window's events, the keys, and one frame of the program
// (its clock, the scene and the layers drawn over it, the menus and the tool
// tip).
#include "Kq_MNW.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "KQ_BTN.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_SOUND.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_JOY.h"
#include "Kq_MNW_internal.h"
#include "plat_net.h"

// ---------------------------------------------------------------- window procedure

namespace {

// Where the key pressed last put its character into the typed text, until
// the key is released: -1 when it put none. The system's text of a key that
// types a character beyond plain ASCII (a letter of another layout) comes
// after the key's own message, and takes the place of what the key typed as
// a key of the US layout.
int32_t g_key_typed = -1;

void typed_text_key_released() { g_key_typed = -1; }

// One byte of the system's text of a character beyond plain ASCII.
void typed_text_byte(char b)
{
    int32_t n = int32_t(strnlen(g_cs_input, MNW_PATH_LEN));
    if (g_key_typed >= 0 && g_key_typed == n - 1) g_cs_input[--n] = 0;
    g_key_typed = -1;
    if (n > MNW_PATH_LEN - 2) return;
    g_cs_input[n] = b;
    g_cs_input[n + 1] = 0;
}

}  // namespace

void IBM_handlewin(const plat_event& ev)
{
    switch (ev.type) {
    case PLAT_EV_QUIT:
        MACIBM_quit_request();
        break;
    case PLAT_EV_PAINT:
        if (!mnw.paused) {
            MACIBM_startwind(mnw.top_win, "from update event");
            have_done_first_update = 1;
        }
        break;
    case PLAT_EV_MOUSEMOVE:
    case PLAT_EV_MOUSEDOWN:
    case PLAT_EV_MOUSEUP:
        // the mouse in design units relative to the open screen; scripted
        // clicks come in design units already
        if (ev.design) {
            mnw.mx = float(ev.x) - mnw.win_x;
            mnw.my = float(ev.y) - mnw.win_y;
        } else if (mnw.xy_scale > 0) {
            mnw.mx = float(ev.x) / mnw.xy_scale - mnw.win_x - mnw.xoff;
            mnw.my = (mnw.yres - float(ev.y)) / mnw.xy_scale - mnw.win_y;
        }
        if (ev.type == PLAT_EV_MOUSEDOWN) {
            if (MACIBM_is_editor() || ZQPMouseClickHook(int32_t(mnw.mx), int32_t(mnw.my), 1)) {
                mnw.mouse_clicked = 1;
                mnw.now_dragging = 1;
                mnw.m_move_time = mnw.elapsed_time;
                mnw.m_down_time = mnw.elapsed_time;
                MACIBM_handleclick(0);
            }
        } else if (ev.type == PLAT_EV_MOUSEUP) {
            if (MACIBM_is_editor() || ZQPMouseClickHook(int32_t(mnw.mx), int32_t(mnw.my), 0)) {
                mnw.mouse_lifted = 1;
                mnw.now_dragging = 0;
                mnw.delay_dragging = 0;
            }
        }
        break;
    case PLAT_EV_KEYDOWN:
        if (MACIBM_is_editor() || ZQPKeyPressHook(ev.type, ev.vk, 0)) {
            MACIBM_handlekey(ev.vk);
            mnw.key_hit = 1;
            mnw.any_key_is_down = 1;
        }
        break;
    case PLAT_EV_KEYUP:
        typed_text_key_released();
        if (MACIBM_is_editor() || ZQPKeyPressHook(ev.type, ev.vk, 0)) {
            mnw.fire_key_is_down = 0;
            mnw.any_key_is_down = 0;
        }
        break;
    case PLAT_EV_CHAR:
        // plain characters come from the key-down messages themselves; a
        // character beyond them (its UTF-8 bytes one message each) is taken
        // into the typed text as the system gave it
        if (ev.ch >= 128 && ev.ch <= 255) typed_text_byte(char(ev.ch));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- keys

namespace {

// Windows virtual-key codes of the keys with a special meaning.
enum : int32_t {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_NUMPAD1 = 0x61, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5, VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8,
    VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
};

constexpr int32_t k_no_code = -9999, k_shift_code = -999, k_delete_code = 29999;

int32_t key_code_of(int32_t vk)
{
    switch (vk) {
    case VK_LEFT: return 0x7B00;
    case VK_UP: return 0x7E00;
    case VK_RIGHT: return 0x7C00;
    case VK_DOWN: return 0x7D00;
    case VK_NUMPAD1: return 0x5300;
    case VK_NUMPAD2: return 0x5400;
    case VK_NUMPAD3: return 0x5500;
    case VK_NUMPAD4: return 0x5600;
    case VK_NUMPAD5: return 0x5700;
    case VK_NUMPAD6: return 0x5800;
    case VK_NUMPAD8: return 0x5B00;
    case VK_RETURN: return 0x2400;
    case VK_TAB: return 0x3000;
    case VK_DELETE:
    case VK_BACK: return k_delete_code;
    case VK_F1: return 0x7A00;
    case VK_F2: return 0x7800;
    case VK_F3: return 0x6300;
    case VK_F4: return 0x7600;
    case VK_F5: return 0x6000;
    case VK_F6: return 0x6100;
    case VK_F7: return 0x6200;
    case VK_F8: return 0x6400;
    case VK_F9: return 0x6500;
    case VK_INSERT: return 0x6D00;
    case VK_F11: return 0x6700;
    case VK_F12: return 0x6F00;
    case VK_SHIFT: return k_shift_code;
    default: return k_no_code;
    }
}

// Function keys 0..11 in the order F1..F9, Insert, F11, F12; -1 for others.
int32_t function_key_index(int32_t vk)
{
    if (vk >= VK_F1 && vk <= VK_F9) return vk - VK_F1;
    if (vk == VK_INSERT) return 9;
    if (vk == VK_F11) return 10;
    if (vk == VK_F12) return 11;
    return -1;
}

char key_char_of(int32_t vk, bool shift)
{
    char c = char(vk & 0xFF);
    switch (vk) {
    case 0xBD: c = '_'; break;
    case 0xBB: c = '+'; break;
    case 0xDB: c = '{'; break;
    case 0xDD: c = '}'; break;
    case 0xBA: c = ':'; break;
    case 0xBC: c = '<'; break;
    case 0xBE: c = '>'; break;
    case 0xBF: c = '?'; break;
    case 0xDC: c = '\\'; break;
    case 0xC0: c = '`'; break;
    // the quote key: the key map puts commands on both of its characters,
    // and typed names and paths take an apostrophe
    case 0xDE: c = '"'; break;
    default: break;
    }
    if (mnw.lang == 1 && c == '6') c = '_';
    if (shift) {
        static const char above[] = ")!@#$%^&*(";
        if (c >= '0' && c <= '9') c = above[c - '0'];
        else if (c == '`') c = '~';
        else if (c == '\\') c = '|';
    } else {
        static const char from[] = "_+{}:<>?|~\"", to[] = "-=[];,./\\`'";
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        else if (const char* p = c ? std::strchr(from, c) : nullptr) c = to[p - from];
    }
    return c;
}

}  // namespace

int32_t escape_hit = 0;

namespace {

// Escape answers the topmost window, as on every desktop: an open menu
// closes; the alert, the save-changes question and the file dialog take
// their button that changes nothing (the modal screen's own loop answers
// escape_hit); a screen closes as its close boxes close it; the
// simulator's request list to the controllers closes. False when nothing
// is open: then Escape is a key like any other.
bool escape_topmost()
{
    if (mnw.menu_up >= 0) {
        mnw.menu_up = -1;
        return true;
    }
    const int32_t w = mnw.top_win;
    if (w >= 996 && w <= 999) {
        escape_hit = 1;
        return true;
    }
    if (w > 0) {
        close_open_screen();
        return true;
    }
    if (w == 0 && !MACIBM_is_editor() && atc.menu_up) {
        atc.menu_up = 0;
        return true;
    }
    return false;
}

}  // namespace

void MACIBM_handlekey_with(int32_t vk, int32_t shift, int32_t control)
{
    // Escape used up by the window it answers: the flight, the screen and
    // the typed text never see it
    if (vk == VK_ESCAPE && escape_topmost()) return;

    const int32_t code = key_code_of(vk);
    const char c = key_char_of(vk, shift != 0);

    const int32_t fk = function_key_index(vk);
    if (mnw.top_win == 0 && fk >= 0 && (mnw_program == MNW_AVIMBER || mnw_program == MNW_FRAMEFORGE)) {
        function_key(50 + fk + (shift ? 12 : 0));
        return;
    }
    // the world editor, the briefing tool and the airfoil editor give the
    // function keys no meaning
    if (vk >= VK_F1 && vk <= VK_F12 &&
        (mnw_program == MNW_TERRAFORGE || mnw_program == MNW_METEOFORGE || mnw_program == MNW_CAMBERFORGE))
        return;

    const bool arrow = vk == VK_LEFT || vk == VK_UP || vk == VK_RIGHT || vk == VK_DOWN;
    int32_t kind = control ? 3 : 0;
    int32_t key = code;
    if (vk == VK_TAB || arrow || (vk >= VK_NUMPAD1 && vk <= VK_NUMPAD8 && vk != VK_NUMPAD7)) kind = 1;
    if (shift && arrow) key = vk == VK_UP ? 50000 : vk == VK_LEFT ? 50001 : vk == VK_DOWN ? 50002 : 50003;
    if (vk == VK_RETURN) return_hit = 1;

    if (mnw.top_win != 999) APPLICATION_handlekey(kind, kind == 1 ? key : int32_t((unsigned char)c));

    // the typed-text buffer
    if (c == '+' || c == '=' || c == '-' || c == '_' || arrow || vk == VK_TAB) return;
    const int32_t n = intlim(int32_t(strnlen(g_cs_input, MNW_PATH_LEN)), 0, MNW_PATH_LEN - 2);
    g_key_typed = -1;
    if (code == 0x3300 || code == 0x6D00 || code == k_delete_code) {
        // the last character goes whole, all the bytes of a UTF-8 one
        int32_t at = n - 1;
        while (at > 0 && n - at < 4 && ((unsigned char)g_cs_input[at] & 0xC0) == 0x80) --at;
        if (at >= 0 && utf8_char_len(g_cs_input + at) != n - at) at = n - 1;
        if (n > 0) g_cs_input[at] = 0;
    } else if (code != k_shift_code && code != 0x2400) {
        g_cs_input[n] = c;
        g_cs_input[n + 1] = 0;
        if (c) g_key_typed = n;
    }
    if (vk == VK_RETURN) MACIBM_handleclick(1);
}

void MACIBM_handlekey(int32_t vk)
{
    MACIBM_handlekey_with(vk, plat_key_down(VK_SHIFT), plat_key_down(VK_CONTROL));
}

// ---------------------------------------------------------------- the frame

namespace {

struct tick { int32_t menu_struct::*flag; float period; };
const tick k_ticks[] = {
    {&menu_struct::puff01, 10.0f}, {&menu_struct::puff02, 5.0f}, {&menu_struct::puff05, 2.0f},
    {&menu_struct::puff1, 1.0f},   {&menu_struct::puff2, 0.5f},  {&menu_struct::puff5, 0.2f},
    {&menu_struct::puff10, 0.1f},  {&menu_struct::puff20, 0.05f}, {&menu_struct::puff25, 0.04f},
};
constexpr int k_tick_dim = int(sizeof k_ticks / sizeof k_ticks[0]);

struct frame_state {
    bool   clock_started = false;
    double clock_start = 0;
    float  last_raise[k_tick_dim] = {};
    float  time1 = 0, time2 = 0;
    bool   last_time_set = false;
    float  last_time = 0;
    float  old_mx = 999, old_my = 999;
    int32_t o_lit_cus_panel = 0;
    bool    back_follows_scene = false;  // the scene now drawn gets the background over it
    double  rest_waited = 0;  // seconds the main loop waited at rest since the time step's last measure
};
frame_state fs;

// Whether the forward cockpit picture wanted is the lit one.
int32_t lit_cockpit_picture() { return (set.cockpit_lights_on && set.has_panel[8]) ? 1 : 0; }

bool modal_screen(int32_t w) { return w == 996 || w == 997 || w == 998 || w == 999; }

void pump_messages()
{
    plat_event ev;
    while (plat_poll_event(&ev)) {
        ++events_handled;
        IBM_handlewin(ev);
    }
    // the socket's datagrams into the receive ring, until none waits (a
    // flood is cut off after a bound and read on in the next frame)
    for (int n = 0; n < 4096 && plat_net_waiting(); ++n) net_interrupt(1);
}

// ---- the picture at rest
//
// A screen is drawn again only when something on it may have changed. An
// input (an event of the window: keys, the mouse, an exposure; a datagram
// heard from a peer's address; a joystick moved; a screen opened) starts a stretch of drawn frames long
// enough for what follows an input by itself (a press shown, the tool tip
// after a second of rest, a needle settling). Drawing whose picture follows
// the clock (the simulation's step, a pulsing colour, a text shown until a
// time) says so for the frame it is drawn in, and the next frame is drawn
// too; a picture that follows the clock in a box alone (a turning model, a
// pulsing cursor) is drawn alone (below). Otherwise the frame keeps the
// picture on show: it takes its events, runs its clock and counts as a
// frame, and nothing is drawn or swapped. Only when paced: unpaced runs
// (tests, benchmarks, fixed steps) draw every frame. A script's picture due
// in a frame is drawn whole. The stretch after an input is a time (a slow screen's
// frames are few) and a few frames (a press and its release shown).
constexpr int32_t rest_after_frames = 10;
constexpr double  rest_after_seconds = 1.5;

struct rest_state {
    int32_t quiet = 0;         // frames since the last input
    double  input_time = 0.0;  // time_sec of the last input
    bool    moves = false;     // this frame's picture follows the clock
    bool    moving = false;    // the last frame's did
    float   due = 1e30f;       // elapsed_time at which the picture changes by itself
    bool    kept = false;      // this frame keeps the picture on show
    float   job_due = 1e30f;   // elapsed_time of the step's next job at rest
    bool    rested = false;    // the frame just ended was at rest (its picture kept, or boxes alone)
};
rest_state rest;

// ---- boxes drawn alone
//
// A picture that follows the clock inside a box alone (a turning model, a
// pulsing cursor) is handed over with its drawing. A whole frame keeps, as
// it draws, what lay beneath each box. A frame at rest whose boxes are due
// puts each box's ground back and draws each box again clipped to it, with
// the frame's menu bar, cursor and tool tip over it: the very pixels a whole
// frame would draw there, since nothing else on the screen changed. Then
// the window shows those boxes alone, where the window system can do so,
// each box at its own period; elsewhere the whole frame's picture, kept at
// its end, is put back first, every box is drawn whenever one is due, and
// the buffers are swapped.
constexpr int k_box_dim = 4;

struct box_entry {
    float    x1, y1, x2, y2;  // design units, the screen's origin added
    int      px[4];           // the window pixels it clips to
    OGL_view view;            // the view the drawing was handed over in
    void (*draw)();
    int (*part)(int px[4], bool anew);  // the part of it that changes, or null
    int      last[4];         // the pixels the part covered in the box's last frame
    int      last_key;        // the rest of the picture then (-1: the part unknown)
    bool     part_asked;      // the part asked for since the box was handed over
    int      drawn[4];        // the pixels drawn in this frame of boxes
    float    period;          // seconds between its frames
    float    next;            // elapsed_time of its next frame
    bool     due;             // drawn in this frame of boxes
};

struct box_state {
    box_entry box[k_box_dim];
    int      declared = 0;      // boxes handed over by the frame drawn last
    int      n = 0;             // of them kept, with their grounds
    bool     apart = true;      // every box kept, none overlapping another
    float    period = 1e30f;    // the shortest period asked for
    bool     whole_kept = false;  // boxes may be drawn alone (where they are shown whole, the picture kept)
    bool     shown_alone = false; // the window shows boxes alone
    bool     drawing = false;   // a frame of boxes is drawing
    int32_t  back_buff = 0;     // the whole frame's cockpit background flag (menus)
    OGL_view overlay_view;      // the view the whole frame drew its menus and tool tip in
    char     tip[MNW_STR_LEN] = "";  // the whole frame's tool tip
};
box_state boxes;

// A drawn frame begins: its drawing hands its boxes over anew.
void boxes_frame_begins()
{
    boxes.declared = boxes.n = 0;
    boxes.apart = true;
    boxes.period = 1e30f;
    boxes.whole_kept = false;
}

void rest_input()
{
    rest.quiet = 0;
    rest.input_time = time_sec();
}

// After a frame's events: whether an input came with them.
void rest_after_events(uint64_t events_before, uint64_t datagrams_before)
{
    const bool moved = !MACIBM_is_editor() && JOY_moved();
    if (events_handled != events_before || net_datagrams_heard() != datagrams_before || moved) rest_input();
    else if (rest.quiet < rest_after_frames) ++rest.quiet;
}

// The end of a frame, drawn or not: its picture's motion goes to the next.
void rest_end_frame()
{
    rest.moving = rest.moves;
    rest.moves = false;
}

// The last frame's event flags, cleared before a frame takes its events.
void clear_frame_flags()
{
    rest.rested = false;
    return_hit = 0;
    escape_hit = 0;
    mnw.mouse_clicked = 0;
    mnw.mouse_lifted = 0;
    mnw.key_hit = 0;
}

// The events of a frame: the script's lines of this frame, the window's
// messages and the network (the companion programs have none).
void take_frame_events()
{
    // a test waiting at a sync line reads what the program wrote so far
    if (plat_script_sync_due()) {
        dat.flush();
        xer.flush();
        cyc.flush();
    }
    plat_script_frame();
    pump_messages();
    if (!MACIBM_is_editor()) net_listen();
}

bool keeps_picture()
{
    if (!plat_paced() || plat_script_shot_due()) return false;
    // a held button or key acts in every frame (a knob turning on, a drag)
    if (rest.moving || mnw.now_dragging || mnw.any_key_is_down) return false;
    if (rest.quiet < rest_after_frames || time_sec() - rest.input_time < rest_after_seconds) return false;
    return !(mnw.elapsed_time >= rest.due);
}

}  // namespace

bool frame_keeps_picture()
{
    if (keeps_picture()) return true;
    // the frame is drawn: its drawing says when its picture changes next,
    // and hands its boxes over
    rest.due = 1e30f;
    boxes_frame_begins();
    return false;
}

void frame_rest_restart()
{
    rest_input();
}

namespace {

// A still frame of a modal screen: the frame's events, the network and the
// clock as in a drawn frame, then nothing drawn.
void still_frame()
{
    clear_frame_flags();
    const uint64_t events_before = events_handled, datagrams_before = net_datagrams_heard();
    take_frame_events();
    rest_after_events(events_before, datagrams_before);
    if (have_done_first_update) MACIBM_frame_clock(time_sec());
    rest_end_frame();
    plat_still_frame();
}

}  // namespace

void modal_frame_end(bool drawn)
{
    if (drawn) MACIBM_event_proc();
    else still_frame();
}

void MACIBM_picture_moves() { rest.moves = true; }

void MACIBM_picture_changes_at(float t)
{
    if (t < rest.due) rest.due = t;
}

void MACIBM_picture_changes_on_tick(float period)
{
    for (int k = 0; k < k_tick_dim; ++k)
        if (k_ticks[k].period == period) MACIBM_picture_changes_at(fs.last_raise[k] + period);
}

int32_t MACIBM_picture_kept() { return rest.kept ? 1 : 0; }

void MACIBM_frame_job_at(float t)
{
    if (t < rest.job_due) rest.job_due = t;
}

void MACIBM_frame_job_on_tick(float period)
{
    for (int k = 0; k < k_tick_dim; ++k)
        if (k_ticks[k].period == period) MACIBM_frame_job_at(fs.last_raise[k] + period);
}

// ---- the wait at rest
//
// Between two frames at rest the main loop sleeps until the next thing due:
// the picture's change by itself, a box's next frame, the step's next job
// at rest; an input (an event of the window, a datagram, a termination
// signal) ends the wait at once. A datagram from an address in no slot is
// then read and dropped by the frame that follows, which stays at rest. Not while a script's lines are still to
// come (they come by frames), unpaced, or in the loops of a modal screen or
// a batch, whose frames keep the display's period. The longest wait is
// short enough for what says nothing of its time (the sound device's rest
// after the last sound ends).
constexpr double rest_wait_most = 0.25;

double frame_rest_wait_time()
{
    if (!rest.rested || !plat_paced() || plat_script_pending()) return 0.0;
    // a companion's frame at rest ran none of its step: its jobs say now
    // when they are due
    if (MACIBM_is_editor()) APPLICATION_rest_jobs();
    float due = fltmin2(rest.due, rest.job_due);
    if (boxes.whole_kept)
        for (int k = 0; k < boxes.n; ++k) due = fltmin2(due, boxes.box[k].next);
    // a little past the time due: the frame woken finds it passed
    const double wait = std::fmin(double(due) - (time_sec() - fs.clock_start) + 0.001, rest_wait_most);
    // a frame's own display period is waited out by the frame
    return wait > plat_refresh_period() ? wait : 0.0;
}

void frame_rest_wait()
{
    const double wait = frame_rest_wait_time();
    rest.rested = false;
    if (wait <= 0.0) return;
    const double t0 = time_sec();
    plat_wait_input(wait);
    fs.rest_waited += time_sec() - t0;
}

void MACIBM_picture_moves_within(float x1, float y1, float x2, float y2, float period, void (*draw)(),
                                 int (*part)(int px[4], bool anew))
{
    if (!draw) return;
    if (boxes.drawing) {
        draw();
        return;
    }
    // drawn into the work image: no picture on show to keep
    if (to_array) {
        MACIBM_picture_moves();
        draw();
        return;
    }
    ++boxes.declared;
    boxes.period = fltmin2(boxes.period, fltmax2(period, 0.0f));
    // unpaced, every frame is drawn whole anyway
    if (plat_paced() && boxes.apart) {
        if (boxes.n >= k_box_dim) {
            boxes.apart = false;
        } else {
            box_entry& b = boxes.box[boxes.n];
            b.x1 = x1 + mnw.win_x;
            b.y1 = y1 + mnw.win_y;
            b.x2 = x2 + mnw.win_x;
            b.y2 = y2 + mnw.win_y;
            OGL_window_box(b.x1, b.y1, b.x2, b.y2, b.px);
            // within the window
            const int wx = int(mnw.xres), wy = int(mnw.yres);
            const int px2 = intmin2(b.px[0] + b.px[2], wx), py2 = intmin2(b.px[1] + b.px[3], wy);
            b.px[0] = intlim(b.px[0], 0, wx);
            b.px[1] = intlim(b.px[1], 0, wy);
            b.px[2] = intmax2(px2 - b.px[0], 0);
            b.px[3] = intmax2(py2 - b.px[1], 0);
            for (int k = 0; k < boxes.n; ++k) {
                const int* o = boxes.box[k].px;
                if (b.px[0] < o[0] + o[2] && o[0] < b.px[0] + b.px[2] && b.px[1] < o[1] + o[3] && o[1] < b.px[1] + b.px[3])
                    boxes.apart = false;
            }
            OGL_view_get(&b.view);
            b.draw = draw;
            b.part = part;
            b.last_key = -1;
            b.part_asked = false;
            b.period = fltmax2(period, 0.0f);
            if (boxes.apart && OGL_copy_keep(OGL_COPY_BENEATH, b.px)) ++boxes.n;
            else boxes.apart = false;
        }
    }
    // the box's own motion is drawn by the frames of boxes
    const bool moves = rest.moves;
    draw();
    rest.moves = moves;
}

void MACIBM_frame_reset()
{
    fs = frame_state();
    rest = rest_state();
    boxes = box_state();
    have_done_first_update = 0;
}

void MACIBM_frame_clock(double now)
{
    if (!fs.clock_started) {
        fs.clock_started = true;
        fs.clock_start = now;
    }
    mnw.elapsed_time = float(now - fs.clock_start);

    // tick flags: raised once their period has passed since the last raise;
    // a late frame delays the later ticks, missed ones are not made up
    for (int k = 0; k < k_tick_dim; ++k) {
        int32_t& flag = mnw.*(k_ticks[k].flag);
        flag = 0;
        if (mnw.elapsed_time > fs.last_raise[k] + k_ticks[k].period) {
            flag = 1;
            fs.last_raise[k] = mnw.elapsed_time;
        }
    }

    if (mnw.top_win == 0) mnw.cntr++;
    if (mnw.cntr == 5) fs.time1 = mnw.elapsed_time;
    if (mnw.cntr == 6) {
        fs.time2 = mnw.elapsed_time;
        if (fs.time2 - fs.time1 < 0.4f) mnw.framerateOK = 1;
    }

    // the time step follows the frame period, by the fourth root of the
    // measured ratio every ten frames flown
    if (!fs.last_time_set) {
        fs.last_time_set = true;
        fs.last_time = mnw.elapsed_time - 10.0f * mnw.prd;
    }
    if (mnw.top_win == 0) {
        if (mnw.cntr % 10 == 0 && mnw.prd > 0) {
            // the waits at rest between frames are no frames' time
            const float took = mnw.elapsed_time - fs.last_time - float(fs.rest_waited);
            mnw.rtrat = fltlim(took / (10.0f * mnw.prd), 0.2f, 5.0f);
            mnw.prd = fltlim(mnw.prd * std::pow(mnw.rtrat, 0.25f), 0.001f, 0.08f);
            fs.last_time = mnw.elapsed_time;
            fs.rest_waited = 0;
        }
    } else {
        fs.last_time = mnw.elapsed_time;
        fs.rest_waited = 0;
    }
}

int32_t MACIBM_draws_back_buff(int32_t view_type)
{
    switch (view_type) {
    case 600: case 601: case 602: case 604: case 605: case 606:
    case 607: case 608: case 609: case 610: case 619:
        return 1;
    default:
        return 0;
    }
}

void MACIBM_scene_clip()
{
    if (!fs.back_follows_scene) return;
    // the cockpit picture is loaded anew after the scene when the cockpit
    // lights have just come on or gone off
    if (lit_cockpit_picture() != fs.o_lit_cus_panel) return;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (OGL_background_see_box(&x1, &y1, &x2, &y2)) OGL_frame_clip(x1, y1, x2, y2);
}

int32_t MACIBM_draws_instruments(int32_t view_type)
{
    return (view_type == 600 || view_type == 601 || view_type == 602 || view_type == 619) ? 1 : 0;
}

void MACIBM_draw_tool_tip()
{
    // a box 400 wide whose height grows with the text, left of the mouse,
    // kept inside the design space
    const float w = 400.0f;
    const float h = fltlim(float(int32_t(strnlen(mnw.help_message, MNW_STR_LEN)) / 50) * 10.0f + 20.0f, 60.0f, 200.0f);
    const float x = fltlim(mnw.mx - 400.0f, 10.0f - mnw.win_x, 1014.0f - mnw.win_x - 400.0f);
    const float y = fltlim(mnw.my, 10.0f - mnw.win_y, 748.0f - mnw.win_y - h);
    BTN_frame2(6, x - 10.0f, y - 10.0f, w + 20.0f, h + 20.0f, "");
    OGL_string(66, x + 3.0f, y + h - 10.0f, mnw.help_message, w - 6.0f, 104);
}

namespace {

// Steps 21 to 23 of the frame, over everything else.
void frame_overlays(int32_t draw_back_buff)
{
    // 21. the menu bar and the open menu
    // (a companion program shows its menu bar on its main screen always)
    const int32_t draw_menus =
        (mnw.top_win == 0 && (MACIBM_is_editor() || draw_back_buff || mnw.my > 750.0f + mnw.yoff)) ? 1 : 0;
    if (draw_menus || mnw.menu_up >= 0) draw_menu_bar();

    // 22. the cursor as a sprite where the system's is not shown
    if (is_3dfx) BTN_atlas_sprite(338, 348, 61, mnw.mx + 4.0f, mnw.my - 7.0f);

    // 23. the tool tip: the help text of the widget under the mouse, once
    // the mouse has rested on it for a second
    if (mnw.help_message[0] && mnw.elapsed_time - mnw.m_move_time > 1.0f) MACIBM_draw_tool_tip();
}

// The end of a whole frame that handed boxes over: its picture kept for the
// frames of boxes, or, where they cannot be drawn alone (a modal screen, too
// many boxes, no off-screen copies), the whole screen drawn at their period.
void boxes_after_whole_frame(int32_t draw_back_buff)
{
    if (boxes.declared == 0) return;
    if (boxes.apart && plat_paced() && !modal_screen(mnw.top_win)) {
        boxes.shown_alone = plat_can_show_boxes() != 0;
        const int whole[4] = {0, 0, int(mnw.xres), int(mnw.yres)};
        boxes.whole_kept = boxes.shown_alone || OGL_copy_keep(OGL_COPY_WHOLE, whole);
    }
    if (!boxes.whole_kept) {
        MACIBM_picture_changes_at(mnw.elapsed_time + boxes.period);
        return;
    }
    for (int k = 0; k < boxes.n; ++k) boxes.box[k].next = mnw.elapsed_time + boxes.box[k].period;
    boxes.back_buff = draw_back_buff;
    std::memcpy(boxes.tip, mnw.help_message, sizeof boxes.tip);
    boxes.tip[sizeof boxes.tip - 1] = 0;
}

// The picture of an open screen on show, kept off screen for its pressed
// close boxes (close_open_screen): where the window shows boxes alone, the
// pixels of its two close boxes, shown pressed by themselves; else the whole
// picture, swapped in with them. Kept as each picture of the screen is
// shown; for the screen opened last alone, and none for the flight, the
// companions' main screens and the modal screens, which have no close boxes.
int32_t screen_copy_opens = -1;  // mnw_screen_opens when the picture was kept; -1 none
bool    screen_copy_whole = false;

bool screen_has_close_boxes() { return mnw.top_win != 0 && !modal_screen(mnw.top_win); }

void screen_picture_keep_whole()
{
    screen_copy_opens = -1;
    if (!screen_has_close_boxes()) return;
    screen_copy_whole = plat_can_show_boxes() == 0;
    bool kept = true;
    if (screen_copy_whole) {
        const int whole[4] = {0, 0, int(mnw.xres), int(mnw.yres)};
        kept = OGL_copy_keep(OGL_COPY_SCREEN, whole);
    } else {
        for (int k = 0; kept && k < 2; ++k) {
            int px[4];
            BTN_zap_box_pixels(k, px);
            kept = OGL_copy_keep(OGL_COPY_SCREEN, px);
        }
    }
    if (kept) screen_copy_opens = mnw_screen_opens;
}

// A box shown alone: what it changed of the kept picture taken anew.
void screen_picture_keep_box(const int box[4])
{
    if (screen_copy_opens != mnw_screen_opens || !screen_has_close_boxes()) return;
    for (int k = 0; k < (screen_copy_whole ? 1 : 2); ++k) {
        int px[4] = {0, 0, int(mnw.xres), int(mnw.yres)};
        if (!screen_copy_whole) BTN_zap_box_pixels(k, px);
        const int x1 = intmax2(px[0], box[0]), y1 = intmax2(px[1], box[1]);
        const int x2 = intmin2(px[0] + px[2], box[0] + box[2]), y2 = intmin2(px[1] + px[3], box[1] + box[3]);
        if (x2 <= x1 || y2 <= y1) continue;
        const int both[4] = {x1, y1, x2 - x1, y2 - y1};
        if (!OGL_copy_keep(OGL_COPY_SCREEN, both)) screen_copy_opens = -1;
    }
}

// The smallest box of pixels holding a and b (either may be empty).
void pixel_union(const int a[4], const int b[4], int out[4])
{
    if (a[2] <= 0 || a[3] <= 0) {
        std::memcpy(out, b, 4 * sizeof(int));
        return;
    }
    if (b[2] <= 0 || b[3] <= 0) {
        std::memcpy(out, a, 4 * sizeof(int));
        return;
    }
    const int x1 = intmin2(a[0], b[0]), y1 = intmin2(a[1], b[1]);
    const int x2 = intmax2(a[0] + a[2], b[0] + b[2]), y2 = intmax2(a[1] + a[3], b[1] + b[3]);
    out[0] = x1;
    out[1] = y1;
    out[2] = x2 - x1;
    out[3] = y2 - y1;
}

// The pixels of box b a frame of boxes puts back, draws and shows: where
// its part is told in this frame and its last, with the rest of its
// picture the same, the part now and then within the box; else the whole
// box. Where the whole picture is put back and swapped, the whole box.
void box_part_drawn(box_entry& b)
{
    std::memcpy(b.drawn, b.px, sizeof b.drawn);
    if (!b.part || !boxes.shown_alone) return;
    int now[4] = {0, 0, 0, 0};
    const int key = b.part(now, !b.part_asked);
    b.part_asked = true;
    if (key >= 0 && key == b.last_key) {
        int both[4];
        pixel_union(b.last, now, both);
        const int x1 = intmax2(both[0], b.px[0]), y1 = intmax2(both[1], b.px[1]);
        const int x2 = intmin2(both[0] + both[2], b.px[0] + b.px[2]);
        const int y2 = intmin2(both[1] + both[3], b.px[1] + b.px[3]);
        b.drawn[0] = x1;
        b.drawn[1] = y1;
        b.drawn[2] = intmax2(x2 - x1, 0);
        b.drawn[3] = intmax2(y2 - y1, 0);
    }
    std::memcpy(b.last, now, sizeof b.last);
    b.last_key = key;
}

// A frame at rest draws the boxes alone when they are due; false when it
// keeps its picture instead (then, should a copy be gone, the next frame is
// drawn whole).
bool boxes_drawn_alone()
{
    if (!boxes.whole_kept) return false;
    int due = 0;
    for (int k = 0; k < boxes.n; ++k) {
        box_entry& b = boxes.box[k];
        b.due = !(mnw.elapsed_time < b.next);
        if (b.due) ++due;
    }
    if (due == 0) return false;
    // the whole picture put back brings back every box as the whole frame drew it
    if (!boxes.shown_alone)
        for (int k = 0; k < boxes.n; ++k) boxes.box[k].due = true;
    for (int k = 0; k < boxes.n; ++k)
        if (boxes.box[k].due) box_part_drawn(boxes.box[k]);
    const int whole[4] = {0, 0, int(mnw.xres), int(mnw.yres)};
    bool ok = boxes.shown_alone || OGL_copy_put_back(OGL_COPY_WHOLE, whole);
    for (int k = 0; ok && k < boxes.n; ++k)
        if (boxes.box[k].due) ok = OGL_copy_put_back(OGL_COPY_BENEATH, boxes.box[k].drawn);
    if (!ok) {
        boxes.whole_kept = false;
        MACIBM_picture_changes_at(0.0f);
        return false;
    }
    boxes.drawing = true;
    const bool moves = rest.moves;
    std::memcpy(mnw.help_message, boxes.tip, sizeof boxes.tip);
    for (int k = 0; k < boxes.n; ++k) {
        box_entry& b = boxes.box[k];
        if (!b.due) continue;
        b.next = mnw.elapsed_time + b.period;
        OGL_frame_clip_pixels(b.drawn);
        OGL_view_set(b.view);
        b.draw();
        OGL_view_set(boxes.overlay_view);
        frame_overlays(boxes.back_buff);
        OGL_frame_clip_end();
    }
    // the boxes' own motion is theirs to draw
    rest.moves = moves;
    boxes.drawing = false;
    return true;
}

// The boxes drawn alone shown: the boxes alone, or the whole picture put
// together swapped in; false when they cannot be shown (the next frame is
// then drawn whole).
bool boxes_shown()
{
    if (!boxes.shown_alone) {
        screen_picture_keep_whole();
        OGL_sbuf();
        return true;
    }
    int shown[k_box_dim][4];
    int n = 0;
    for (int k = 0; k < boxes.n; ++k)
        if (boxes.box[k].due) std::memcpy(shown[n++], boxes.box[k].drawn, sizeof shown[0]);
    if (plat_show_boxes(shown, n)) {
        for (int k = 0; k < n; ++k) screen_picture_keep_box(shown[k]);
        return true;
    }
    boxes.whole_kept = false;
    MACIBM_picture_changes_at(0.0f);
    return false;
}

// 10. the mouse's idle time: it restarts when the pointer moves half a pixel
void frame_mouse_idle()
{
    if (std::fabs(mnw.mx - fs.old_mx) > 0.5f || std::fabs(mnw.my - fs.old_my) > 0.5f) mnw.m_move_time = mnw.elapsed_time;
    fs.old_mx = mnw.mx;
    fs.old_my = mnw.my;
}

// 13. palette animation: the blinking colours at time t
void frame_palette(float t)
{
    const float a = 0.8f + 0.2f * std::sin(10.0f * t);
    const float b = 0.7f + 0.3f * std::sin(25.0f * t);
    const float c = 0.6f + 0.4f * std::sin(10.0f * t);
    OGL_assigncolor(54, 0.2f * a, a, 0.2f * a);
    OGL_assigncolor(55, 0.2f * b, b, 0.2f * b);
    OGL_assigncolor(56, a, 0.2f * a, 0.2f * a);
    OGL_assigncolor(57, b, 0.2f * b, 0.2f * b);
    OGL_assigncolor(58, c, c, c);
    OGL_assigncolor(59, c, 0.9f * c, 0.5f * c);
}

// A frame in which nothing on the screen changed keeps the picture on show.
// The simulator's step still does its work that draws nothing (the network,
// the joysticks' buttons while paused, the recording); a companion
// program's step is its screen alone.
void frame_at_rest()
{
    rest.kept = true;
    rest.rested = true;
    rest.job_due = 1e30f;
    if (!MACIBM_is_editor()) APPLICATION_update();
    rest.kept = false;
    // nothing sounding: the sound device stops mixing silence
    rest_sound();
    // the boxes that follow the clock, when due, drawn alone and shown
    const bool drawn = boxes_drawn_alone();
    rest_end_frame();
    if (drawn && boxes_shown()) return;
    plat_still_frame();
}

// A companion program's frame: its background and its screen, nothing else
void frame_editor_screen()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    double t = plat_layer_begin();
    OGL_plot_background();
    plat_layer_end("background", t);
    t = plat_layer_begin();
    APPLICATION_update();
    plat_layer_end("application", t);
}

// 17. a following station waits briefly for its master's snapshot
void frame_wait_for_master()
{
    if (net.use_ip[6] || net.use_ip[7] || net.use_ip[8] || net.use_ip[9]) {
        // on the real clock: a fixed frame step would never let it end
        const double t0 = plat_net_clock();
        bool timed_out = false;
        while (!set.snap_rcvd && !timed_out) {
            pump_messages();
            net_listen();
            if (plat_net_clock() > t0 + 0.05) timed_out = true;
        }
        set.snap_rcvd = 0;
    }
}

// 18. the scene, and the lit cockpit picture when it changes; draw_back_buff:
// the cockpit's background is drawn over the scene
void frame_scene(int32_t draw_back_buff)
{
    // with no plugin to take the background away, the scene is drawn
    // only where the background lets it show
    fs.back_follows_scene = draw_back_buff && !ZQPHasDrawingHook();
    const double t = plat_layer_begin();
    update_scene_3d();
    plat_layer_end("scene", t);
    fs.back_follows_scene = false;
    OGL_frame_clip_end();
    const int32_t n_lit_cus_panel = lit_cockpit_picture();
    if (n_lit_cus_panel != fs.o_lit_cus_panel) MACIBM_startwind(0, "from n_lit_cus_panel!=o_lit_cus_panel");
    fs.o_lit_cus_panel = n_lit_cus_panel;
}

// 20. the layers, each between the plugin drawing hooks; a zero answer
// before a layer suppresses it
void frame_layers(bool flying, int32_t draw_back_buff, int32_t draw_instruments)
{
    if (!flying || draw_back_buff) {
        if (ZQPDoDrawingHook(10)) {
            const double t = plat_layer_begin();
            OGL_plot_background();
            plat_layer_end("background", t);
        }
        ZQPDoDrawingHook(11);
    }
    if (draw_instruments) {
        if (ZQPDoDrawingHook(12)) {
            const double t = plat_layer_begin();
            update_panel();
            plat_layer_end("panel", t);
        } else update_panel_hidden();
        ZQPDoDrawingHook(13);
    } else {
        update_panel_hidden();
    }
    if (flying) {
        if (ZQPDoDrawingHook(14)) update_scene_2d();
        ZQPDoDrawingHook(15);
    }
}

// 15.-20. the simulator's frame: the scene, the cockpit and the screen on
// top (flying: the flight is on show); answers whether the cockpit's
// background is drawn
int32_t frame_simulator(bool flying)
{
    // 15. scene textures
    if (mnw.top_win == 0 || mnw.top_win == 23) texture_update();

    // 16. layer flags
    const int32_t draw_back_buff = (flying && MACIBM_draws_back_buff(con.view_type)) ? 1 : 0;
    const int32_t draw_instruments = (flying && MACIBM_draws_instruments(con.view_type)) ? 1 : 0;

    frame_wait_for_master();  // 17

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);  // a clear leaves the depth buffer alone while depth writes are off
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (flying) frame_scene(draw_back_buff);  // 18

    // 19. cockpit light tint, for the layers alone
    const float lit = set.cockpit_lights_on ? set.cockpit_lights : 0.0f;
    r_manual_lighting = fltmax2(r_manual_lighting, 0.8f * lit);
    g_manual_lighting = fltmax2(g_manual_lighting, 0.25f * lit);
    b_manual_lighting = fltmax2(b_manual_lighting, 0.25f * lit);
    const float r_keep = r_manual_lighting, g_keep = g_manual_lighting, b_keep = b_manual_lighting;
    if (set.cockpit_lights_on && set.has_panel[8] && draw_instruments) {
        r_manual_lighting = fltmax2(r_manual_lighting, lit);
        g_manual_lighting = fltmax2(g_manual_lighting, lit);
        b_manual_lighting = fltmax2(b_manual_lighting, lit);
    }

    frame_layers(flying, draw_back_buff, draw_instruments);  // 20
    r_manual_lighting = r_keep;
    g_manual_lighting = g_keep;
    b_manual_lighting = b_keep;
    APPLICATION_update();
    return draw_back_buff;
}

}  // namespace

void MACIBM_event_proc()
{
    // 1. events of this frame
    clear_frame_flags();
    if (mnw.top_win == -1) mnw.top_win = 0;

    // 2. sliding along the menu bar with a menu open switches menus
    menu_tracking();

    // 3, 4. messages and the network
    const uint64_t events_before = events_handled, datagrams_before = net_datagrams_heard();
    take_frame_events();
    rest_after_events(events_before, datagrams_before);

    // 5. nothing is timed or drawn before the first paint
    if (!have_done_first_update) return;

    // 6 to 9. wall clock, tick flags, frame count and time step
    MACIBM_frame_clock(time_sec());

    frame_mouse_idle();  // 10

    // 11, 12. tool tip text and dragging
    mnw.help_message[0] = 0;
    if (mnw.now_dragging) mnw.delay_dragging = (mnw.elapsed_time - mnw.m_down_time > 0.5f) ? 1 : 0;

    frame_palette(mnw.elapsed_time);  // 13

    // nothing on the screen changed: the frame keeps the picture on show. A
    // modal screen's own loop makes this choice before it draws.
    if (!modal_screen(mnw.top_win) && frame_keeps_picture()) {
        frame_at_rest();
        return;
    }

    const bool flying = mnw.top_win == 0 && !MACIBM_is_editor();
    int32_t draw_back_buff = 0;
    if (MACIBM_is_editor()) {
        if (!modal_screen(mnw.top_win)) frame_editor_screen();
    } else if (!modal_screen(mnw.top_win)) {
        draw_back_buff = frame_simulator(flying);  // 15 to 20
    }

    // 21 to 23.
    OGL_view_get(&boxes.overlay_view);
    frame_overlays(draw_back_buff);

    // 24.
    boxes_after_whole_frame(draw_back_buff);
    rest_end_frame();
    screen_picture_keep_whole();
    OGL_sbuf();
}

bool screen_close_boxes_pressed()
{
    if (screen_copy_opens != mnw_screen_opens || !screen_has_close_boxes()) return false;
    screen_copy_opens = -1;
    if (screen_copy_whole) {
        const int whole[4] = {0, 0, int(mnw.xres), int(mnw.yres)};
        if (!OGL_copy_put_back(OGL_COPY_SCREEN, whole)) return false;
        BTN_zap_boxes(1);
        OGL_sbuf();
        return true;
    }
    int px[2][4];
    for (int k = 0; k < 2; ++k) {
        BTN_zap_box_pixels(k, px[k]);
        if (!OGL_copy_put_back(OGL_COPY_SCREEN, px[k])) return false;
    }
    BTN_zap_boxes(1);
    return plat_show_boxes(px, 2) != 0;
}
