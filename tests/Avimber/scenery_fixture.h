// The loaded region for the scenery tests: a region around a reference
// corner with its map frame and a flat grid at sea level whose nodes lie on
// the whole-square grid of the scenery files, the scenery tables emptied;
// and a writer of small scenery and object files in the test's own folder.
#ifndef QUENMARK_SCENERY_FIXTURE_H
#define QUENMARK_SCENERY_FIXTURE_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "INITNAV_scenery.h"
#include "KQ_FILE.h"
#include "KQ_GEO.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "testkit.h"

namespace scenery {

// A fresh "Error.out" in the working folder.
inline void fresh_log()
{
    if (xer.is_open()) xer.close();
    std::remove("Error.out");
    MACIBM_open_streams();
}

// Earth, reference (lat_ref, lon_ref), map frame set, the grid flat at sea
// level with dry land use 0, every scenery counter empty.
inline void flat_region(int lat_ref, int lon_ref)
{
    mnw.planet = 0;
    init_con_constants();
    env.lat_ref = float(lat_ref);
    env.lon_ref = float(lon_ref);
    set_region_map_frame();
    for (int i = 0; i <= regn_imax[0]; ++i) {
        for (int j = 0; j <= regn_jmax[0]; ++j) {
            xyz_with_latlonel(&planexyz[i][j][0], &planexyz[i][j][1], &planexyz[i][j][2],
                              lat_ref + j / double(file_jmax[0]), lon_ref + i / double(file_imax[0]), 0.0);
            landuse[i][j] = 0;
            is_apt[i][j] = 0;
        }
    }
    mnw.mas_max = mnw.obj_max = mnw.pol_max = -1;
    mnw.road_max = mnw.trail_max = mnw.railroad_max = mnw.powerline_max = mnw.taxiline_max = mnw.river_max = -1;
    mnw.map_min_elev = 9999;
    mnw.map_max_elev = -9999;
    std::memset(obj_path, 0, sizeof obj_path);
    apt_lcl_max = -1;
    msc.loc_apt_wrl = -1;
    flt[0].y = 0;
}

// Path under the test's working folder, with a closing separator for a folder.
inline std::string folder(const std::string& name)
{
    std::filesystem::create_directories(testkit::here(name));
    return testkit::here(name) + "/";
}

// ------------------------------------------------------------ binary writer
struct bin {
    std::vector<unsigned char> b;
    void i32(int32_t v)
    {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        for (int k = 0; k < 4; ++k) b.push_back(uint8_t(u >> (8 * k)));
    }
    void f32(float v)
    {
        int32_t i;
        std::memcpy(&i, &v, 4);
        i32(i);
    }
    void u8(int v) { b.push_back(uint8_t(v)); }
    void name150(const std::string& s)
    {
        for (size_t k = 0; k < 150; ++k) b.push_back(k < s.size() ? uint8_t(s[k]) : 0);
    }
    void save(const std::string& path) const
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        testkit::write_file(path, b);
    }
};

// Position code of node (ii, jj) of an Earth square.
inline int32_t node_code(int ii, int jj)
{
    return int32_t(std::lround(jj / 200.0 * 9999.0)) * 10000 + int32_t(std::lround(ii / 150.0 * 9999.0));
}

// One Earth scenery square. node(ii, jj) gives elevation (m) and state.
struct env_file {
    int32_t version = 650;
    std::function<void(int ii, int jj, float* elev, int32_t* state)> node = [](int, int, float* e, int32_t* s) {
        *e = 0;
        *s = 0;
    };
    int lat = 0, lon = 0;  // the square, for version 6 positions
    // objects: type, lat, lon, value, name (type 8)
    struct obj { int32_t type; float lat, lon, value; std::string name; };
    std::vector<obj> objects;
    // linear lists 0..5: raw records after the objects (end markers added)
    std::vector<int32_t> lists[6];
    std::vector<std::tuple<float, float, char>> taxi;
    std::vector<std::string> textures;  // name fields
    bool close_lists = true;

    bin build() const
    {
        bin f;
        f.u8('i');
        f.i32(version);
        for (int jj = 0; jj <= 200; ++jj) {
            for (int ii = 0; ii <= 150; ++ii) {
                float e = 0;
                int32_t s = 0;
                node(ii, jj, &e, &s);
                if (version == 6) {
                    f.f32(float(lat + jj / 200.0));
                    f.f32(float(lon + ii / 150.0));
                    f.f32(e);
                    f.i32(s);
                } else {
                    f.i32(node_code(ii, jj));
                    const int v = int(e) + 10000;
                    f.u8(v / 256);
                    f.u8(v % 256);
                    f.i32(s);
                }
            }
        }
        for (const obj& o : objects) {
            f.i32(o.type);
            f.f32(o.lat);
            f.f32(o.lon);
            f.f32(o.value);
            if (o.type == 8) f.name150(o.name);
        }
        f.i32(99);
        const int lists_n = version == 650 ? 6 : version == 631 ? 5 : version == 61 ? 4 : 0;
        for (int k = 0; k < lists_n; ++k) {
            if (k == 4) {
                for (const auto& t : taxi) {
                    f.f32(std::get<0>(t));
                    f.f32(std::get<1>(t));
                    f.u8(std::get<2>(t));
                }
                if (close_lists) {
                    f.f32(99.0f);
                    f.f32(99.0f);
                    f.u8('g');
                }
            } else {
                for (int32_t c : lists[k]) f.i32(c);
                if (close_lists) f.i32(99);
            }
        }
        for (const std::string& t : textures) f.name150(t);
        return f;
    }
};

// A text object file of version 2.
inline void write_obj(const std::string& path, const std::string& body, int version = 2)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << "I\n" << version << " version\n" << body;
}

}  // namespace scenery

#endif
