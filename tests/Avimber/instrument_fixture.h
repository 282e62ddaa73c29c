// For the tests of the panel's instruments drawn in the shell's window: the
// user's aircraft and flight cleared, the current instrument at (400, 300)
// of the window at size 1, no menu, mouse or click display, a time step of
// 0.1 s at 1000 s into the run; and what one instrument routine drew, read
// back as quads.
#ifndef INSTRUMENT_FIXTURE_H
#define INSTRUMENT_FIXTURE_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"
#include "panel_start.h"
#include "panelkit.h"
#include "shellkit.h"

namespace panelkit {

// where the instrument sits in the window
inline constexpr float k_ox = 400.0f, k_oy = 300.0f;

class instrument_fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        panel_at_rest(k_ox, k_oy);
        mnw.prd = 0.1f;
        msc.time_run = 1000.0f;
    }
    void TearDown() override { mnw.win_x = mnw.win_y = 0.0f; }
    // the quads of one instrument routine run for type t
    template <class F> static std::vector<shape> run(int t, F f)
    {
        ins_type = t;
        return capture(f);
    }
    // the same needle drawn directly, for comparison
    static shape needle(float x, float y, float angle, int id)
    {
        auto q = capture([&] { plot_INS_needle(x, y, angle, id); });
        return q.at(0);
    }
    // whether q holds a shape with the corners of n, within tol in the
    // window
    static bool has_within(const std::vector<shape>& q, const shape& n, float tol)
    {
        for (const shape& s : q) {
            if (s.c.size() != n.c.size()) continue;
            bool same = true;
            for (size_t i = 0; i < s.c.size() && same; ++i)
                same = std::fabs(s.c[i].x - n.c[i].x) < tol && std::fabs(s.c[i].y - n.c[i].y) < tol &&
                       std::fabs(s.c[i].s - n.c[i].s) < 1e-5f;
            if (same) return true;
        }
        return false;
    }
};

}  // namespace panelkit

#endif
