// The frames at rest as a test sees them: the back buffer read back, the
// picture the window shows after boxes were shown alone (the whole frame's
// picture with those boxes from the buffer they were drawn in), and the
// pixels two pictures differ in. A recorder counts the swaps and showings of
// boxes that a test's link-time wraps of plat_swap and plat_show_boxes hand
// it, and keeps the pictures they found. A test may hold the program's clock
// (its link-time wrap of plat_time_sec) and step the shell's frames on it.
#ifndef QUENMARK_RESTKIT_H
#define QUENMARK_RESTKIT_H

#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "Kq_MNW.h"
#include "platform.h"

namespace restkit {

// The back buffer as drawn so far: RGB, the bottom row first.
inline std::vector<unsigned char> read_back()
{
    int w = 0, h = 0;
    plat_window_size(&w, &h);
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Pixels (not bytes) that differ; -1 when the pictures differ in size.
inline long pixels_differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    if (a.size() != b.size()) return -1;
    long n = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
    return n;
}

struct recorder {
    int  swaps = 0;   // swaps of the buffers
    int  shows = 0;   // showings of boxes alone
    bool read = false;  // read the back buffer at each of them
    std::vector<unsigned char> swapped, at_show;  // the buffer at the last swap and showing
    std::vector<std::vector<int>> shown;          // x, y, w, h of the boxes of the last showing
    void (*each)() = nullptr;  // called at each swap and showing, when set

    void on_swap()
    {
        ++swaps;
        if (each) each();
        if (read) swapped = read_back();
    }
    void on_show(const int (*box)[4], int n)
    {
        ++shows;
        if (each) each();
        if (read) at_show = read_back();
        shown.clear();
        for (int k = 0; k < n; ++k) shown.push_back({box[k][0], box[k][1], box[k][2], box[k][3]});
    }
    // What the window shows: the whole picture with the boxes of the last
    // showing pasted in from the buffer they were drawn in.
    std::vector<unsigned char> shown_over(const std::vector<unsigned char>& whole) const
    {
        std::vector<unsigned char> out = whole;
        int w = 0, h = 0;
        plat_window_size(&w, &h);
        for (const std::vector<int>& b : shown)
            for (int y = b[1]; y < b[1] + b[3] && y < h; ++y) {
                const size_t at = (size_t(y) * size_t(w) + size_t(b[0])) * 3, n = size_t(b[2]) * 3;
                if (at + n <= out.size() && at + n <= at_show.size()) std::memcpy(&out[at], &at_show[at], n);
            }
        return out;
    }
};

// The program's clock as the test holds it.
struct held_clock {
    bool   held = false;
    double now = 0.0;
};

enum frame_kind { KEPT, WHOLE, BOXES };

// One frame of the shell, dt seconds after the last on the held clock: drawn
// whole, its boxes alone, or its picture kept.
inline frame_kind frame(held_clock& clock, recorder& seen, double dt)
{
    clock.now += dt;
    const int swaps = seen.swaps, shows = seen.shows;
    MACIBM_event_proc();
    return seen.swaps != swaps ? WHOLE : seen.shows != shows ? BOXES : KEPT;
}

// Frames dt apart until one is not drawn whole: the frames drawn whole till
// then (-1 when the rest never came within 200).
inline int whole_frames_until_rest(held_clock& clock, recorder& seen, double dt)
{
    for (int k = 0; k < 200; ++k)
        if (frame(clock, seen, dt) != WHOLE) return k;
    return -1;
}

}  // namespace restkit

// The link-time wraps of a test program: the swaps and showings of boxes
// handed to recorder `seen`, and, with the second, the program's clock read
// from held_clock `clock` while it is held.
#define RESTKIT_SWAP_WRAPS(seen)                                                   \
    extern "C" void __real__Z9plat_swapv();                                        \
    extern "C" void __wrap__Z9plat_swapv()                                         \
    {                                                                              \
        (seen).on_swap();                                                          \
        __real__Z9plat_swapv();                                                    \
    }                                                                              \
    extern "C" int __real__Z15plat_show_boxesPA4_Kii(const int (*box)[4], int n);  \
    extern "C" int __wrap__Z15plat_show_boxesPA4_Kii(const int (*box)[4], int n)   \
    {                                                                              \
        (seen).on_show(box, n);                                                    \
        return __real__Z15plat_show_boxesPA4_Kii(box, n);                          \
    }
#define RESTKIT_CLOCK_WRAP(clock)                                                                \
    extern "C" double __real__Z13plat_time_secv();                                               \
    extern "C" double __wrap__Z13plat_time_secv()                                                \
    {                                                                                            \
        return (clock).held ? (clock).now : __real__Z13plat_time_secv();                         \
    }

// A test program on the held clock: its clock g_clock and recorder g_seen,
// their wraps, and frame(dt) and whole_frames_until_rest(dt) on them.
#define RESTKIT_HELD_CLOCK_TEST                                                                                   \
    namespace {                                                                                                   \
    restkit::held_clock g_clock; /* the program's clock is the test's while held */                               \
    restkit::recorder   g_seen;  /* the swaps and showings of boxes alone, and their pictures */                  \
    }                                                                                                             \
    RESTKIT_CLOCK_WRAP(g_clock)                                                                                   \
    RESTKIT_SWAP_WRAPS(g_seen)                                                                                    \
    namespace {                                                                                                   \
    using restkit::BOXES;                                                                                         \
    using restkit::KEPT;                                                                                          \
    using restkit::WHOLE;                                                                                         \
    [[maybe_unused]] restkit::frame_kind frame(double dt) { return restkit::frame(g_clock, g_seen, dt); }         \
    [[maybe_unused]] int whole_frames_until_rest(double dt)                                                       \
    {                                                                                                             \
        return restkit::whole_frames_until_rest(g_clock, g_seen, dt);                                             \
    }                                                                                                             \
    }

#endif
