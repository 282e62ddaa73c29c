// A small world for the controllers' dialogue: five airports of the loaded
// region (a strip without a tower, two towered fields, two towered fields of
// one name) and one outside it, a VOR, an ILS, a localizer and a glide slope;
// the user's aircraft "Cessna" with tail "N12" (spoken "Cessna one two ")
// placed in local metres relative to a point of the world. The frame's
// origin is ALPHA's runway, its ILS and its glide slope, so that their local
// height is their elevation.
#ifndef ATC_FIXTURE_H
#define ATC_FIXTURE_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "DO_ATC.h"
#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace atc_fixture {

inline constexpr float ft = 0.3048f;  // metres per foot
inline constexpr float nm = 1852.0f;  // metres per nautical mile
inline constexpr float kt = 1852.0f / 3600.0f;

// world indices of the fixture
inline constexpr int CHARLIE = 0, ALPHA = 1, BRAVO = 2, TWIN_1 = 3, TWIN_2 = 4, OUTSIDE = 5;
inline constexpr int VOR = 0, ILS = 1, LOC = 2, GS = 3;

class AtcWorld : public ::testing::Test {
protected:
    float lat0 = 0.0f, lon0 = 0.0f;  // the frame's origin
    int next_rwy = 0;

    void SetUp() override
    {
        init_con_constants();
        MACIBM_open_streams();
        mnw.planet = 0;
        env.lat_ref = 34.0f;
        env.lon_ref = -118.0f;
        lat0 = env.lat_ref + lat_secs_os[0];
        lon0 = env.lon_ref + lon_secs_os[0];
        std::memset(&atm, 0, sizeof atm);
        atm.sea_press_HG = 29.92f;
        atm.vis_rep = 10.0f * nm;
        atm.temp_sea_C = 15.0f;
        atm.dewp_sea_C = 9.0f;
        atm.wnddir[0] = 270.0f;
        atm.wndspd[0] = 10.0f;
        con.metric_press = 0;
        std::memset(&atc, 0, sizeof atc);
        std::memset(&fpl, 0, sizeof fpl);
        fpl.ifr = 1;
        fpl.mr = 1;
        std::snprintf(atc.callsign_for_us, sizeof atc.callsign_for_us, "Cessna");
        std::snprintf(pln[0].tailnum, sizeof pln[0].tailnum, "N12");
        std::memset(static_cast<void*>(&flt[0]), 0, sizeof flt[0]);
        mnw.mag_var = 0.0f;
        mnw.voice_avail = 0;
        mnw.elapsed_time = 100.0f;
        mnw.verbal_timeout = 0.0f;
        mnw.verbal_string[0] = 0;
        msc.time_run = 1000.0f;
        msc.time_zulu = 14.0f * 3600.0f + 30.0f * 60.0f;
        env.local_y_cg = 0.0f;
        set.draw_planes = 0;

        apt_wrl_max = nav_wrl_max = rwy_wrl_max = -1;
        apt_lcl_max = -1;
        next_rwy = 0;
        airport("KCCC", "CHARLIE STRIP", 0, 0.0f, lat0 + 0.05f, lon0 + 0.05f, "09 ", 90, 100);
        airport("KAAA", "ALPHA FIELD", 1, 0.0f, lat0, lon0, "09 ", 90, 2500);
        airport("KBBB", "BRAVO FIELD", 1, 1500.0f * ft, lat0 + 0.5f, lon0, "09 ", 90, 2500);
        airport("KTW1", "TWIN FIELD", 1, 0.0f, lat0 - 0.5f, lon0, "18 ", 180, 2000);
        airport("KTW2", "TWIN FIELD", 1, 0.0f, lat0 - 0.5f, lon0 + 0.6f, "18 ", 180, 2000);
        airport("KOUT", "OUTSIDE FIELD", 1, 0.0f, lat0 + 3.0f, lon0, "09 ", 90, 2500);
        apt_inreg[OUTSIDE] = 0;
        for (int a = 0; a < OUTSIDE; ++a) apt_lcl_to_wrl[++apt_lcl_max] = a;
        navaid(3, "ALPHA VOR", lat0 + 0.01f, lon0, 0, 0.0f);
        navaid(4, "ALPHA ILS 09", lat0, lon0, 0, 90.0f);
        navaid(5, "BRAVO LOC 27", lat0 + 0.5f, lon0 + 0.01f, 1500.0f * ft, 270.0f);
        navaid(6, "ALPHA GLIDE SLOPE 09", lat0, lon0, 0, 300090.0f);
        msc.loc_apt_wrl = ALPHA;
    }

    int airport(const char* id, const char* name, int twr, float elev_m, float lat, float lon, const char* num,
                float hdng, float len_m)
    {
        const int a = ++apt_wrl_max;
        std::snprintf(apt_id[a], sizeof apt_id[a], "%.4s", id);
        std::memset(apt_name[a], 0, sizeof apt_name[a]);
        std::strncpy(apt_name[a], name, sizeof apt_name[a]);
        apt_h[a] = elev_m;
        apt_twr[a] = twr;
        apt_inreg[a] = 1;
        const int r = next_rwy++;
        apt_lo_ind[a] = apt_hi_ind[a] = r;
        std::snprintf(rwy_numstr[r], sizeof rwy_numstr[r], "%s", num);
        rwy_hdng[r] = hdng;
        rwy_len[r] = len_m;
        rwy_lat[r] = lat;
        rwy_lon[r] = lon;
        rwy_wrl_max = r;
        return a;
    }
    int navaid(int type, const char* name, float lat, float lon, float elev_m, float hdng)
    {
        const int n = ++nav_wrl_max;
        nav_type[n] = type;
        std::memset(nav_name[n], 0, sizeof nav_name[n]);
        std::strncpy(nav_name[n], name, sizeof nav_name[n]);
        nav_lat[n] = lat;
        nav_lon[n] = lon;
        nav_h[n] = elev_m;
        nav_hdng[n] = hdng;
        nav_inreg[n] = 1;
        return n;
    }

    // Local position of a point of the world.
    struct pt {
        float x, y, z;
    };
    static pt local(float lat, float lon, float ele = 0.0f)
    {
        pt p{};
        xyz_with_latlonel(&p.x, &p.y, &p.z, lat, lon, ele);
        return p;
    }
    static pt apt_point(int a) { return local(rwy_lat[apt_lo_ind[a]], rwy_lon[apt_lo_ind[a]], apt_h[a]); }
    static pt nav_point(int n) { return local(nav_lat[n], nav_lon[n], nav_h[n]); }

    // The user's aircraft east dx and south dz metres of p, at alt_ft
    // (true, indicated and local height alike), true heading psi (magnetic
    // adds mnw.mag_var), indicated speed v_kt.
    static void place(const pt& p, float dx, float dz, float alt_ft, float psi, float v_kt = 150.0f)
    {
        flit_struct& f = flt[0];
        f.x = p.x + dx;
        f.z = p.z + dz;
        f.y = f.h = f.h_ind = alt_ft * ft;
        f.psi = psi;
        f.magpsi = psi + mnw.mag_var;
        f.v_ind = v_kt;
        f.v = v_kt * kt;
        float ele = 0.0f;
        latlonel_with_xyz(&f.lat, &f.lon, &ele, f.x, f.y, f.z);
    }

    // What one request says ("" for silence).
    static std::string ask(const char* command, int target = -1)
    {
        mnw.verbal_string[0] = 0;
        controller_respond_at(command, target);
        return mnw.verbal_string;
    }
    static std::string said() { return mnw.verbal_string; }
};

}  // namespace atc_fixture

#endif
