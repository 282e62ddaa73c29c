// The nav, com and ADF tuning heads of the panel (update_navcomadf, declared
// with the other instruments in KQ_PANEL.h).
#ifndef P_UPDATE_RADIOS_H
#define P_UPDATE_RADIOS_H

// What the heads remember between frames, one copy for the whole program and
// never reset: the receiver the combined head shows (0 nav1, 1 nav2, 2 com1,
// 3 com2, 4 adf1, 5 adf2), the ADF digit (1..3) the inner knob of the two
// ADF flip-flop heads steps, and the combined head's own ADF digit.
struct radio_head_memory {
    int mode;
    int digit_to_change_ff;
    int digit_to_change_combined;
};
extern radio_head_memory rhm;

#endif
