// Window, OpenGL context, event pump with the key translation, message box,
// clock and the scripted test hooks.
#include "platform.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <GL/gl.h>
#include <GL/glx.h>

#include <poll.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>
#include <vector>

#include "plat_net.h"

namespace {

SDL_Window*   g_win = nullptr;
SDL_GLContext g_ctx = nullptr;
bool          g_video = false;
std::deque<plat_event> g_queue;
unsigned char g_keys[256];

// ---- clock
const auto g_t0 = std::chrono::steady_clock::now();
long long g_frames_swapped = 0;

// ---- script
// A scripted click is a press in its frame and a release in the next; the
// release is queued before that next frame's own lines.
enum { SC_KEY, SC_KEYDOWN, SC_KEYUP, SC_CHAR, SC_DOWN, SC_MOVE, SC_UP, SC_SHOT, SC_QUIT, SC_SYNC };
struct script_line {
    int frame;
    int order;  // 0: a click's release, queued first in its frame; 1: a line of the script
    int kind;
    int a, b;
    int button;   // 0 left, 1 right
    int click;    // a press whose release follows in the next frame
    char text[256];
};
std::vector<script_line> g_script;
bool g_script_loaded = false;
// A script read in stages: the file stays open after a sync line, and the
// lines after it are read when the sync's frame comes (from a pipe, they
// may be written only then).
FILE* g_script_file = nullptr;
int  g_script_line_no = 0;
bool g_sync_waiting = false;  // a sync line read, the lines after it not yet
int  g_sync_frame = 0;        // its frame
char g_sync_file[256];        // the file that is told the sync's frame has come
int  g_frame = -1;         // frames since the first paint, -1 before it
int  g_queued_frame = -1;  // last frame whose script events were queued
constexpr size_t k_script_max = 100000;
unsigned char g_script_held[256];  // keys the script holds down (keydown lines)

// ---- termination signals: the handler only raises the flag; the event
// poll turns the raise into one close request
volatile sig_atomic_t g_quit_signal = 0;
bool g_signals_installed = false;

// ---- frame pacing: the swap waits for the display where the driver does
// so; otherwise frames are spaced to the display's refresh period
bool   g_paced = false;
int    g_vsync_accepted = 0;            // the driver took the swap interval 1
int    g_interval = 0;                  // the swap interval set now
double g_refresh_period = 1.0 / 60.0;  // seconds per refresh of the window's display
std::chrono::steady_clock::time_point g_last_frame;
bool   g_have_last_frame = false;
double g_swap_wait = 0.0;  // the last paced swaps' time in the driver's swap, running mean

struct vk_name { const char* name; int vk; };
const vk_name k_vk_names[] = {
    {"BACK", 0x08}, {"BACKSPACE", 0x08}, {"TAB", 0x09}, {"RETURN", 0x0D}, {"ENTER", 0x0D},
    {"SHIFT", 0x10}, {"CONTROL", 0x11}, {"CTRL", 0x11}, {"MENU", 0x12}, {"ALT", 0x12},
    {"PAUSE", 0x13}, {"CAPITAL", 0x14}, {"ESCAPE", 0x1B}, {"ESC", 0x1B}, {"SPACE", 0x20},
    {"PRIOR", 0x21}, {"PAGEUP", 0x21}, {"NEXT", 0x22}, {"PAGEDOWN", 0x22}, {"END", 0x23},
    {"HOME", 0x24}, {"LEFT", 0x25}, {"UP", 0x26}, {"RIGHT", 0x27}, {"DOWN", 0x28},
    {"INSERT", 0x2D}, {"DELETE", 0x2E},
    {"NUMPAD0", 0x60}, {"NUMPAD1", 0x61}, {"NUMPAD2", 0x62}, {"NUMPAD3", 0x63}, {"NUMPAD4", 0x64},
    {"NUMPAD5", 0x65}, {"NUMPAD6", 0x66}, {"NUMPAD7", 0x67}, {"NUMPAD8", 0x68}, {"NUMPAD9", 0x69},
    {"MULTIPLY", 0x6A}, {"ADD", 0x6B}, {"SUBTRACT", 0x6D}, {"DECIMAL", 0x6E}, {"DIVIDE", 0x6F},
    {"F1", 0x70}, {"F2", 0x71}, {"F3", 0x72}, {"F4", 0x73}, {"F5", 0x74}, {"F6", 0x75},
    {"F7", 0x76}, {"F8", 0x77}, {"F9", 0x78}, {"F10", 0x79}, {"F11", 0x7A}, {"F12", 0x7B},
    {"NUMLOCK", 0x90}, {"SCROLL", 0x91},
    {"OEM_1", 0xBA}, {"OEM_PLUS", 0xBB}, {"OEM_COMMA", 0xBC}, {"OEM_MINUS", 0xBD},
    {"OEM_PERIOD", 0xBE}, {"OEM_2", 0xBF}, {"OEM_3", 0xC0}, {"OEM_4", 0xDB}, {"OEM_5", 0xDC},
    {"OEM_6", 0xDD}, {"OEM_7", 0xDE},
};

// SDL scancode to Windows virtual-key code, US layout.
int vk_from_scancode(SDL_Scancode sc)
{
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return '0';
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 0x70 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 0x61 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return 0x0D;
    case SDL_SCANCODE_ESCAPE: return 0x1B;
    case SDL_SCANCODE_BACKSPACE: return 0x08;
    case SDL_SCANCODE_TAB: return 0x09;
    case SDL_SCANCODE_SPACE: return 0x20;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return 0x10;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return 0x11;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return 0x12;
    case SDL_SCANCODE_PAUSE: return 0x13;
    case SDL_SCANCODE_CAPSLOCK: return 0x14;
    case SDL_SCANCODE_PAGEUP: return 0x21;
    case SDL_SCANCODE_PAGEDOWN: return 0x22;
    case SDL_SCANCODE_END: return 0x23;
    case SDL_SCANCODE_HOME: return 0x24;
    case SDL_SCANCODE_LEFT: return 0x25;
    case SDL_SCANCODE_UP: return 0x26;
    case SDL_SCANCODE_RIGHT: return 0x27;
    case SDL_SCANCODE_DOWN: return 0x28;
    case SDL_SCANCODE_INSERT: return 0x2D;
    case SDL_SCANCODE_DELETE: return 0x2E;
    case SDL_SCANCODE_KP_0: return 0x60;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x6A;
    case SDL_SCANCODE_KP_PLUS: return 0x6B;
    case SDL_SCANCODE_KP_MINUS: return 0x6D;
    case SDL_SCANCODE_KP_PERIOD: return 0x6E;
    case SDL_SCANCODE_KP_DIVIDE: return 0x6F;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 0x90;
    case SDL_SCANCODE_SCROLLLOCK: return 0x91;
    case SDL_SCANCODE_SEMICOLON: return 0xBA;
    case SDL_SCANCODE_EQUALS: return 0xBB;
    case SDL_SCANCODE_COMMA: return 0xBC;
    case SDL_SCANCODE_MINUS: return 0xBD;
    case SDL_SCANCODE_PERIOD: return 0xBE;
    case SDL_SCANCODE_SLASH: return 0xBF;
    case SDL_SCANCODE_GRAVE: return 0xC0;
    case SDL_SCANCODE_LEFTBRACKET: return 0xDB;
    case SDL_SCANCODE_BACKSLASH: return 0xDC;
    case SDL_SCANCODE_RIGHTBRACKET: return 0xDD;
    case SDL_SCANCODE_APOSTROPHE: return 0xDE;
    default: return 0;
    }
}

