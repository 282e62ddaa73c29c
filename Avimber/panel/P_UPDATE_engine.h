// The engine gauges of the panel: the generic needle-and-scale gauge for the
// airspeed and Mach dials, the adaptable vertical-speed dial and the engine
// dials, tapes and numbers; the fixed-face airspeed law; the full-power fuel
// flow; the small sector gauges and the EFIS engine readouts.
#ifndef P_UPDATE_ENGINE_H
#define P_UPDATE_ENGINE_H

// The fuel flow of engine en of the user's aircraft at full power, kg/s:
// full power for propeller engines, full thrust (three times with an
// afterburner) for jets, design thrust for rockets, 0.001 for any other.
// It scales the fuel-flow dials; the fuel-endurance figure uses it too.
float ret_ff_max(int en);

// The needle angle, degrees 0..360, of the fixed-face airspeed indicator of
// the current instrument type (74..79) at airspeed vel in its unit. Another
// type is a fatal alert (the law of each type: a_of_v(type, vel) in
// KQ_PANEL_LAWS.h).
float a_of_v(float vel);


// The ECAM engine page sets its dials in a grid, one column an engine: 72
// apart across and 65 apart down. A dial of the ECAM form keeps its scale's
// labels within half of that about its centre.
inline constexpr float k_ecam_dial_pitch_x = 72.0f, k_ecam_dial_pitch_y = 65.0f;

// The needle memory of the generic gauge, one copy for the run shared by
// every slot of its kind.
struct eng_gauge_memory {
    float n_vel_ind;  // the airspeed the needles show (kt or mph)
    float n_mach_no;  // the Mach number shown
    float n_ang_asi;  // airspeed and barber-pole needle angles, degrees
    float n_ang_bar;
    float vvi;        // the lagged vertical speed, ft/min
};
extern eng_gauge_memory egm;

// The scale of a gauge as the generic routine computes it: values lo..hi at
// needle angles (round) or positions (linear) e_lo..e_hi.
struct eng_scale {
    double lo, hi, e_lo, e_hi;
    bool round;
};
// The scale of type ins_type for engine en in form ec_type; false for a type
// the generic gauge does not draw.
bool eng_gauge_scale(int ins_type, int en, int ec_type, eng_scale* s);
// Tick steps of a scale spanning `span` units: minor, major, label divisor.
void eng_tick_steps(double span, double* minor, double* major, double* divisor);

#endif
