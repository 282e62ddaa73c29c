// Fuzzing harness of the scenery square reader: the input is the square
// +00+000 of a custom scenery folder, read into a flat region at (0, 0)
// (the program's own data has no square there: flat sea in its place).
#include <cstring>
#include <string>

#include "INITNAV_scenery.h"
#include "KQ_FILE.h"
#include "KQ_GEO.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    static bool region = false;
    const std::string custom = fuzzkit::here() + "custom/";
    if (!region) {
        region = true;
        C_to_C((fuzzkit::here() + "earth/").c_str(), ear_path);
        C_to_C(custom.c_str(), cus_path);
        cd_path[0] = 0;
        bmp_path[0] = 0;
        mnw.planet = 0;
        env.lat_ref = 0.0f;
        env.lon_ref = 0.0f;
        set_region_map_frame();
    }
    for (int i = 0; i <= regn_imax[0]; ++i) {
        for (int j = 0; j <= regn_jmax[0]; ++j) {
            xyz_with_latlonel(&planexyz[i][j][0], &planexyz[i][j][1], &planexyz[i][j][2], j / double(file_jmax[0]),
                              i / double(file_imax[0]), 0.0);
            landuse[i][j] = 0;
            is_apt[i][j] = 0;
        }
    }
    mnw.mas_max = mnw.obj_max = mnw.pol_max = -1;
    mnw.road_max = mnw.trail_max = mnw.railroad_max = mnw.powerline_max = mnw.taxiline_max = mnw.river_max = -1;
    std::memset(obj_path, 0, sizeof obj_path);
    apt_lcl_max = -1;
    msc.loc_apt_wrl = -1;
    flt[0].y = 0;
    if (!fuzzkit::write(custom + "X scenery/Earth nav data/+00+000/+00+000.env", data, size)) return 0;
    read_quadrant(0, 0, 0, 0, 1);
    return 0;
}
