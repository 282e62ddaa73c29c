// Received data records: each one overwrites the variables of its item.
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <ios>

#include "KQ_DATAOUT.h"
#include "KQ_NET.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"

float v1_global_rcv = 0.0f, v2_global_rcv = 0.0f, v3_global_rcv = 0.0f, v4_global_rcv = 0.0f,
      v5_global_rcv = 0.0f, v6_global_rcv = 0.0f, v7_global_rcv = 0.0f, v8_global_rcv = 0.0f;

void data_apply(data_struct record)
{
    v1_global_rcv = record.data[0];
    v2_global_rcv = record.data[1];
    v3_global_rcv = record.data[2];
    v4_global_rcv = record.data[3];
    v5_global_rcv = record.data[4];
    v6_global_rcv = record.data[5];
    v7_global_rcv = record.data[6];
    v8_global_rcv = record.data[7];
    if (mnw.track_net) {
        const std::ios::fmtflags flags = xer.flags();
        const std::streamsize precision = xer.precision();
        xer << std::defaultfloat << std::setprecision(6);
        xer << "We have received net UDP input, and will apply the data to index #" << record.index << ".\n";
        xer << "The data is (looked at as floats): ";
        for (int k = 0; k < 8; ++k) xer << record.data[k] << (k < 7 ? " " : "");
        xer << "\n";
        xer.flags(flags);
        xer.precision(precision);
    }
    in_out_dat(0, record.index, 0);
}
