// Remote selection of the items sent over the network ("DSEL" selects,
// "USEL" deselects).
#include <cstdint>
#include <fstream>

#include "KQ_DATAOUT.h"
#include "KQ_NET.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

void data_select(int32_t select, const unsigned char* payload, int32_t len)
{
    if (len < 0 || !payload) return;
    const int32_t n = len / 4;
    // a bad packet is dropped whole, before any word is applied; the first
    // of each sender and kind is logged, the rest counted
    if (n >= DAT_USE_DIM) {
        if (net_log_first("data selection with too many items")) {
            xer << "Too many inet data output selections requested!\n";
            xer.flush();
        }
        return;
    }
    for (int32_t j = 0; j < n; ++j) {
        if (int8_t(payload[4 * j]) < 0) {
            if (net_log_first("data selection of an item below zero")) {
                xer << "You requested a data inet output value that is less than zero!\n";
                xer.flush();
            }
            return;
        }
    }
    // the item is the word's lowest-order byte, read as a signed 8-bit
    // number, so it never reaches 200
    for (int32_t j = 0; j < n; ++j) set.dat_to_net[int8_t(payload[4 * j])] = select ? 1 : 0;
}
