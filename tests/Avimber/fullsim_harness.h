// The user aircraft's frame as the simulation step runs it, for the tests of
// the force loop: two half steps, each with fresh forces from set_vel_flight,
// then attitude, position and the air data for the next half step (still
// air). Also the read, conversion and build-up of an aircraft of the data
// kit into slot 0.
#ifndef FULLSIM_HARNESS_H
#define FULLSIM_HARNESS_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "FLTCALC.h"
#include "INITPLN.h"
#include "KQ_FILE_acf.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "testkit.h"

using testkit::file_from;

inline const char* const k_trainer_acf = QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
inline const char* const k_airliner_acf = QUENMARK_PROGRAM_FOLDER "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf";

// Every record the force loop reads (the user's aircraft, the flight states,
// settings, timers, surroundings and air) back to zero, the constants set.
inline void harness_clear()
{
    init_con_constants();
    std::memset(&pln[0], 0, sizeof pln[0]);
    std::memset(flt, 0, sizeof flt);
    std::memset(&set, 0, sizeof set);
    std::memset(&msc, 0, sizeof msc);
    std::memset(&env, 0, sizeof env);
    std::memset(&atm, 0, sizeof atm);
}


// Attitude sines and cosines, body-axis and air velocities, flow angles,
// speeds, Mach number and dynamic pressure of aircraft 0 from its attitude
// and world velocity, in still air.
inline void harness_air_data()
{
    flit_struct& f = flt[0];
    const float d2r = con.degtorad;
    f.sinthe = std::sin(f.the * d2r);
    f.costhe = std::cos(f.the * d2r);
    f.sinpsi = std::sin(f.psi * d2r);
    f.cospsi = std::cos(f.psi * d2r);
    f.sinphi = std::sin(f.phi * d2r);
    f.cosphi = std::cos(f.phi * d2r);
    wrl_to_lcl(f.vx, f.vy, f.vz, &f.vx_acf_axis, &f.vy_acf_axis, &f.vz_acf_axis, 0);
    f.vx_air_on_acf = -f.vx_acf_axis;
    f.vy_air_on_acf = -f.vy_acf_axis;
    f.vz_air_on_acf = -f.vz_acf_axis;
    f.av = pythag(f.vx, f.vy, f.vz);
    f.v = f.av;
    f.machno = atm.spd_snd > 0.0f ? f.av / atm.spd_snd : 0.0f;
    f.Qstatic = 0.5f * atm.rho * f.av * f.av;
    f.v_ind = std::sqrt(2.0f * f.Qstatic / con.rhoSL) * con.msctokts;
    f.vh_ind = f.vy;
    f.Alph = f.av > 0.01f ? std::atan2(f.vy_air_on_acf, f.vz_air_on_acf) * con.radtodeg : 0.0f;
    f.Beta = f.av > 0.01f ? std::atan2(f.vx_air_on_acf, f.vz_air_on_acf) * con.radtodeg : 0.0f;
    f.sinalph = std::sin(f.Alph * d2r);
    f.cosalph = std::cos(f.Alph * d2r);
    f.sinbeta = std::sin(f.Beta * d2r);
    f.cosbeta = std::cos(f.Beta * d2r);
    f.y_agl = f.y - env.local_y_cg;
}

// Places aircraft 0 and starts its attitude quaternion.
inline void harness_place(float x, float y, float z, float the, float psi, float phi, float vx, float vy, float vz)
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
    harness_air_data();
}

// One frame of mnw.prd seconds in two half steps; the one-cycle report flag
// is cleared after each half step and a stability test armed (2) starts
// measuring (1) with the attitude offset by one degree.
inline void harness_frame()
{
    flit_struct& f = flt[0];
    const float frame = mnw.prd;
    mnw.prd = frame * 0.5f;
    for (int half = 0; half < 2; ++half) {
        msc.time_flt += mnw.prd;
        msc.time_run += mnw.prd;
        mnw.net_time += mnw.prd;
        set_vel_flight();
        update_quaternion(f.Prad, f.Qrad, f.Rrad, &f.the, &f.psi, &f.phi, f.q);
        if (msc.stab_test_pitch == 2) {
            msc.stab_test_pitch = 1;
            f.the += 1.0f;
            init_quaternion(f.the, f.psi, f.phi, f.q);
        }
        if (msc.stab_test_yaw == 2) {
            msc.stab_test_yaw = 1;
            f.psi += 1.0f;
            init_quaternion(f.the, f.psi, f.phi, f.q);
        }
        f.double_x += double(f.vx) * mnw.prd;
        f.double_y += double(f.vy) * mnw.prd;
        f.double_z += double(f.vz) * mnw.prd;
        f.x = float(f.double_x);
        f.y = float(f.double_y);
        f.z = float(f.double_z);
        harness_air_data();
        set.dump_cycle = 0;
    }
    mnw.prd = frame;
}

// What the aircraft load does up to a flying model: read the file, count the
// thrust points, convert to SI units, build the wings, discs, bodies and
// inertia, slats, stall speed and downwash (the airfoils into afl[0]).
inline void harness_load(const char* path)
{
    ASSERT_EQ(read_acf_struct(0, path), 1) << path;
    std::snprintf(set.plane_path[0], sizeof set.plane_path[0], "%s", path);
    acft_struct& a = pln[0];
    a.num_thrustpoints = (a.ac_type == 1 || a.ac_type == 2) ? 2 : a.num_engines;
    set_plane_SI_units(0);
    set_plane_finite_wings(0);
    set_plane_prop_discs(0);
    set_plane_inertia(0);
    set_plane_slat_effect(0);
    set_plane_est_Vs(0);
    set_plane_downwash(0);
}

#endif
