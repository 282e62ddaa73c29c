// The system screens' memory between frames (the routines are declared with
// the other instruments in KQ_PANEL.h).
#ifndef P_UPDATE_ECAM_H
#define P_UPDATE_ECAM_H

// The gyroplane screen: whether a wheel touched the ground in the previous
// call, and the sink rate at the last touchdown (m/s).
struct ecam_gyro_memory {
    int o_ongrnd = 0;
    float vvi_td = 0.0f;
};
extern ecam_gyro_memory ecam_gyro_mem;

#endif