// Keys that produce a character message of their own on Windows but no text
// input in SDL.
int control_char_for_vk(int vk)
{
    switch (vk) {
    case 0x08: return 8;
    case 0x09: return 9;
    case 0x0D: return 13;
    case 0x1B: return 27;
    default: return 0;
    }
}

void push(const plat_event& e) { g_queue.push_back(e); }

// The held state of a key follows the key messages as they are taken
// (plat_poll_event), so a key pressed and released in one frame is seen
// down by the handling of its own press only.
void push_key(int vk, bool down)
{
    plat_event e{};
    e.type = down ? PLAT_EV_KEYDOWN : PLAT_EV_KEYUP;
    e.vk = vk;
    push(e);
    if (down) {
        int c = control_char_for_vk(vk);
        if (c) { plat_event ce{}; ce.type = PLAT_EV_CHAR; ce.ch = c; push(ce); }
    }
}

// The key of the US layout that types c, and whether it takes Shift; 0
// when no key types it.
int vk_for_char(int c, bool* shift)
{
    *shift = false;
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if (c >= 'A' && c <= 'Z') { *shift = true; return c; }
    if (c >= '0' && c <= '9') return c;
    if (c == ' ') return 0x20;
    static const char shifted_digits[] = ")!@#$%^&*(";
    if (const char* d = c ? std::strchr(shifted_digits, c) : nullptr) {
        *shift = true;
        return '0' + int(d - shifted_digits);
    }
    struct oem { char plain, shifted; int vk; };
    static const oem oems[] = {
        {';', ':', 0xBA}, {'=', '+', 0xBB}, {',', '<', 0xBC}, {'-', '_', 0xBD}, {'.', '>', 0xBE}, {'/', '?', 0xBF},
        {'`', '~', 0xC0}, {'[', '{', 0xDB}, {'\\', '|', 0xDC}, {']', '}', 0xDD}, {'\'', '"', 0xDE},
    };
    for (const oem& o : oems) {
        if (c == o.plain) return o.vk;
        if (c == o.shifted) { *shift = true; return o.vk; }
    }
    return 0;
}

