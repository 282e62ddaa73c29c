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

}  // namespace glkit

#endif
