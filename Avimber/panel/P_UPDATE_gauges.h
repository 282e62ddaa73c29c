// The supplementary gauges' memory between frames: one copy for the run,
// shared by every slot of its routine (the routines are declared with the
// other instruments in KQ_PANEL.h).
#ifndef P_UPDATE_GAUGES_H
#define P_UPDATE_GAUGES_H

// Stormscope: the last 30 strikes (local x and z, m) with their expiry on
// msc.time_run, the slot last written and whether a flash was in progress
// in the previous frame.
constexpr int STRIKE_DIM = 30;
struct strmscope_memory {
    float strike_X[STRIKE_DIM], strike_Z[STRIKE_DIM], strike_t_exp[STRIKE_DIM];
    int next_strike;
    int o_inprog;
};
extern strmscope_memory strmscope_mem;

// Radio altimeter: the height was below the decision height last frame.
struct radalt_memory {
    int below = 1;
};
extern radalt_memory radalt_mem;

// Total-energy variometer: the last specific energy (J/kg) and the frame it
// was taken in (mnw.elapsed_time), whether it may give a rate, the rate of
// that frame (ft/min), the tone switch and last frame's climb and sink tones.
struct totenergy_memory {
    float e_o = 0.0f;
    float o_time = 0.0f;
    int valid = 0;
    float vario = 0.0f;
    int audio = 1;
    int o_warn_up = 0, o_warn_dn = 0;
};
extern totenergy_memory totenergy_mem;

// Stopwatch face: 0 stopwatch, 1 clock. Digital thermometer: 1 Celsius.
extern int timer_mode;
extern int thermo_metric_units;

#endif