// A typed character as the keyboard gives it: its key pressed (with Shift
// when the character needs it and the script does not hold Shift already),
// the character, the key released.
void push_typed_char(int c, bool shift_held)
{
    bool shift = false;
    const int vk = vk_for_char(c, &shift);
    const bool press_shift = vk && shift && !shift_held;
    if (press_shift) push_key(0x10, true);
    if (vk) push_key(vk, true);
    plat_event ce{};
    ce.type = PLAT_EV_CHAR;
    ce.ch = c;
    push(ce);
    if (vk) push_key(vk, false);
    if (press_shift) push_key(0x10, false);
}

void push_mouse(int type, int x, int y, int button)
{
    plat_event e{};
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    e.design = 1;
    push(e);
}

void script_error(int line_no, const char* what, const char* line)
{
    std::fprintf(stderr, "QUENMARK_SCRIPT line %d: %s: %s\n", line_no, what, line);
}

// Reads a whole decimal integer at *p (after blanks) into *out, moving *p
// past it; false when there is none or it is out of range.
bool script_int(const char** p, int* out)
{
    const char* s = *p;
    while (*s == ' ' || *s == '\t') ++s;
    if (!(*s == '-' || *s == '+' || (*s >= '0' && *s <= '9'))) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (end == s || errno == ERANGE || v < -1000000 || v > 1000000) return false;
    if (*end && *end != ' ' && *end != '\t') return false;
    *out = int(v);
    *p = end;
    return true;
}

// Reads one word (up to blanks) into out; false when there is none or it
// does not fit.
bool script_word(const char** p, char* out, size_t outsz)
{
    const char* s = *p;
    while (*s == ' ' || *s == '\t') ++s;
    size_t n = 0;
    while (s[n] && s[n] != ' ' && s[n] != '\t') ++n;
    if (n == 0 || n >= outsz) return false;
    std::memcpy(out, s, n);
    out[n] = 0;
    *p = s + n;
    return true;
}

bool script_at_end(const char* p)
{
    while (*p == ' ' || *p == '\t') ++p;
    return *p == 0;
}

// Parses one line (its end already removed). Returns 1 with s filled, 0 for
// a blank line, -1 after reporting a bad one.
int script_parse(const char* line, int line_no, script_line* s)
{
    const char* p = line;
    if (script_at_end(p)) return 0;
    *s = script_line{};
    char word[16];
    if (!script_int(&p, &s->frame) || s->frame < 0) {
        script_error(line_no, "no frame number", line);
        return -1;
    }
    if (!script_word(&p, word, sizeof word)) {
        script_error(line_no, "unknown command", line);
        return -1;
    }
    struct kind_name { const char* name; int kind; int button; int click; };
    static const kind_name kinds[] = {
        {"key", SC_KEY, 0, 0},    {"keydown", SC_KEYDOWN, 0, 0}, {"keyup", SC_KEYUP, 0, 0}, {"char", SC_CHAR, 0, 0},
        {"click", SC_DOWN, 0, 1}, {"rclick", SC_DOWN, 1, 1},     {"down", SC_DOWN, 0, 0},   {"move", SC_MOVE, 0, 0},
        {"up", SC_UP, 0, 0},      {"shot", SC_SHOT, 0, 0},       {"quit", SC_QUIT, 0, 0},
        {"sync", SC_SYNC, 0, 0},
    };
    const kind_name* k = nullptr;
    for (const kind_name& c : kinds)
        if (!std::strcmp(c.name, word)) k = &c;
    if (!k) {
        script_error(line_no, "unknown command", line);
        return -1;
    }
    s->kind = k->kind;
    s->button = k->button;
    s->click = k->click;
    switch (s->kind) {
    case SC_KEY: case SC_KEYDOWN: case SC_KEYUP: {
        char name[32];
        if (!script_word(&p, name, sizeof name) || !script_at_end(p)) {
            script_error(line_no, "expected one key name", line);
            return -1;
        }
        s->a = plat_vk_from_name(name);
        if (!s->a) {
            script_error(line_no, "unknown key", line);
            return -1;
        }
        return 1;
    }
    case SC_CHAR: {
        // the character after the one blank; a missing one stands for a
        // blank. A character beyond plain ASCII (its UTF-8 bytes) comes as
        // the system's text of a key, without a key of its own.
        if (*p == ' ' || *p == '\t') ++p;
        s->a = *p ? (unsigned char)*p : ' ';
        size_t n = *p ? 1 : 0;
        while (n < 4 && ((unsigned char)p[n] & 0xC0) == 0x80) ++n;
        std::memcpy(s->text, p, n);
        s->text[n] = 0;
        if (*p && !script_at_end(p + n)) {
            script_error(line_no, "expected one character", line);
            return -1;
        }
        return 1;
    }
    case SC_DOWN: case SC_MOVE: case SC_UP:
        if (!script_int(&p, &s->a) || !script_int(&p, &s->b) || !script_at_end(p)) {
            script_error(line_no, "expected X Y", line);
            return -1;
        }
        return 1;
    case SC_SHOT: case SC_SYNC: {
        while (*p == ' ' || *p == '\t') ++p;
        size_t n = std::strlen(p);
        while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\t')) --n;
        if (n == 0 || n >= sizeof s->text) {
            script_error(line_no, "expected a file name", line);
            return -1;
        }
        std::memcpy(s->text, p, n);
        s->text[n] = 0;
        return 1;
    }
    default:  // quit
        if (!script_at_end(p)) {
            script_error(line_no, "nothing may follow quit", line);
            return -1;
        }
        return 1;
    }
}

