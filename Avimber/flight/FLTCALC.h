// The force and moment loop of the user's aircraft (slot 0 of flt, pln and
// afl): every force and moment of one half step, the accelerations and load
// factors, the new rates and velocities, the one-cycle report and the
// stability-derivative report.
#ifndef FLTCALC_H
#define FLTCALC_H

// One half step of mnw.prd seconds. Reads the flight state left by the
// previous half step (attitude sines and cosines, air velocities in aircraft
// axes, airspeed, Mach number, dynamic pressure, height above ground, the
// terrain height env.local_y_cg and the air data of atm), clears and fills
// the force and moment sums, and writes the accelerations, load factors,
// P, Q, R (deg/s) with their radian forms and vx, vy, vz (m/s, world axes).
// While set.dump_cycle is set the whole build-up goes to the report stream;
// with a stability test measuring (state 1) its report follows and both
// test flags drop to 0.
void set_vel_flight();

// The angle of attack and sideslip (deg) and the body rates (rad/s) of the
// previous half step carried forward by three quarters of their last change:
// the flow the wing elements use in this half step.
extern float A_use, B_use, P_use, Q_use, R_use;

// A new flight's first half step predicts from previous values of 0, as the
// program's first does: the flow and rates of an earlier flight are not
// carried into it. Called by the flight start as it rebuilds flt[0].
void clear_rate_prediction();

// A force in flight-path axes (axial along the path, positive aft; side;
// normal) of aircraft 0 turned into aircraft axes (x right, y up, z aft) by
// its angle of attack and sideslip.
void path_to_acf_axes(float faxil, float fside, float fnrml, float* x, float* y, float* z);

// One control surface's increments added to the caller's totals: the
// angle-of-attack change (deg) and the lift, drag and moment coefficient
// changes of part en's element. con_type 0 a deflecting surface, 1 a
// speedbrake, 2 a drag rudder; rat its chord ratio, def its deflection
// (deg, positive trailing edge up). A deflection of 0 adds nothing. str
// names the surface.
void set_con_eff(int en, int con_type, float rat, float def, float* al_inc_tot, float* cl_inc_tot,
                 float* cd_inc_tot, float* cm_inc_tot, const char* str);

// ---------------------------------------------------------------- sections
// The loop's sections, called in this order each half step.

// Jets and rockets engine by engine, the propellers, manoeuvring rockets,
// JATO, puffers, the tow or winch line and the slung load.
void vel_thrust_lines_loads();
// Wing, stabiliser and pylon elements of parts 8..35: each in its own flow
// (aircraft motion and rotation, propeller slipstream and swirl, blown
// flaps, the downwash of the last half step, incidence changes, control and
// flap increments), its lift, drag and moment into the aerodynamic sums,
// and each part's downwash source.
void vel_wing_elements();
// Downwash of parts 8..17 for the next half step from the sources of the
// wings ahead (none at Mach 1 and above), and the spanwise centroid of
// dynamic pressure of every part with the factor the coefficient lookup
// applies.
void vel_downwash_centroids();
// The downwash source of each part gathered by the last vel_wing_elements
// (lift coefficient times the part's specific downwash per element, deg).
extern float downwash_source[57];
// Bodies 36..51, landing-gear drag 52..56, fuselage speedbrakes, drag chutes.
void vel_bodies_gear_drag();
// Nosewheel steering, ground or water contact below 50 m, arresting hook.
void vel_ground_water_contact();
// Trim torque of single-direction propeller aircraft.
void vel_prop_torque_trim();

#endif
