// For the tests of the simulator's screens in the shell's window: the shell
// opened once in English over a quiet world, alerts answered by themselves;
// a frame's back buffer read at design points of the open screen.
#ifndef SCREEN_FIXTURE_H
#define SCREEN_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "Kq_MNW.h"
#include "glkit.h"
#include "shellkit.h"
#include "testkit.h"
#include "world_fixture.h"

namespace screen_fixture {

// The back buffer after a frame at the window's size.
struct picture : glkit::picture {
    void grab()
    {
        static_cast<glkit::picture&>(*this) =
            glkit::grab(mnw.xres > 0 ? int(mnw.xres) : 1024, mnw.yres > 0 ? int(mnw.yres) : 768);
    }
    // the pixel at design point (x, y) of the open screen
    const unsigned char* at(float x, float y) const
    {
        return pixel(int((x + mnw.win_x + mnw.xoff) * mnw.xy_scale), int((y + mnw.win_y) * mnw.xy_scale));
    }
    bool is_clear(float x, float y) const
    {
        const unsigned char* p = at(x, y);
        return p && p[0] == 0 && p[1] == 255 && p[2] == 0;
    }
    // drawn pixels (not the clear colour) in a design rectangle
    int drawn(float x1, float y1, float x2, float y2) const
    {
        int n = 0;
        for (float y = y1; y <= y2; y += 1.0f)
            for (float x = x1; x <= x2; x += 1.0f)
                if (at(x, y) && !is_clear(x, y)) ++n;
        return n;
    }
    // pixels of a design rectangle that differ from another picture's
    int differ(const picture& o, float x1, float y1, float x2, float y2) const
    {
        int n = 0;
        for (float y = y1; y <= y2; y += 1.0f)
            for (float x = x1; x <= x2; x += 1.0f) {
                const unsigned char *a = at(x, y), *b = o.at(x, y);
                if (a && b && std::memcmp(a, b, 3) != 0) ++n;
            }
        return n;
    }
};

// The shell opened for the suite; a test starts with no click and the mouse
// off the screen, and ends back on the flight (screen 0).
class screens_test : public ::testing::Test {
protected:
    inline static bool shell = false;
    static void SetUpTestSuite()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        shell = testkit::open_english_shell();
        world_fixture::quiet_world();
    }
    void SetUp() override
    {
        NEED_WINDOW(shell);
        mnw.mouse_clicked = 0;
        mnw.mx = mnw.my = -100.0f;
    }
    void TearDown() override
    {
        if (shell) MACIBM_startwind(0, "test");
    }
};

}  // namespace screen_fixture

#endif
