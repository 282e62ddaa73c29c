// A display driver that exchanges the buffers at each swap, as a test
// double: after a swap the back buffer's contents are undefined (often the
// frame before last), so a picture swapped, or shown box by box, with any
// part not drawn again since the last swap shows an old frame there. The
// test program's link-time wraps of plat_swap, plat_swap_at_once and
// plat_show_boxes (MARKKIT_SWAP_WRAPS) fill the back buffer with a marker
// colour after each real swap, and look at each picture about to be shown
// for marker pixels: those pictures are listed, and, with a folder given,
// written to it (a line each in "marked.txt", the first few as pictures).
#ifndef QUENMARK_MARKKIT_H
#define QUENMARK_MARKKIT_H

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform.h"
#include "restkit.h"

namespace markkit {

// The marker: a colour the programs' pictures never hold exactly.
inline constexpr unsigned char k_marker[3] = {255, 0, 255};

struct marking {
    bool on = false;                  // marking and looking, from now on
    std::string dir;                  // where the pictures with marker pixels go ("" nowhere)
    int pictures = 0;                 // of them written
    int shown = 0;                    // pictures shown (swapped, or boxes alone) while on
    std::vector<std::string> marked;  // "<script frame> <how shown> <marker pixels>", each
    std::vector<unsigned char> px;    // the pixels last read back (kept: a picture is read at every swap)
};

// Marker pixels of the RGB rows px (n pixels, packed). The scan goes from
// one byte 255 to the next (memchr): a picture is looked at in every frame.
inline long marker_pixels(const unsigned char* px, size_t n)
{
    long found = 0;
    const unsigned char* p = px;
    const unsigned char* const end = px + 3 * n;
    while (p < end) {
        const void* hit = std::memchr(p, k_marker[0], size_t(end - p));
        if (!hit) break;
        const size_t at = size_t(static_cast<const unsigned char*>(hit) - px);
        const unsigned char* pixel = px + at - at % 3;
        found += pixel[0] == k_marker[0] && pixel[1] == k_marker[1] && pixel[2] == k_marker[2];
        p = pixel + 3;
    }
    return found;
}

// The marker pixels of the back buffer's box x, y, bw, bh (window pixels from
// the bottom left, clipped to w x h), read into m.px.
inline long marker_pixels_in(marking& m, int w, int h, int bx, int by, int bw, int bh)
{
    const int x1 = std::max(bx, 0), y1 = std::max(by, 0);
    const int x2 = std::min(bx + bw, w), y2 = std::min(by + bh, h);
    if (x2 <= x1 || y2 <= y1) return 0;
    const size_t n = size_t(x2 - x1) * size_t(y2 - y1);
    if (m.px.size() < 3 * n) m.px.resize(3 * n);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x1, y1, x2 - x1, y2 - y1, GL_RGB, GL_UNSIGNED_BYTE, m.px.data());
    return marker_pixels(m.px.data(), n);
}

// The picture about to be shown (the whole back buffer, or its n boxes when
// box is given) looked at for marker pixels.
inline void look_at_picture(marking& m, const char* how, const int (*box)[4], int n)
{
    if (!m.on) return;
    ++m.shown;
    int w = 0, h = 0;
    plat_window_size(&w, &h);
    if (w <= 0 || h <= 0) return;
    GLint read_buffer = GL_BACK, pack = 4;
    glGetIntegerv(GL_READ_BUFFER, &read_buffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    long marked = 0;
    if (box) {
        for (int k = 0; k < n; ++k) marked += marker_pixels_in(m, w, h, box[k][0], box[k][1], box[k][2], box[k][3]);
    } else {
        marked = marker_pixels_in(m, w, h, 0, 0, w, h);
    }
    // the whole picture, for the pictures written
    std::vector<unsigned char> px;
    if (marked != 0 && !m.dir.empty() && m.pictures < 4) px = restkit::read_back();
    glReadBuffer(GLenum(read_buffer));
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
    if (marked == 0) return;
    const std::string line = std::to_string(plat_script_frame_number()) + " " + how + " " + std::to_string(marked);
    m.marked.push_back(line);
    if (m.dir.empty()) return;
    std::ofstream(m.dir + "/marked.txt", std::ios::app) << line << '\n';
    if (m.pictures < 4) {
        const std::string name = m.dir + "/marked " + std::to_string(m.pictures++) + ".bmp";
        plat_write_bmp24(name.c_str(), w, h, px.data());
    }
}

// The back buffer after a swap: the marker everywhere, the drawing state
// left as it was.
inline void mark_back_buffer(const marking& m)
{
    if (!m.on) return;
    GLfloat clear[4] = {0, 0, 0, 0};
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(k_marker[0] / 255.0f, k_marker[1] / 255.0f, k_marker[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace markkit

// The link-time wraps of a test program whose swaps leave the marker in the
// back buffer, looked at through marking `m`. The boxes shown alone come
// from the back buffer, which their showing keeps.
#define MARKKIT_SWAP_WRAPS(m)                                                      \
    extern "C" void __real__Z9plat_swapv();                                        \
    extern "C" void __wrap__Z9plat_swapv()                                         \
    {                                                                              \
        markkit::look_at_picture((m), "swap", nullptr, 0);                         \
        __real__Z9plat_swapv();                                                    \
        markkit::mark_back_buffer(m);                                              \
    }                                                                              \
    extern "C" void __real__Z17plat_swap_at_oncev();                               \
    extern "C" void __wrap__Z17plat_swap_at_oncev()                                \
    {                                                                              \
        markkit::look_at_picture((m), "swap-at-once", nullptr, 0);                 \
        __real__Z17plat_swap_at_oncev();                                           \
        markkit::mark_back_buffer(m);                                              \
    }                                                                              \
    extern "C" int __real__Z15plat_show_boxesPA4_Kii(const int (*box)[4], int n);  \
    extern "C" int __wrap__Z15plat_show_boxesPA4_Kii(const int (*box)[4], int n)   \
    {                                                                              \
        markkit::look_at_picture((m), "boxes", box, n);                            \
        return __real__Z15plat_show_boxesPA4_Kii(box, n);                          \
    }

#endif