// Reads lines of the open script up to its end or up to a sync line, which
// is kept aside: the lines after it are read when its frame comes. A line
// for a frame before `from` plays in that frame.
void script_read_on(int from)
{
    FILE* f = g_script_file;
    if (!f) return;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        ++g_script_line_no;
        size_t n = std::strlen(line);
        if (n > 0 && line[n - 1] == '\n') {
            line[--n] = 0;
        } else if (!std::feof(f)) {
            // longer than any line the hook knows: skip the rest of it
            int c;
            while ((c = std::fgetc(f)) != EOF && c != '\n') {}
            script_error(g_script_line_no, "line too long", line);
            continue;
        }
        if (n > 0 && line[n - 1] == '\r') line[--n] = 0;
        script_line s;
        if (script_parse(line, g_script_line_no, &s) != 1) continue;
        if (s.kind == SC_SYNC) {
            g_sync_waiting = true;
            g_sync_frame = s.frame;
            std::snprintf(g_sync_file, sizeof g_sync_file, "%s", s.text);
            break;
        }
        if (g_script.size() + 2 > k_script_max) {
            std::fprintf(stderr, "QUENMARK_SCRIPT: more than %zu lines, the rest is skipped\n", k_script_max);
            break;
        }
        s.order = 1;
        if (s.frame < from) s.frame = from;
        g_script.push_back(s);
        if (s.click) {
            script_line up = s;
            up.kind = SC_UP;
            up.frame = s.frame + 1;
            up.order = 0;
            g_script.push_back(up);
        }
    }
    if (!g_sync_waiting) {
        std::fclose(f);
        g_script_file = nullptr;
    }
    // per frame: the releases of the clicks of the frame before, then the
    // frame's own lines in the order written
    std::stable_sort(g_script.begin(), g_script.end(), [](const script_line& x, const script_line& y) {
        return x.frame != y.frame ? x.frame < y.frame : x.order < y.order;
    });
}

void script_load()
{
    if (g_script_loaded) return;
    g_script_loaded = true;
    const char* path = std::getenv("QUENMARK_SCRIPT");
    if (!path || !path[0]) return;
    g_script_file = std::fopen(path, "r");
    if (!g_script_file) { std::fprintf(stderr, "QUENMARK_SCRIPT: cannot open %s\n", path); return; }
    script_read_on(0);
}

// At a sync line's frame, or the first frame after it when frames passed
// without events (a load's progress screens): the file it names is told the
// frame that begins (a line with its number, written whole), then the lines
// after it are read, waiting for them when the script is a pipe. A line
// read then for a frame already gone plays in this one.
void script_sync(int frame)
{
    while (g_sync_waiting && frame >= g_sync_frame) {
        g_sync_waiting = false;
        if (FILE* out = std::fopen(g_sync_file, "w")) {
            std::fprintf(out, "%d\n", frame);
            std::fclose(out);
        } else {
            std::fprintf(stderr, "QUENMARK_SCRIPT: cannot write %s\n", g_sync_file);
        }
        // the lines of the frames gone are played: a long run keeps only
        // those to come
        g_script.erase(std::remove_if(g_script.begin(), g_script.end(),
                                      [frame](const script_line& l) { return l.frame < frame; }),
                       g_script.end());
        script_read_on(frame);
    }
}

// Queues the lines of every frame up to this one not queued yet: a frame
// number passed over (a widget that swaps to show its press at once counts
// a frame) loses none of its lines.
void script_queue(int frame)
{
    if (frame < 0 || frame <= g_queued_frame) return;
    const int from = g_queued_frame + 1;
    g_queued_frame = frame;
    for (const script_line& s : g_script) {
        if (s.frame < from || s.frame > frame) continue;
        plat_event e{};
        switch (s.kind) {
        case SC_KEY:
            push_key(s.a, true);
            push_key(s.a, false);
            break;
        case SC_KEYDOWN:
            push_key(s.a, true);
            g_script_held[s.a & 0xFF] = 1;
            break;
        case SC_KEYUP:
            push_key(s.a, false);
            g_script_held[s.a & 0xFF] = 0;
            break;
        case SC_CHAR:
            if (s.a < 128) {
                push_typed_char(s.a, g_script_held[0x10] != 0);
                break;
            }
            for (const char* c = s.text; *c; ++c) {
                plat_event ce{};
                ce.type = PLAT_EV_CHAR;
                ce.ch = (unsigned char)*c;
                push(ce);
            }
            break;
        case SC_DOWN:
            push_mouse(PLAT_EV_MOUSEDOWN, s.a, s.b, s.button);
            break;
        case SC_MOVE:
            push_mouse(PLAT_EV_MOUSEMOVE, s.a, s.b, 0);
            break;
        case SC_UP:
            push_mouse(PLAT_EV_MOUSEUP, s.a, s.b, s.button);
            break;
        case SC_QUIT:
            e.type = PLAT_EV_QUIT; push(e);
            break;
        default:
            break;
        }
    }
}

