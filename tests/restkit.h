// The frames at rest as a test sees them: the back buffer read back, the
// picture the window shows after boxes were shown alone (the whole frame's
// picture with those boxes from the buffer they were drawn in), and the
// pixels two pictures differ in. A recorder counts the swaps and showings of
// boxes that a test's link-time wraps of plat_swap and plat_show_boxes hand
// it, and keeps the pictures they found.
#ifndef QUENMARK_RESTKIT_H
#define QUENMARK_RESTKIT_H

#include <GL/gl.h>

#include <cstring>
#include <vector>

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

    void on_swap()
    {
        ++swaps;
        if (read) swapped = read_back();
    }
    void on_show(const int (*box)[4], int n)
    {
        ++shows;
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

}  // namespace restkit

#endif
