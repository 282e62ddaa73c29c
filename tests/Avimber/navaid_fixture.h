// Navaid lists for the receiver tests: "nav.dat" written record by record
// with the list's own line routine into the test's folder (empty airport
// and fix lists beside it) and loaded into the world tables; the region
// frame with its reference at (34, -118), so that longitude -116.5 is its
// centre meridian; the user's aircraft placed by latitude, longitude,
// height and heading.
#ifndef NAVAID_FIXTURE_H
#define NAVAID_FIXTURE_H

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "INITNAV.h"
#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_GEO.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace navaid_fixture {

struct aid {
    int type;
    float lat, lon, h_ft;
    int frq;
    float hdng;
    const char* id;
};

// Writes the lists (navaids from table index 4 on, after the ships' four)
// and reads them into the world tables.
inline void load(const std::vector<aid>& aids, const std::string& folder_name = "navworld")
{
    const std::filesystem::path dir = std::filesystem::current_path() / folder_name;
    std::filesystem::create_directories(dir);
    for (const char* list : {"apt.dat", "fix.dat"}) {
        std::ofstream f(dir / list, std::ios::binary | std::ios::trunc);
        f << "I\n600 receiver test\n99\n";
    }
    char path[str_dim];
    std::snprintf(path, sizeof path, "%s", (dir / "nav.dat").string().c_str());
    std::snprintf(copyright_apt, sizeof copyright_apt, "%s", "receiver test");
    ouf_open(path, 21, APT_NAV_VERSION);
    for (const aid& a : aids) {
        int type = a.type, frq = a.frq;
        float lat = a.lat, lon = a.lon, h = a.h_ft, hdng = a.hdng;
        char id[5] = {0}, name[40] = {0};
        std::snprintf(id, sizeof id, "%s", a.id);
        std::snprintf(name, sizeof name, "%s test aid", a.id);
        fio_nav_line(&type, &lat, &lon, &h, &frq, &hdng, id, name, 0);
    }
    ouf << "99\n";
    ouf_close();
    std::snprintf(ear_path, sizeof ear_path, "%s/", dir.string().c_str());
    read_aptnavfix_dat();
}

// Earth, the region's reference and its local frame.
inline void region()
{
    mnw.planet = 0;
    init_con_constants();
    env.lat_ref = 34.0f;
    env.lon_ref = -118.0f;
    mnw.mag_var = 0.0f;
}

// The user's aircraft at (lat, lon), h metres above flat ground at sea
// level, heading psi (degrees).
inline void place(float lat, float lon, float h, float psi)
{
    flit_struct& f = flt[0];
    f.lat = lat;
    f.lon = lon;
    xyz_with_latlonel(&f.x, &f.y, &f.z, lat, lon, h);
    f.h = h;
    f.y_agl = h;
    f.psi = psi;
}

// The same from a local point.
inline void place_xyz(float x, float y, float z, float psi)
{
    flit_struct& f = flt[0];
    f.x = x;
    f.y = y;
    f.z = z;
    float ele;
    latlonel_with_xyz(&f.lat, &f.lon, &ele, x, y, z);
    f.h = y;
    f.y_agl = y;
    f.psi = psi;
}

// Table index of the navaid with this identifier and type; -1 when missing.
inline int index_of(const char* id, int type)
{
    for (int n = 0; n <= nav_wrl_max; ++n)
        if (nav_type[n] == type && std::strncmp(nav_id[n], id, 4) == 0) return n;
    return -1;
}

}  // namespace navaid_fixture

#endif
