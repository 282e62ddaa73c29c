// The window's picture for the tests that draw with GL: the back buffer read
// into packed RGB bytes, probed by pixel and kept as a 24-bit BMP in the
// test's working folder.
#ifndef QUENMARK_GLKIT_H
#define QUENMARK_GLKIT_H

#include <GL/gl.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform.h"
#include "runkit.h"
#include "testkit.h"

namespace glkit {

struct picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;  // RGB, bottom row first

    // the RGB of the pixel at window point (x, y), y up; nullptr outside
    const unsigned char* pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= w || y >= h) return nullptr;
        return &px[(size_t(y) * size_t(w) + size_t(x)) * 3];
    }
    // kept under name in the test's working folder
    void save(const std::string& name) const { plat_write_bmp24(testkit::here(name).c_str(), w, h, px.data()); }
};

// The back buffer's w x h pixels from the bottom left, once drawing ended.
inline picture grab(int w, int h)
{
    picture p;
    p.w = w;
    p.h = h;
    p.px.assign(size_t(w) * size_t(h) * 3, 0);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, p.px.data());
    return p;
}

// The glyph index of a character in the general mapping of the interface
// fonts: the blank (and any character not listed) 0, digits 1 to 10, then
// capital and small letters in turn from 11, then the punctuation from 63.
inline int general_glyph(char c)
{
    if (c >= '0' && c <= '9') return 1 + (c - '0');
    if (c >= 'A' && c <= 'Z') return 9 + 2 * (c - 'A' + 1);
    if (c >= 'a' && c <= 'z') return 10 + 2 * (c - 'a' + 1);
    const std::string punctuation = "!@#$%^&*()-_+=[]|\\':;<.>,?/`";
    const size_t k = punctuation.find(c);
    return c != 0 && k != std::string::npos ? 63 + int(k) : 0;
}

// The characters of a line of text drawn in a general font whose cells lie
// in the interface atlas from (s0, t0) (6 x 11, 21 a row), its first cell's
// lower left at the drawn point (x, y): the indices of those whose cell does
// not read as its glyph (fewer than 63 of its 66 pixels agree: ink where
// brighter than midway between the darkest and the brightest pixel of the
// line's cells). lum(x, y) gives a drawn point's brightness. {-1} when the
// line's cells hold no text at all, or the atlas cannot be read.
template <class L>
std::vector<int> unread_chars(const std::string& text, int s0, int t0, int x, int y, L lum)
{
    static testkit::shot_image atlas;
    if (atlas.w == 0 &&
        !testkit::read_shot(QUENMARK_PROGRAM_FOLDER "Resources/bitmaps/general_interface.BMP", &atlas))
        return {-1};
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 6 * int(text.size()); ++i)
        for (int j = 0; j < 11; ++j) {
            const double l = lum(x + i, y + j);
            lo = l < lo ? l : lo;
            hi = l > hi ? l : hi;
        }
    if (hi - lo < 30) return {-1};
    const double mid = (lo + hi) / 2;
    std::vector<int> out;
    for (size_t k = 0; k < text.size(); ++k) {
        const int n = general_glyph(text[k]), s = s0 + (n % 21) * 6, t = t0 + (n / 21) * 11;
        int same = 0;
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 11; ++j) {
                const std::vector<int> a = atlas.at(s + i, t + j);
                const bool ink = !(a[0] == 255 && a[1] == 0 && a[2] == 255);
                same += (lum(x + 6 * int(k) + i, y + j) > mid) == ink;
            }
        if (same < 63) out.push_back(int(k));
    }
    return out;
}

}  // namespace glkit

#endif
