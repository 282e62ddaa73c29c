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
// type is a fatal alert.
float a_of_v(float vel);

#endif
