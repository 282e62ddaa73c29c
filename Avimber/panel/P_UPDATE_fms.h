// The flight-plan head of the panel (update_FMS, declared with the other
// instruments in KQ_PANEL.h).
#ifndef P_UPDATE_FMS_H
#define P_UPDATE_FMS_H

// What the head keeps between frames, one copy for both sizes and the whole
// run: the cursor in the text being typed, which text that is (0 the
// identifier, 1 the altitude), and the distance (m) and time to go along
// the plan to the shown entry, worked out on the 1-Hz tick.
struct fms_head_memory {
    int entry_char;
    int entry_alt;
    float dis_nrt;
    int ete_hrs;
    int ete_min;
};
extern fms_head_memory fhm;

#endif