// The first SIGTERM or SIGINT raises the flag and gives both signals back
// their default action, so the next one ends the process at once (a quit
// that waits for an answer cannot hold it). Only async-signal-safe calls.
void on_quit_signal(int)
{
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTERM, &dfl, nullptr);
    sigaction(SIGINT, &dfl, nullptr);
    g_quit_signal = 1;
}

// SIGTERM and SIGINT end the program through its own quit command, as a
// close request does.
void install_quit_signals()
{
    if (g_signals_installed) return;
    g_signals_installed = true;
    struct sigaction sa{};
    sa.sa_handler = on_quit_signal;
    sigemptyset(&sa.sa_mask);
    sigaddset(&sa.sa_mask, SIGTERM);
    sigaddset(&sa.sa_mask, SIGINT);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

// The swap interval that goes with the pacing: 1 (wait for the display)
// when paced, 0 otherwise.
void apply_swap_interval()
{
    if (!g_ctx) return;
    g_vsync_accepted = (g_paced && SDL_GL_SetSwapInterval(1) == 0) ? 1 : 0;
    if (!g_vsync_accepted) SDL_GL_SetSwapInterval(0);
    g_interval = g_vsync_accepted;
}

// The swap interval for the next swap (0 or 1), set only when it changes.
void swap_interval(int interval)
{
    if (!g_ctx || !g_vsync_accepted || g_interval == interval) return;
    if (SDL_GL_SetSwapInterval(interval) == 0) g_interval = interval;
}

// A frame that came sooner than the display could show it waits out the
// rest of the period. A swap that waits for the display spaces the frames by
// a whole period already, so the wait is kept a little shorter than the
// period and never adds to that.
void wait_out_period()
{
    using clock = std::chrono::steady_clock;
    clock::time_point now = clock::now();
    const auto gap = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(0.95 * g_refresh_period));
    if (g_have_last_frame && now - g_last_frame < gap) {
        std::this_thread::sleep_until(g_last_frame + gap);
        now = clock::now();
    }
    g_last_frame = now;
    g_have_last_frame = true;
}

// After a paced swap: the time it spent in the driver, then the wait.
void pace_frame(std::chrono::steady_clock::time_point before_swap)
{
    const double in_swap = std::chrono::duration<double>(std::chrono::steady_clock::now() - before_swap).count();
    g_swap_wait += (in_swap - g_swap_wait) * 0.05;
    wait_out_period();
}

// Video drivers that draw nowhere: SDL falls back on them when there is no
// display, which would leave the program running unseen. Taken only when
// SDL_VIDEODRIVER names one.
bool headless_driver(const char* name)
{
    static const char* const headless[] = {"offscreen", "dummy", "evdev"};
    if (!name) return true;
    for (const char* h : headless)
        if (!strcasecmp(name, h)) return true;
    return false;
}

// Why the last window could not be opened: the step and SDL's reason.
char g_window_failure[256] = "";
char g_threads_refused[16] = "";  // the LP_NUM_THREADS a user set and the renderer does not use

bool window_failed(const char* step, const char* why)
{
    std::snprintf(g_window_failure, sizeof g_window_failure, "%s: %s", step, why && why[0] ? why : "no reason given");
    return false;
}

bool video_init()
{
    if (g_video) return true;
    // Mesa's software renderer (llvmpipe, the renderer wherever there is no
    // graphics card) rasterises on threads of its own unless LP_NUM_THREADS
    // says otherwise, and with them it damages the heap now and then: the
    // drawing thread frees a finished part's fence (its mutex and condition,
    // a block of 112 bytes) while a rasteriser thread still signals it (a
    // locked mutex destroyed, as ThreadSanitizer shows in the driver), and a
    // later allocation of that size aborts or faults ("corrupted
    // double-linked list"). Flying under load with one rasteriser thread,
    // that ended a few flights in a hundred at a fixed step and up to a third
    // of those paced, also with LP_NUM_THREADS set by the user; none without
    // one. So the renderer draws on the drawing thread whatever
    // LP_NUM_THREADS says; a user's other setting is noted for the log. Set
    // before the display is opened, so that the driver reads it when it
    // starts.
    if (const char* asked = std::getenv("LP_NUM_THREADS"); asked && asked[0] && std::strcmp(asked, "0") != 0) {
        // the setting as the user gave it, in printable characters
        size_t n = 0;
        for (; asked[n] && n + 1 < sizeof g_threads_refused; ++n)
            g_threads_refused[n] = (asked[n] > ' ' && asked[n] < 127) ? asked[n] : '?';
        g_threads_refused[n] = '\0';
    }
    setenv("LP_NUM_THREADS", "0", 1);
    // the platform handles the termination signals itself
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_ClearError();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return window_failed("no display to draw on", SDL_GetError());
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!(asked && asked[0]) && headless_driver(driver)) {
        char why[96];
        std::snprintf(why, sizeof why, "only the video driver \"%s\", which draws nowhere", driver ? driver : "none");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return window_failed("no display to draw on", why);
    }
    g_video = true;
    return true;
}

