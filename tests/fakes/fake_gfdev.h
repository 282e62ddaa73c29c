// The state record of the stand-in panel device library (fake_gfdev.cpp):
// the test sets what the modules report and reads what was written.
#ifndef QUENMARK_FAKE_GFDEV_H
#define QUENMARK_FAKE_GFDEV_H

#include <cstdint>

inline constexpr int FAKE_GF_LOG = 512;
inline constexpr int FAKE_GF_LINE = 32;

struct fake_gf {
    int init_result = 0;          // GFDev_Init's answer
    int init_calls = 0;
    void* init_instance = nullptr;
    int16_t n45 = 0, np8 = 0, nt8 = 0, nlgt = 0;  // modules connected
    int16_t dial_a[4] = {}, dial_b[4] = {};       // dial steps, taken by the next read
    uint8_t p8_bits = 0, t8_bits = 0;              // switch positions
    int16_t lgt_trim = 0;                          // trim wheel steps, taken by the next read
    uint8_t lgt_bits = 0;                          // gear lever and flap switch
    int n_log = 0;
    char log[FAKE_GF_LOG][FAKE_GF_LINE] = {};      // "alpha 0 NAV1", "numeric 0 110.50", "p8 0 255", "terminate0" ...
};

extern "C" fake_gf* fake_gf_state();

#endif
