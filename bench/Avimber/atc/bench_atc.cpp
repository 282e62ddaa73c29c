// The controllers' costs: speakstring on the real voice (it hands the text to
// the voice's worker and never waits for the speech), and get_active_rway
// with a full navaid table of 25000 entries (a localizer among them near the
// airport), as the scene and every phrase with a runway call it; and the
// request list's vectors page drawn with a full airport table of 18000
// entries, 100 of them in the loaded region (the page walks the whole table
// every frame while it is open), in a window of the display.
#include <benchmark/benchmark.h>

#include <utility>

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "DO_ATC.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "shellkit.h"

namespace {

void BM_speakstring(benchmark::State& state)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    init_con_constants();
    MACIBM_open_streams();
    mnw.sound_avail = init_sound();
    mnw.voice_avail = mnw.sound_avail ? initspeechsynth() : 0;
    if (!mnw.voice_avail) {
        state.SkipWithError("no speech voice");
        dispose_sound();
        return;
    }
    mnw.voice_on = 1;
    const char* texts[2] = {"Cessna one seven two sierra papa, turn left heading 2 7 0, descend and maintain 3000.",
                            "Call the ball, I L S 1 0 8 point 0 0, heading 0 8 2"};
    int k = 0;
    for (auto _ : state) {
        speakstring(texts[k]);
        k ^= 1;
        benchmark::ClobberMemory();
    }
    dispose_sound();
    mnw.sound_avail = 0;
}
BENCHMARK(BM_speakstring)->Unit(benchmark::kMicrosecond);

void BM_get_active_rway(benchmark::State& state)
{
    init_con_constants();
    apt_wrl_max = 0;
    apt_lo_ind[0] = 0;
    apt_hi_ind[0] = 3;
    const float hdg[4] = {90.0f, 40.0f, 160.0f, 0.0f};
    for (int r = 0; r < 4; ++r) {
        std::snprintf(rwy_numstr[r], sizeof rwy_numstr[r], "%02d ", int(hdg[r] / 10.0f));
        rwy_hdng[r] = hdg[r];
        rwy_len[r] = 2000.0f + 300.0f * float(r);
        rwy_lat[r] = 34.0f;
        rwy_lon[r] = -118.0f;
    }
    // navaids spread over the world, every tenth a localizer or ILS
    nav_wrl_max = NAV_WRL_DIM - 1;
    for (int n = 0; n < NAV_WRL_DIM; ++n) {
        nav_type[n] = n % 10 == 0 ? 4 + (n / 10) % 2 : 3;
        nav_lat[n] = -80.0f + 160.0f * float((int64_t(n) * 7919) % NAV_WRL_DIM) / float(NAV_WRL_DIM);
        nav_lon[n] = -179.0f + 358.0f * float((int64_t(n) * 104729) % NAV_WRL_DIM) / float(NAV_WRL_DIM);
        nav_hdng[n] = float((n * 37) % 360);
    }
    nav_type[12340] = 5;
    nav_lat[12340] = 34.02f;
    nav_lon[12340] = -118.0f;
    nav_hdng[12340] = 220.0f;
    atm.wnddir[0] = 270.0f;
    atm.wndspd[0] = 10.0f;
    atm.use_real_wx = 0;
    int rwy = 0, dir = 0, has_ils = 0, nav = 0;
    for (auto _ : state) {
        get_active_rway(0, &rwy, &dir, &has_ils, &nav, 0);
        benchmark::DoNotOptimize(std::as_const(rwy));
        benchmark::DoNotOptimize(std::as_const(dir));
    }
    if (nav != 12340 || rwy != 1 || dir != -1) state.SkipWithError("unexpected runway choice");
}
BENCHMARK(BM_get_active_rway)->Unit(benchmark::kMicrosecond);

void BM_plot_atc_options(benchmark::State& state)
{
    if (!testkit::open_english_shell()) {
        state.SkipWithError("no display");
        return;
    }
    init_con_constants();
    mnw.win_x = mnw.win_y = 0;
    apt_wrl_max = APT_WRL_DIM - 1;
    for (int a = 0; a < APT_WRL_DIM; ++a) {
        std::snprintf(apt_name[a], sizeof apt_name[a], "AIRPORT NUMBER %05d", a);
        apt_inreg[a] = a % (APT_WRL_DIM / 100) == 0;
        apt_twr[a] = a % 2;
        apt_lo_ind[a] = apt_hi_ind[a] = 0;
    }
    atc.menu_up = 1;
    atc.menu_level = 6;
    atc.sel_i = 1;
    atc.sel_j = 7;
    mnw.mx = mnw.my = 0.0f;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        plot_atc_options(0);
        glFinish();
    }
    if (atc.sel_i != 1 || atc.sel_j != 7) state.SkipWithError("the selection moved");
}
BENCHMARK(BM_plot_atc_options)->Unit(benchmark::kMicrosecond);

}  // namespace
