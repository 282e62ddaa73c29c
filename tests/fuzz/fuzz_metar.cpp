// Fuzzing harness of the METAR reader: the input is the weather report file
// (metar.rwx in the program folder), read for a place among three airports.
#include <cstring>

#include "KQ_FILE_metar.h"
#include "KQ_TYPES_world.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    static bool airports = false;
    if (!airports) {
        airports = true;
        std::snprintf(app_path, sizeof app_path, "%s", fuzzkit::here().c_str());
        const char* ids[3] = {"KSBD", "KLAX", "KSFO"};
        const float lat[3] = {34.1f, 33.9f, 37.6f}, lon[3] = {-117.2f, -118.4f, -122.4f};
        apt_wrl_max = 2;
        for (int a = 0; a < 3; ++a) {
            std::memcpy(apt_id[a], ids[a], 5);
            apt_inreg[a] = a < 2 ? 1 : 0;
            apt_h[a] = 100.0f;
            apt_lo_ind[a] = a * 10;
            apt_hi_ind[a] = a * 10;
            rwy_lat[a * 10] = lat[a];
            rwy_lon[a * 10] = lon[a];
        }
    }
    if (!fuzzkit::write("metar.rwx", data, size)) return 0;
    float z_time, cld_base[2], cld_tops[2], vis, temp, dewp, dir, spd, gus, baro;
    int32_t cld_type[2], obs_vis, obs_den;
    get_METAR(34.0f, -117.0f, &z_time, cld_type, cld_base, cld_tops, &vis, &obs_vis, &obs_den, &temp, &dewp, &dir,
              &spd, &gus, &baro);
    return 0;
}
