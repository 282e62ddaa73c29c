// The view the simulator's user flies in the scene benchmarks: the trainer
// at the start of KSBD's runway 06 at local noon, 1024 x 768, in the chase
// view, brought up in this process by the simulator's own start-up and run
// for 70 frames of 0.05 s (the aircraft and the chase camera where the
// program has them in its timed frames); the same start run as the program
// (one run per benchmark program, 301 frames from the script's chase key),
// its layers timed. Each layer benchmark draws, untimed, what the frame
// draws before that layer over a cleared window, so that the layer meets
// the depth and colour it meets in the program.
#ifndef QUENMARK_CHASE_NOON_H
#define QUENMARK_CHASE_NOON_H

#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../program_layers.h"
#include "Avimber/sim_harness.h"
#include "Avimber/trainer_start.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "INITPLN.h"
#include "KQ_MAP_TEX.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "KQ_TYPES_sim.h"
#include "SCN_START.h"

namespace chase_noon {

// KSBD lies at 117.3 degrees west: local noon at 19:49 zulu
constexpr float k_noon_zulu = (12.0f + 117.3f / 15.0f) * 3600.0f;

inline std::string folder()
{
    return (std::filesystem::current_path() / "bench_chase_noon").string();
}

// The day of the year the start gave.
inline int& start_day()
{
    static int d = 0;
    return d;
}

// The simulator brought up in this process with the trainer start at noon
// (once); false without a display. The benchmark's own preference folder.
inline bool started()
{
    static int state = 0;
    if (state != 0) return state > 0;
    state = -1;
    std::filesystem::create_directories(folder() + "/prefs_here");
    setenv("QUENMARK_PREFS", (folder() + "/prefs_here").c_str(), 1);
    setenv("QUENMARK_AUTO_OK", "1", 1);  // the first-run notice goes by
    if (!sim_harness::start(sim_harness::k_step, k_noon_zulu)) return false;
    start_day() = msc.day_of_year;
    state = 1;
    return true;
}

// The simulator in this process in the chase view at noon on the runway
// (again after another benchmark moved it); false without a display.
inline bool ready()
{
    if (!started()) return false;
    static bool placed = false;
    if (placed) return true;
    msc.use_sys_clock = 0;
    msc.day_of_year = start_day();
    msc.time_zulu = k_noon_zulu;
    init_flt_0(208, 201);
    APPLICATION_handlemenu(617);
    sim_harness::frames(70);
    if (con.view_type != 617) return false;
    placed = true;
    return true;
}

// The same start as the program, its layers timed; empty when it did not run.
inline const program_layers::layers& program()
{
    static program_layers::layers l;
    static bool done = false;
    if (done) return l;
    done = true;
    const std::string dir = folder() + "/program";
    const std::string prefs = trainer_start::write(dir + "/prefs", k_noon_zulu);
    if (prefs.empty()) return l;
    l = program_layers::run(std::string(QUENMARK_PROGRAM_FOLDER) + "Avimber", dir, prefs, "1 char :\n", 301);
    return l;
}

// What the frame draws before its world layers over a cleared window: the
// camera, the decisions, the projection, the sky and the pavement's depth;
// the frame's decisions.
inline scn_frame_flags open_frame()
{
    program_layers::clear_window();
    scn_frame_flags f;
    scn_rects r;
    scn_frustum fr;
    scn_frame_open(&f, &r, &fr);
    return f;
}

// The terrain layer as the frame draws it (above the rows the pavement
// hides whole).
inline void terrain_layer()
{
    const int rows = scn_pavement_rows();
    apt_above_rows(rows);
    terrain_grid_2d_3d(planexyz, mnw.i1_plot, mnw.j1_plot, mnw.i2_plot - 1, mnw.j2_plot - 1, mnw.ic_plot, mnw.jc_plot,
                       3, 2000.0f, 1);
    apt_above_rows_end(rows);
}

}  // namespace chase_noon

#endif
