// Received data records: each one overwrites the variables of its item.
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <ios>

#include "KQ_DATAOUT.h"
#include "KQ_GEO.h"
#include "KQ_NET.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

float v1_global_rcv = 0.0f, v2_global_rcv = 0.0f, v3_global_rcv = 0.0f, v4_global_rcv = 0.0f,
      v5_global_rcv = 0.0f, v6_global_rcv = 0.0f, v7_global_rcv = 0.0f, v8_global_rcv = 0.0f;

namespace {

// Where the user's aircraft is: its local place (the floats and the
// doubles they follow) and the region's reference.
struct user_place {
    float x, y, z;
    double double_x, double_y, double_z;
    float lat_ref, lon_ref;
};

user_place user_place_now()
{
    const flit_struct& f = flt[0];
    return {f.x, f.y, f.z, f.double_x, f.double_y, f.double_z, env.lat_ref, env.lon_ref};
}

bool same_place(const user_place& a, const user_place& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.double_x == b.double_x && a.double_y == b.double_y &&
           a.double_z == b.double_z && a.lat_ref == b.lat_ref && a.lon_ref == b.lon_ref;
}

void put_place(const user_place& u)
{
    flit_struct& f = flt[0];
    f.x = u.x;
    f.y = u.y;
    f.z = u.z;
    f.double_x = u.double_x;
    f.double_y = u.double_y;
    f.double_z = u.double_z;
    env.lat_ref = u.lat_ref;
    env.lon_ref = u.lon_ref;
}

// 1 when the region must move for the user's aircraft where it now is (the
// aircraft's step moves it); 0 on a planet without a frame.
bool region_moves_for_user()
{
    if (mnw.planet != 0 && mnw.planet != 1) return false;
    const flit_struct& f = flt[0];
    float lat, lon, h;
    latlonel_with_xyz(&lat, &lon, &h, f.x, f.y, f.z);
    return region_move_for(lat, lon) != 0;
}

}  // namespace

void data_apply(data_struct record)
{
    const user_place was = user_place_now();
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
    // A place that moves the region (far away, or into its margin) costs
    // a region load: at most one a second from each sender; past that the
    // aircraft stays where it was (the record's other values hold). Places
    // within the region's middle, a station following another, are never
    // limited.
    const user_place now = user_place_now();
    if (!same_place(was, now) && region_moves_for_user() && !net_rate_allows(NET_RATE_REGION)) put_place(was);
}