void pump_sdl()
{
    if (!g_video) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        plat_event e{};
        switch (ev.type) {
        case SDL_QUIT:
            // follows the window's own close request below (and the
            // termination signals are the platform's own): one close, one
            // quit command
            break;
        case SDL_WINDOWEVENT:
            // a scripted run takes its paints from the window's opening
            // alone: an exposure the display sends late would land in a
            // frame of its own choosing and redo the open screen there
            if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
                if (g_script.empty()) { e.type = PLAT_EV_PAINT; push(e); }
            }
            else if (ev.window.event == SDL_WINDOWEVENT_CLOSE) { e.type = PLAT_EV_QUIT; push(e); }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int vk = vk_from_scancode(ev.key.keysym.scancode);
            if (vk) push_key(vk, ev.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT: {
            // every byte of the text, UTF-8 as the system gives it
            for (const char* c = ev.text.text; *c; ++c) {
                e.type = PLAT_EV_CHAR;
                e.ch = (unsigned char)*c;
                push(e);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // a scripted run takes its pointer from the script alone: the
            // display's own pointer (where a window happens to open under
            // it) would move the scripted clicks
            if (!g_script.empty()) break;
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? PLAT_EV_MOUSEDOWN : PLAT_EV_MOUSEUP;
            e.x = ev.button.x; e.y = ev.button.y;
            e.button = ev.button.button == SDL_BUTTON_RIGHT ? 1 : 0;
            push(e);
            break;
        case SDL_MOUSEMOTION:
            if (!g_script.empty()) break;
            e.type = PLAT_EV_MOUSEMOVE; e.x = ev.motion.x; e.y = ev.motion.y; push(e);
            break;
        default:
            break;
        }
    }
}

}  // namespace

int plat_display_available()
{
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return ((d && d[0]) || (w && w[0])) ? 1 : 0;
}

int plat_mode_listed(int w, int h, int bpp)
{
    if (!video_init()) return 0;
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
        if (m.w == w && m.h == h && int(SDL_BITSPERPIXEL(m.format)) == bpp) return 1;
    }
    return 0;
}

void plat_restore_display_mode()
{
    if (g_win && (SDL_GetWindowFlags(g_win) & SDL_WINDOW_FULLSCREEN)) SDL_SetWindowFullscreen(g_win, 0);
}

const char* plat_window_failure() { return g_window_failure; }

const char* plat_renderer_threads_refused() { return g_threads_refused; }

int plat_window_open(const char* title, int xres, int yres, int full_screen)
{
    script_load();
    if (g_win) return 1;
    g_window_failure[0] = '\0';
    if (!video_init()) return 0;
    install_quit_signals();
    static bool gl_library_held = false;
    if (!gl_library_held) gl_library_held = SDL_GL_LoadLibrary(nullptr) == 0;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (full_screen) flags |= SDL_WINDOW_FULLSCREEN;
    const int depths[2] = {32, 24};
    SDL_ClearError();
    for (int d : depths) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, d);
        g_win = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, xres, yres, flags);
        if (!g_win) continue;
        g_ctx = SDL_GL_CreateContext(g_win);
        if (g_ctx) break;
        SDL_DestroyWindow(g_win);
        g_win = nullptr;
    }
    if (!g_win) {
        window_failed("no window with an OpenGL context", SDL_GetError());
        return 0;
    }
    SDL_GL_MakeCurrent(g_win, g_ctx);
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(g_win, &mode) == 0 && mode.refresh_rate >= 20 && mode.refresh_rate <= 500)
        g_refresh_period = 1.0 / double(mode.refresh_rate);
    apply_swap_interval();
    g_have_last_frame = false;
    SDL_StartTextInput();
    plat_event e{};
    e.type = PLAT_EV_PAINT;
    push(e);
    return 1;
}

void plat_window_close()
{
    // The display connection and the OpenGL library stay loaded until the
    // process ends: unloading the driver while the process runs on only
    // loses what it still holds.
    if (g_ctx) { SDL_GL_DeleteContext(g_ctx); g_ctx = nullptr; }
    if (g_win) { SDL_DestroyWindow(g_win); g_win = nullptr; }
}

void* plat_gl_proc(const char* name)
{
    if (!g_ctx || !name) return nullptr;
    return SDL_GL_GetProcAddress(name);
}

int plat_window_is_open() { return g_win ? 1 : 0; }

