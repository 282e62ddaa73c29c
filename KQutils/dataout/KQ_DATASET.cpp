// Data output set-up, at every flight start and whenever the data-output
// screen is left: the file switch, a new header block in "Data.out", an
// empty graph history and a new start of the distance travelled.
#include <cstdint>
#include <fstream>

#include "KQ_DATAOUT.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

void set_dataoutput_params()
{
    for (auto& sample : set.grf_data)
        for (auto& column : sample)
            for (float& v : column) v = -999.0f;
    set.dat_file_on = 0;
    for (int i = 0; i < DAT_USE_DIM; ++i)
        if (set.dat_to_file[i]) set.dat_file_on = 1;
    if (set.dat_file_on) {
        dat << "\n";
        for (int i = 0; i < DAT_USE_DIM; ++i)
            if (set.dat_to_file[i]) out_label(2, i, 0);
        dat << "\n";
    }
    flt[0].dist = 0.0f;
}
