// The aircraft drawn in full (plot_plane_3D mode 1) with its paint, for the
// data kit's trainer and airliner, 40 m ahead of the eye, its propellers
// turning; the quick-flight screen's preview of the airliner and the pixels
// it covers; and the airliner's geometry, paint coordinates, paint textures
// and shadow mask built by load_plane_geo, and without the textures. Runs in a window of the display
// (Xvfb under make bench); goals under 1 ms a drawing, a load in a few ms.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "KQ_DRPLANE.h"
#include "KQ_FILE_acf.h"
#include "KQ_GRAPH.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "INITPLN.h"
#include "Kq_MNW.h"
#include "shellkit.h"
#include "planekit.h"

namespace {

const char* const k_trainer = "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
const char* const k_airliner = "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf";

// The design into slot 0 as the simulator's load leaves it for drawing: in
// metres about its centre of gravity (drawn in the file's feet about the
// design's origin at no zoom, the preview showed a smaller aircraft off the
// box's middle and cost half of what the screen's does).
bool load(const char* rel)
{
    static bool shell = false;
    if (!shell) {
        if (!testkit::open_english_shell()) return false;
        shell = true;
    }
    init_con_constants();
    const std::string path = std::string(QUENMARK_PROGRAM_FOLDER) + rel;
    if (!read_acf_struct(0, path.c_str())) return false;
    planekit::as_loaded(0);
    set_plane_SI_units(0);
    // the zoom a screen opens with
    con.zoom_act = 1.0f;
    std::snprintf(set.plane_path[0], sizeof set.plane_path[0], "%s", path.c_str());
    std::snprintf(app_path, sizeof app_path, "%s", QUENMARK_PROGRAM_FOLDER);
    std::memset(&flt[0], 0, sizeof flt[0]);
    for (int e = 0; e < 8; ++e) {
        flt[0].POINT_tacrad[e] = 200.0f;
        flt[0].ENGN_running[e] = 1;
    }
    return true;
}

void draw(benchmark::State& state, const char* rel)
{
    if (!load(rel)) {
        state.SkipWithError("no display or no aircraft");
        return;
    }
    load_plane_geo(1, 0, 0, 0);
    // a small viewport: the figure is the submission, not the fill
    glViewport(0, 0, 256, 192);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.5, 0.5, -0.375, 0.375, 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    float psi = 0.0f;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(0.0f, -2.0f, -40.0f);
        glRotatef(psi, 0.0f, 1.0f, 0.0f);
        plot_plane_3D(0, 1);
        glFinish();
        psi = psi + 1.0f > 360.0f ? 0.0f : psi + 1.0f;
    }
}

void BM_plot_plane_3D_trainer(benchmark::State& state) { draw(state, k_trainer); }
void BM_plot_plane_3D_airliner(benchmark::State& state) { draw(state, k_airliner); }

void BM_load_plane_geo_airliner(benchmark::State& state)
{
    if (!load(k_airliner)) {
        state.SkipWithError("no display or no aircraft");
        return;
    }
    for (auto _ : state) load_plane_geo(1, 0, 0, 0);
}

// The same without textures: geometry, paint coordinates and half-extents.
void BM_load_plane_geo_airliner_no_textures(benchmark::State& state)
{
    if (!load(k_airliner)) {
        state.SkipWithError("no display or no aircraft");
        return;
    }
    for (auto _ : state) load_plane_geo(0, 0, 0, 0);
}

// The quick-flight screen's preview: the airliner in the screen's box,
// turning and rolling a degree a frame as the screen turns it at 30 frames a
// second, back faces culled as the program's window draws; each drawing
// finished (its pixels filled) before the next. With argument 1 the drawing
// is clipped to one pixel: what it costs but for the fill (the box's depth
// cleared and the aircraft's pixels); with 2, clipped to the box's pixels,
// as a frame of boxes at rest draws it. Goal: well under 1 ms a frame.
void BM_plot_plane_2D_quick_flight_box(benchmark::State& state)
{
    if (!load(k_airliner)) {
        state.SkipWithError("no display or no aircraft");
        return;
    }
    load_plane_geo(1, 0, 0, 0);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    float deg = 0.0f;
    for (auto _ : state) {
        flt[0].x = flt[0].y = flt[0].z = 0.0f;
        flt[0].the = 0.0f;
        flt[0].psi = flt[0].phi = deg;
        const int one[4] = {0, 0, 1, 1};
        int box[4];
        OGL_window_box(694 + mnw.win_x, 160 + mnw.win_y, 983 + mnw.win_x, 430 + mnw.win_y, box);
        if (state.range(0)) OGL_frame_clip_pixels(state.range(0) == 1 ? one : box);
        plot_plane_2D(694, 160, 983, 430);
        if (state.range(0)) OGL_frame_clip_end();
        glFinish();
        deg = deg + 1.0f >= 360.0f ? 0.0f : deg + 1.0f;
    }
    glDisable(GL_CULL_FACE);
    state.SetLabel(state.range(0) == 0   ? "with the fill"
                   : state.range(0) == 1 ? "without the fill"
                                         : "with the fill, clipped to the box");
}

// The pixels the preview covers in a pose, told from its shape taken once
// (as in each frame of the box at rest). Goal: a few microseconds.
void BM_plot_plane_2D_covers_quick_flight_box(benchmark::State& state)
{
    if (!load(k_airliner)) {
        state.SkipWithError("no display or no aircraft");
        return;
    }
    load_plane_geo(1, 0, 0, 0);
    float deg = 0.0f;
    bool anew = true;
    int px[4];
    for (auto _ : state) {
        flt[0].x = flt[0].y = flt[0].z = 0.0f;
        flt[0].the = 0.0f;
        flt[0].psi = flt[0].phi = deg;
        benchmark::DoNotOptimize(plot_plane_2D_covers(694, 160, 983, 430, anew, px));
        anew = false;
        deg = deg + 1.0f >= 360.0f ? 0.0f : deg + 1.0f;
    }
}

}  // namespace

BENCHMARK(BM_plot_plane_2D_quick_flight_box)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_plot_plane_2D_covers_quick_flight_box)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_plot_plane_3D_trainer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_plot_plane_3D_airliner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_load_plane_geo_airliner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_plane_geo_airliner_no_textures)->Unit(benchmark::kMillisecond);