void plat_window_size(int* w, int* h)
{
    int ww = 0, hh = 0;
    if (g_win) SDL_GL_GetDrawableSize(g_win, &ww, &hh);
    if (w) *w = ww;
    if (h) *h = hh;
}

void plat_swap()
{
    if (g_win) {
        swap_interval(1);
        const auto before = std::chrono::steady_clock::now();
        SDL_GL_SwapWindow(g_win);
        if (g_paced) pace_frame(before);
    }
    ++g_frames_swapped;
    if (g_frame >= 0) ++g_frame;
}

namespace {

// Boxes of the back buffer shown in the window without a swap, through the
// GLX extension that copies a box of it to the window (X11 with a Mesa
// driver); looked up once for each context.
struct box_show_struct {
    SDL_GLContext ctx = nullptr;  // the context it was looked up for
    Display*      dpy = nullptr;
    GLXDrawable   drawable = 0;
    void (*copy_sub)(Display*, GLXDrawable, int, int, int, int) = nullptr;
};
box_show_struct g_box_show;

const box_show_struct& box_show()
{
    box_show_struct& b = g_box_show;
    if (b.ctx == g_ctx) return b;
    b = box_show_struct();
    b.ctx = g_ctx;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!g_ctx || !driver || std::strcmp(driver, "x11") != 0) return b;
    typedef Display* (*display_fn)();
    typedef GLXDrawable (*drawable_fn)();
    typedef const char* (*extensions_fn)(Display*, int);
    const auto display = reinterpret_cast<display_fn>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    const auto drawable = reinterpret_cast<drawable_fn>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    const auto extensions = reinterpret_cast<extensions_fn>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!display || !drawable || !extensions) return b;
    Display* dpy = display();
    const GLXDrawable d = drawable();
    if (!dpy || !d) return b;
    // the name as a whole word of the list
    const char* list = extensions(dpy, DefaultScreen(dpy));
    const char* name = "GLX_MESA_copy_sub_buffer";
    const size_t len = std::strlen(name);
    bool listed = false;
    for (const char* p = list; p && (p = std::strstr(p, name)) != nullptr; p += len)
        if ((p == list || p[-1] == ' ') && (p[len] == ' ' || p[len] == 0)) listed = true;
    if (!listed) return b;
    b.copy_sub = reinterpret_cast<void (*)(Display*, GLXDrawable, int, int, int, int)>(
        SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (b.copy_sub) {
        b.dpy = dpy;
        b.drawable = d;
    }
    return b;
}

}  // namespace

int plat_can_show_boxes() { return g_win && box_show().copy_sub ? 1 : 0; }

int plat_show_boxes(const int (*box)[4], int n)
{
    if (!g_win || n < 0) return 0;
    const box_show_struct& b = box_show();
    if (!b.copy_sub) return 0;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(g_win, &w, &h);
    for (int k = 0; k < n; ++k) {
        const int x1 = std::max(box[k][0], 0), y1 = std::max(box[k][1], 0);
        const int x2 = std::min(box[k][0] + box[k][2], w), y2 = std::min(box[k][1] + box[k][3], h);
        if (x2 > x1 && y2 > y1) b.copy_sub(b.dpy, b.drawable, x1, y1, x2 - x1, y2 - y1);
    }
    if (g_paced) wait_out_period();
    ++g_frames_swapped;
    if (g_frame >= 0) ++g_frame;
    return 1;
}

void plat_swap_at_once()
{
    if (g_win) {
        swap_interval(0);
        SDL_GL_SwapWindow(g_win);
    }
    ++g_frames_swapped;
    if (g_frame >= 0) ++g_frame;
}

void plat_still_frame(int at_once)
{
    if (g_win && g_paced && !at_once) wait_out_period();
    ++g_frames_swapped;
    if (g_frame >= 0) ++g_frame;
}

long long plat_frame_count() { return g_frames_swapped; }

void plat_set_paced(int on)
{
    const bool paced = on && plat_fixed_step() <= 0.0;
    if (paced == g_paced) return;
    g_paced = paced;
    g_have_last_frame = false;
    g_swap_wait = 0.0;
    apply_swap_interval();
}

int plat_paced() { return g_paced ? 1 : 0; }

int plat_vsync_accepted(double* swap_wait)
{
    if (swap_wait) *swap_wait = g_swap_wait;
    return g_vsync_accepted;
}

double plat_refresh_period() { return g_refresh_period; }

int plat_poll_event(plat_event* ev)
{
    if (g_quit_signal) {
        g_quit_signal = 0;
        plat_event q{};
        q.type = PLAT_EV_QUIT;
        push(q);
    }
    if (g_queue.empty()) pump_sdl();
    if (g_queue.empty()) return 0;
    *ev = g_queue.front();
    g_queue.pop_front();
    if ((ev->type == PLAT_EV_KEYDOWN || ev->type == PLAT_EV_KEYUP) && ev->vk > 0 && ev->vk < 256)
        g_keys[ev->vk] = ev->type == PLAT_EV_KEYDOWN ? 1 : 0;
    if (ev->type == PLAT_EV_PAINT && g_frame < 0) {
        g_frame = 0;
        script_queue(0);
    }
    return 1;
}

