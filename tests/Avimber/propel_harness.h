// For the propulsion tests: the data kit's designs loaded through the real
// aircraft load, the engine and propeller state that a flight start gives,
// the per-step inputs that the simulation step would set (thrust points,
// current cants, starter timers), a stand-in for the ground while the
// contact section is not there, and the report stream read back.
#ifndef PROPEL_HARNESS_H
#define PROPEL_HARNESS_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "INITPLN.h"
#include "KQ_DRPLANE.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "flight_setup.h"

inline const char* const k_twin_acf = QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Twin/Twin.acf";
inline const char* const k_bizjet_acf =
    QUENMARK_PROGRAM_FOLDER "Aircraft/Business Jets/Quenmark Business Jet/BusinessJet.acf";
inline const char* const k_heli_acf =
    QUENMARK_PROGRAM_FOLDER "Aircraft/Helicopters/Quenmark Helicopter/Helicopter.acf";

// Clean records, constants, still sea-level air, a half step of 0.025 s.
inline void propel_reset()
{
    if (!cyc.is_open()) MACIBM_open_streams();
    flight_clear();
    std::memset(&rel, 0, sizeof rel);
    mnw.planet = 0;
    mnw.prd = 0.05f;
    mnw.elapsed_time = 10.0f;
    atm.rho = con.rhoSL;
    atm.sigma = 1.0f;
    atm.spd_snd = 340.0f;
    atm.grav = con.g;
    atm.sea_press_HG = 29.92f;
    for (float& r : rel.oil_rat) r = 1.0f;
    flt[0].displace_rat = 1.0f;
}

// Loads `path` into slot 0 with the aircraft load (design check included),
// the one-cycle report disarmed.
inline void propel_load(const char* path)
{
    flight_load(path);
    set.dump_cycle = 0;
}

// The shafts along the aircraft's axis: the trainer's thrust line is canted
// down and right for its climb, and the checks that read a disc's forces
// and moments in the aircraft's axes take it straight.
inline void propel_straight_shafts()
{
    for (int e = 0; e < ACF_ENGN_DIM; ++e) pln[0].sidecant[e] = pln[0].vertcant[e] = 0.0f;
}

// What the step sets before the force loop: thrust points at the parts'
// arms and the current cants (design cant plus disc tilt).
inline void propel_inputs()
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    for (int e = 0; e < FLT_ENGN_DIM; ++e) {
        f.POINT_XYZ[e][0] = a.Xarm[e];
        f.POINT_XYZ[e][1] = a.Yarm[e];
        f.POINT_XYZ[e][2] = a.Zarm[e];
        f.vertcant[e] = a.vertcant[e] + f.cyclic_elev_disc_tilt[e];
        f.sidecant[e] = a.sidecant[e] + f.cyclic_ailn_disc_tilt[e];
    }
}

// A flight start with the engines as asked: running or not, engine and
// propeller speeds (rad/s at the engine; propellers through the gear ratio).
inline void propel_start(bool running, float engine_rad_s)
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    set.clutch_on = 1;
    for (int e = 0; e < FLT_ENGN_DIM; ++e) {
        f.ENGN_running[e] = running ? 1 : 0;
        f.ENGN_mixt_pow_rat[e] = 1.0f;
        f.ENGN_bat_volt[e] = 1.0f;
        f.ENGN_tacrad[e] = engine_rad_s;
        f.POINT_tacrad[e] = a.gear_rat > 0.0f ? engine_rad_s / a.gear_rat : 0.0f;
        f.POINT_pitch_deg[e] = a.minpitch[e];
        set.magnetos[e] = 3;
    }
    if (a.ac_type == 1) f.POINT_tacrad[1] = f.POINT_tacrad[0] * a.tail_or_main_omegarat;
    // free air for the discs until the loop's ground effect and centroid
    // sections say otherwise
    for (int e = 0; e < FLT_ENGN_DIM; ++e) {
        f.CL_grndeffect[e] = f.CD_grndeffect[e] = 1.0f;
        for (float& m : f.Q_centroid_MULT[e])
            if (m == 0.0f) m = 1.0f;
    }
    propel_inputs();
}

// The ground under the aircraft until the contact section holds it: the
// aircraft rests at height `rest` on level ground without turning.
inline void propel_hold_on_ground(float rest)
{
    flit_struct& f = flt[0];
    f.double_y = f.y = env.local_y_cg + rest;
    f.vy = 0.0f;
    f.the = f.phi = 0.0f;
    f.P = f.Q = f.R = f.Prad = f.Qrad = f.Rrad = 0.0f;
    init_quaternion(f.the, f.psi, f.phi, f.q);
    flight_refresh();
}

// Where an aircraft heading north stands on level ground: open terrain is
// rough (its bumps are odd in x, so the two main wheels of a jet stand some
// centimetres apart in height), a paved runway carries only its fine
// texture, 0.003 (cos 5z + sin 5x) m, and at x = pi/10 that texture is the
// same at x +- d for every d, so both wheels of a pair stand alike.
inline const float k_level_x = 0.31415927f;

inline void propel_on_runway() { env.surf_type = 112; }

// Attitude held level (the harness's hand on the controls), position free.
inline void propel_hold_attitude()
{
    flit_struct& f = flt[0];
    f.the = f.phi = 0.0f;
    f.P = f.Q = f.R = f.Prad = f.Qrad = f.Rrad = 0.0f;
    init_quaternion(f.the, f.psi, f.phi, f.q);
    flight_refresh();
}

// One frame with the inputs refreshed and the starter timers run down.
inline void propel_frame()
{
    propel_inputs();
    update_def_angles(0);  // the gear's contact points posed, as the step does
    flight_height_above_ground();
    update_with_fullsim2(0);
    for (float& t : set.starter_time) t = t > mnw.prd ? t - mnw.prd : 0.0f;
}

// `path` flying level at 1000 m (20 m/s for a helicopter, else 60 m/s), its
// engines running at 90 % of the redline and 80 % throttle, propellers at
// mid pitch, settled for 50 frames.
inline void propel_cruise(const char* path)
{
    propel_reset();
    propel_load(path);
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    propel_start(true, 0.9f * a.RSC_redline_eng);
    for (int e = 0; e < FLT_ENGN_DIM; ++e) {
        f.ENGN_thro[e] = 0.8f;
        f.ENGN_N1_[e] = 90.0f;
        f.POINT_pitch_deg[e] = 0.5f * (a.minpitch[e] + a.maxpitch[e]);
    }
    flight_place(0, 1000, 0, 2, 0, 0, 0, 0, a.ac_type == 1 ? -20.0f : -60.0f);
    for (int n = 0; n < 50; ++n) propel_frame();
}

// The report stream from byte `from` on.
inline std::string propel_report_from(std::streamoff from)
{
    cyc.flush();
    return file_from("Avimber.out", from);
}

inline std::streamoff propel_report_mark()
{
    cyc.flush();
    return cyc.tellp();
}

// The number after the first `label` in `text` (NaN when absent).
inline float propel_value_after(const std::string& text, const std::string& label)
{
    const size_t at = text.find(label);
    if (at == std::string::npos) return std::nanf("");
    return std::strtof(text.c_str() + at + label.size(), nullptr);
}

#endif
