// Frame transforms, force accumulation and quaternion steps: each runs for
// every element and contact point, twice per frame.
#include <benchmark/benchmark.h>

#include <utility>

#include <cmath>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"

namespace {

// Times the transforms, force sums and quaternion routines in tight loops. attitude turns three
// angles in degrees into the sines and cosines kept in flt[0], with alph and beta fixed at 4 and
// -2 degrees; the two transforms between lcl and wrl and addFaero call it before their loops.
// Outside BM_update_quaternion the inputs drift a little on each pass, so a call cannot be treated
// as constant, and DoNotOptimize keeps the results from being discarded. flt and mnw are global,
// so what one benchmark writes there remains for the next.
void attitude(float the, float psi, float phi)
{
    const float d = 3.14159265f / 180.0f;
    flit_struct& f = flt[0];
    f.sinthe = std::sin(the * d);
    f.costhe = std::cos(the * d);
    f.sinpsi = std::sin(psi * d);
    f.cospsi = std::cos(psi * d);
    f.sinphi = std::sin(phi * d);
    f.cosphi = std::cos(phi * d);
    f.sinalph = std::sin(4 * d);
    f.cosalph = std::cos(4 * d);
    f.sinbeta = std::sin(-2 * d);
    f.cosbeta = std::cos(-2 * d);
}

}  // namespace

static void BM_lcl_to_wrl(benchmark::State& state)
{
    attitude(10, 250, -30);
    float x = 1, y = 2, z = 3;
    for (auto _ : state) {
        float a, b, c;
        lcl_to_wrl(x, y, z, &a, &b, &c, 0);
        benchmark::DoNotOptimize(std::as_const(a));
        benchmark::DoNotOptimize(std::as_const(b));
        benchmark::DoNotOptimize(std::as_const(c));
        x += 0.001f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_lcl_to_wrl);

static void BM_wrl_to_lcl(benchmark::State& state)
{
    attitude(10, 250, -30);
    float x = 1, y = 2, z = 3;
    for (auto _ : state) {
        float a, b, c;
        wrl_to_lcl(x, y, z, &a, &b, &c, 0);
        benchmark::DoNotOptimize(std::as_const(a));
        benchmark::DoNotOptimize(std::as_const(b));
        benchmark::DoNotOptimize(std::as_const(c));
        x += 0.001f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_wrl_to_lcl);

static void BM_xfrm3d_vec(benchmark::State& state)
{
    // The cants are set at index 1 of flt[0] because the call below passes 0 and 1 as its last two
    // arguments.
    flt[0].sidecant[1] = 3;
    flt[0].vertcant[1] = -2;
    float t = 1000;
    for (auto _ : state) {
        float a, b, c;
        xfrm3d_vec(0, 0, -t, &a, &b, &c, 0, 1);
        benchmark::DoNotOptimize(std::as_const(a));
        benchmark::DoNotOptimize(std::as_const(b));
        benchmark::DoNotOptimize(std::as_const(c));
        t += 0.01f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_xfrm3d_vec);

static void BM_addFaero(benchmark::State& state)
{
    attitude(10, 250, -30);
    float f = 100;
    for (auto _ : state) {
        // The first pass gives -100, 10 and 1000 as the leading loads. Nothing here clears flt[0]
        // between passes, so whatever the call adds up there builds over the whole run.
        addFaero(-f, 0.1f * f, 10 * f, 3, 0.2f, -0.5f, 9, 4);
        f += 0.01f;
    }
    benchmark::DoNotOptimize(std::as_const(flt[0].M));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_addFaero);

static void BM_addF_gear_three(benchmark::State& state)
{
    float f = 100;
    for (auto _ : state) {
        // The three calls count as one item, so the reported rate is for full sets of gear loads;
        // the first set uses 10, 1000 and 100.
        addFsgear(0, 0.1f * f, -1.4f, -2);
        addFngear(0, 10 * f, 0.5f, -2);
        addFagear(0, f, 0.5f, -1.4f);
        f += 0.01f;
    }
    benchmark::DoNotOptimize(std::as_const(flt[0].M));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_addF_gear_three);

static void BM_update_quaternion(benchmark::State& state)
{
    mnw.prd = 0.025f;
    float q[4];
    init_quaternion(10, 250, -30, q);
    // These must match the angles given to init_quaternion above, so that q and the three angles
    // start as the same attitude.
    float the = 10, psi = 250, phi = -30;
    for (auto _ : state) {
        // The same variables go into every call, so whatever one step writes to the angles and q
        // is where the next begins.
        update_quaternion(0.05f, 0.02f, -0.01f, &the, &psi, &phi, q);
        benchmark::DoNotOptimize(std::as_const(q));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_update_quaternion);

static void BM_init_quaternion(benchmark::State& state)
{
    float q[4];
    float psi = 0;
    for (auto _ : state) {
        init_quaternion(10, psi, -30, q);
        benchmark::DoNotOptimize(std::as_const(q));
        // psi is not wrapped: after about 3600 passes it goes beyond 360 and keeps rising.
        psi += 0.1f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_init_quaternion);
