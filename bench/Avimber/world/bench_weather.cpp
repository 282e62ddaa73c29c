// The weather and smoke layers drawn from the trainer on KSBD's runway in
// the simulator brought up in this process, in a 1024 by 768 view of 60
// degrees along the eye's heading: a broken layer 3000 ft above the field
// at 25 nm visibility and 8000 live smoke puffs 200 to 3000 m ahead of the
// eye, each on one core of the software renderer. What a pilot is promised
// in cloud and smoke is the frame rate (at least 0.8 of clear noon's, held
// by the sky cases of bench_cockpit_frame); these goals keep the layers
// from growing past what that promise was measured with. Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>

#include "Avimber/sim_harness.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"
#include "SCN_SKY.h"

namespace {

bool on_the_runway()
{
    static int state = 0;
    if (state != 0) return state > 0;
    state = -1;
    if (!sim_harness::start()) return false;
    atm.use_real_wx = 0;
    atm.change_rat = 0.0f;
    msc.use_sys_clock = 0;
    msc.day_of_year = 172;
    msc.time_zulu = std::fmod(12.0f - flt[0].lon / 15.0f + 48.0f, 24.0f) * 3600.0f;
    atm.cld_type[0] = 3;
    atm.base_h_MSL[0] = env.local_y_cg + 3000.0f * 0.3048f;
    atm.tops_h_MSL[0] = atm.base_h_MSL[0] + 1000.0f;
    atm.cld_type[1] = 0;
    atm.vis_rep = 25.0f * 1852.0f;
    sim_harness::frames(3);
    state = 1;
    return true;
}

// The eye's 3-D view, as the scene frame sets it up.
void eye_projection()
{
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double n = 5.0, f = 120000.0, t = n * std::tan(0.5 * 45.0 * kq_degtorad), r = t * 1024.0 / 768.0;
    glFrustum(-r, r, -t, t, n, f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(con.view_the, -1.0f, 0.0f, 0.0f);
    glRotatef(con.view_psi, 0.0f, 1.0f, 0.0f);
    glTranslatef(-con.view_xyz[0], -con.view_xyz[1], -con.view_xyz[2]);
}

void BM_plot_clouds_broken(benchmark::State& state)
{
    if (!on_the_runway()) {
        state.SkipWithError("no display");
        return;
    }
    atm.vis_eff = 25.0f * 1852.0f;
    eye_projection();
    int puffs = 0;
    cloud_puff_walk(0, cloud_layer_grid(0), [](const cloud_puff&, void* n) { ++*static_cast<int*>(n); }, &puffs);
    for (auto _ : state) {
        plot_clouds(0);
        glFinish();
    }
    state.counters["puffs"] = puffs;
    state.SetLabel("broken layer 3000 ft above KSBD at 25 nm; goal under 25 ms (some 1200 blended puffs filling the upper view on one core: the frame rate in broken cloud is promised by bench_cockpit_frame)");
}

void BM_plot_puffs_8000(benchmark::State& state)
{
    if (!on_the_runway()) {
        state.SkipWithError("no display");
        return;
    }
    eye_projection();
    // 8000 puffs of 3 m scattered 200 to 3000 m ahead over 3 km of width
    // (smoke along the paths of several aircraft), living on
    const float s = con.sin_view_psi, c = con.cos_view_psi;
    for (int i = 0; i < SCN_PUFF_DIM; ++i) {
        const float ahead = 200.0f + 2800.0f * rand_rat[i % rand_rat_dim];
        const float side = -1500.0f + 3000.0f * rand_rat[(i * 7 + 3) % rand_rat_dim];
        scn.s_x[i] = con.view_xyz[0] + s * ahead + c * side;
        scn.s_z[i] = con.view_xyz[2] - c * ahead + s * side;
        scn.s_y[i] = con.view_xyz[1] + 5.0f + 200.0f * rand_rat[(i * 13 + 5) % rand_rat_dim];
        scn.s_vx[i] = scn.s_vy[i] = scn.s_vz[i] = 0.0f;
        scn.s_miny[i] = -1.0e5f;
        scn.s_size[i] = 3.0f;
        scn.s_dsize[i] = 0.0f;
        scn.s_agemax[i] = 1.0e9f;
        scn.s_age[i] = 1.0f;
        scn.s_color[i] = 0;
        scn.s_alpha[i] = 0.8f;
        scn.s_isrev[i] = 0;
    }
    atm.wind_vx = 4.0f;
    mnw.prd = 0.0f;  // they stand where they are
    for (auto _ : state) {
        plot_puffs();
        glFinish();
    }
    mnw.prd = float(sim_harness::k_step);
    state.SetLabel("8000 live puffs 200 to 3000 m ahead; goal under 12 ms (the whole smoke pool at once on one core: a trail holds the frame rate promised by bench_cockpit_frame)");
}

}  // namespace

BENCHMARK(BM_plot_clouds_broken)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plot_puffs_8000)->Unit(benchmark::kMillisecond);