namespace {

// The descriptor of the window system's connection, whose readiness says an
// event of the window came; -1 where there is none to wait on (a display
// other than X11).
int window_event_fd()
{
    if (!g_win) return -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(g_win, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return -1;
    return ConnectionNumber(info.info.x11.display);
}

}  // namespace

int plat_wait_input(double seconds)
{
    if (g_quit_signal || !g_queue.empty()) return 1;
    if (!g_win || !g_paced) return 1;
    const int window_fd = window_event_fd();
    if (window_fd < 0) return 1;
    // what the window system sent so far taken in: the connection is read
    // to its end and the requests sent, so only a new event makes it ready
    pump_sdl();
    if (g_quit_signal || !g_queue.empty() || plat_net_waiting()) return 1;
    pollfd fds[2] = {{window_fd, POLLIN, 0}, {plat_net_wait_fd(), POLLIN, 0}};
    const nfds_t n = fds[1].fd >= 0 ? 2 : 1;
    const int ms = int(std::ceil(std::max(seconds, 0.0) * 1000.0));
    // a termination signal ends the wait at once (poll is never restarted)
    return poll(fds, n, ms) != 0 ? 1 : 0;
}

int plat_key_down(int vk) { return (vk > 0 && vk < 256) ? g_keys[vk] : 0; }

int plat_vk_from_name(const char* name)
{
    if (!name || !name[0]) return 0;
    if (!name[1]) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    }
    const char* n = name;
    if (!strncasecmp(n, "VK_", 3)) n += 3;
    for (const vk_name& v : k_vk_names)
        if (!strcasecmp(v.name, n)) return v.vk;
    return 0;
}

double plat_time_sec()
{
    double step = plat_fixed_step();
    if (step > 0) return plat_fixed_clock_start() + double(g_frames_swapped) * step;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_t0).count();
}

void plat_message_box(const char* title, const char* text)
{
    if (!plat_auto_ok() && plat_display_available()) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text, g_win) == 0) return;
    }
    std::fprintf(stderr, "%s\n%s\n", title ? title : "", text ? text : "");
    std::fflush(stderr);
}

void plat_beep()
{
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

void plat_exit(int status)
{
    // the window and its context end with the process
    std::fflush(nullptr);
    std::exit(status);
}

void plat_script_frame()
{
    script_load();
    script_sync(g_frame);
    script_queue(g_frame);
}

int plat_script_sync_due()
{
    script_load();
    return g_sync_waiting && g_frame >= 0 && g_frame >= g_sync_frame ? 1 : 0;
}

void plat_script_after_draw()
{
    if (g_frame < 0 || !g_win) return;
    for (const script_line& s : g_script) {
        if (s.frame != g_frame || s.kind != SC_SHOT) continue;
        int w = 0, h = 0;
        plat_window_size(&w, &h);
        if (w <= 0 || h <= 0) continue;
        std::vector<unsigned char> px(size_t(w) * size_t(h) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        if (!plat_write_bmp24(s.text, w, h, px.data()))
            std::fprintf(stderr, "QUENMARK_SCRIPT: cannot write %s\n", s.text);
    }
}

int plat_script_frame_number() { return g_frame; }

int plat_script_shot_due()
{
    if (g_frame < 0) return 0;
    for (const script_line& s : g_script)
        if (s.frame == g_frame && s.kind == SC_SHOT) return 1;
    return 0;
}

int plat_script_pending()
{
    script_load();
    // the lines of the frame to come are queued as it begins; a click's
    // release comes in the frame after its line's; lines after a sync are
    // still to be read
    if (g_sync_waiting) return 1;
    for (const script_line& s : g_script)
        if (s.frame + (s.click ? 1 : 0) >= g_frame) return 1;
    return 0;
}

int plat_auto_ok()
{
    const char* v = std::getenv("QUENMARK_AUTO_OK");
    return (v && v[0] == '1') ? 1 : 0;
}

double plat_fixed_step()
{
    static int read = 0;
    static double step = 0;
    if (!read) {
        read = 1;
        const char* v = std::getenv("QUENMARK_FIXED_STEP");
        if (v && v[0]) {
            char* end = nullptr;
            double d = std::strtod(v, &end);
            if (end != v && d > 0 && d < 10) step = d;
        }
    }
    return step;
}

double plat_fixed_clock_start()
{
    static int read = 0;
    static double start = 0;
    if (!read) {
        read = 1;
        const char* v = std::getenv("QUENMARK_CLOCK_START");
        if (v && v[0]) {
            char* end = nullptr;
            const double d = std::strtod(v, &end);
            if (end != v && d >= 0 && d < 1e6) start = d;
        }
    }
    return start;
}
