// Data output: numbered items of simulator state moved between the
// variables and the network, "Data.out", the graph history and the cockpit
// rows. in_out_dat and set_dataoutput_params are declared in Kq_MNW.h,
// data_apply and data_select in KQ_NET.h.
#ifndef KQ_DATAOUT_H
#define KQ_DATAOUT_H

#include <cstdint>

inline constexpr int DAT_ITEM_DIM = 103;      // items 0..102
inline constexpr int DAT_USE_DIM = 200;       // selection entries per channel
inline constexpr int DAT_PACKET_RECORDS = 77; // records of one "DATA" packet
inline constexpr float no_apply = -999.0f;    // received: leave the variable alone
inline constexpr float is_int = -998.0f;      // factor: the variable is a 32-bit integer
inline constexpr float empty_value = -999.0f; // output: the position has no value

// Use type of every item (which positions have a value for the aircraft).
extern int32_t g_use_type[DAT_USE_DIM];
// The values of the record being applied.
extern float v1_global_rcv, v2_global_rcv, v3_global_rcv, v4_global_rcv, v5_global_rcv, v6_global_rcv,
    v7_global_rcv, v8_global_rcv;
// Ring entry of the newest graph sample (0..1799).
extern int32_t grf_pos;

// The engine behind in_out_dat: one item's descriptor. Integer variables
// come through the same pointer type; the factor is_int says how to read them.
void sub_out_dat(int mode, int item, int slot, int* flag, const char* control, float* p1, float f1, float* p2,
                 float f2, float* p3, float f3, float* p4, float f4, float* p5, float f5, float* p6, float f6,
                 float* p7, float f7, float* p8, float f8);
// 1 when position (0..7) of the item has a value for the user's aircraft.
int usedat(int item, int position);
// The item's labels: 2 file header, 3 graph legend (slot = x), 4 cockpit row
// (slot = row), 5 item name (slot = 1000 x + y).
void out_label(int mode, int item, int slot);
void sub_out_label(int mode, int item, int slot, int use_type, const char* text);
// The live table of the blade elements of group 0 (propellers), 1 (wings) or
// 2 (stabilisers).
void part_rep(int group);
// Origin of cockpit row 0..15 (design units): rows 0 to 7 at the left window
// edge, 8 to 15 ending at the right one, hanging from the top.
void dat_row_origin(int row, float* x0, float* y0);

#endif
