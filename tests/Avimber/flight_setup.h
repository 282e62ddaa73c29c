// Setting up the user's aircraft for the flight-model tests, which then step
// it with the simulator's own integration (update_with_fullsim2, and
// update_with_fullsim1 where the controls matter): clean records, a design
// of the data kit loaded through the aircraft load, a placement with the air
// data the integration derives, and the height above the ground that the
// aircraft cycle sets before each step.
#ifndef FLIGHT_SETUP_H
#define FLIGHT_SETUP_H

#include <cstdio>
#include <cstring>

#include "FLTCALC.h"
#include "INTEG.h"
#include "INITPLN.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "testkit.h"

using testkit::file_from;

inline const char* const k_trainer_acf = QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
inline const char* const k_airliner_acf = QUENMARK_PROGRAM_FOLDER "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf";

// Every record the force loop reads (the user's aircraft, the flight states,
// settings, timers, surroundings and air) back to zero, the constants set.
inline void flight_clear()
{
    init_con_constants();
    std::memset(&pln[0], 0, sizeof pln[0]);
    std::memset(flt, 0, sizeof flt);
    std::memset(&set, 0, sizeof set);
    std::memset(&msc, 0, sizeof msc);
    std::memset(&env, 0, sizeof env);
    std::memset(&atm, 0, sizeof atm);
}

// Loads the aircraft file `path` into slot 0 through the aircraft load
// (read, units, build-up, design check, starting fuel and loads); the
// one-cycle report the load arms stays armed. False when no design came in.
inline bool flight_load(const char* path)
{
    MACIBM_set_paths();  // the test's own folder as program folder
    std::snprintf(set.plane_path[0], sizeof set.plane_path[0], "%s", path);
    const char* name = std::strrchr(path, '/');
    std::snprintf(set.plane_name[0], sizeof set.plane_name[0], "%s", name ? name + 1 : path);
    load_plane(0);
    return pln[0].m_empty > 0.0f;
}

// The data kit's trainer loaded into slot 0 (its airfoils from the program
// folder) in standard sea-level air, the force loop's step 0.04 s, no part
// of it in water. False when no design came in.
inline bool flight_trainer_at_sea_level()
{
    std::snprintf(afl_path, sizeof afl_path, "%s", QUENMARK_PROGRAM_FOLDER "Airfoils/");
    if (!flight_load(k_trainer_acf)) return false;
    atm.rho = 1.225f;
    atm.sigma = 1.0f;
    atm.spd_snd = 340.0f;
    atm.grav = con.g;
    mnw.prd = 0.04f;
    flt[0].displace_rat = 1.0f;
    return true;
}

// What the aircraft cycle sets before the user's step: the height of the
// aircraft's rest position above the ground under it.
inline void flight_height_above_ground()
{
    flt[0].y_agl = flt[0].y - pln[0].h_eqlbm - env.local_y_cg;
}

// The air data of aircraft 0 from its state as it stands, derived as the
// integration derives them after each half step (twice: the indicated
// airspeed reads the body-axis flow the first pass sets), and its height
// above the ground.
inline void flight_refresh()
{
    integ_air_data(0);
    integ_air_data(0);
    flight_height_above_ground();
}

// Places aircraft 0 (local m, degrees, m/s), starts its attitude quaternion
// and derives its air data as the integration would.
inline void flight_place(float x, float y, float z, float the, float psi, float phi, float vx, float vy, float vz)
{
    flit_struct& f = flt[0];
    f.double_x = f.x = x;
    f.double_y = f.y = y;
    f.double_z = f.z = z;
    f.the = the;
    f.psi = psi;
    f.phi = phi;
    f.vx = vx;
    f.vy = vy;
    f.vz = vz;
    init_quaternion(the, psi, phi, f.q);
    flight_refresh();
}

#endif
