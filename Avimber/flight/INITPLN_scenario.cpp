// The scenario starts: ships and platforms, water, formation, tow and winch,
// refuelling, the drop, helipads, forest fires, the nearest runway of a
// surface and the re-entries; their aircraft, notices and placements.
#include "INITPLN.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "GENWRLD.h"
#include "INITPLN_internal.h"
#include "KQ_GEO.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_SOUND.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

// ---------------------------------------------------------------- scenario starts
namespace {

// An information notice that returns to the simulation.
void sp_notice(const char* l1, const char* l2, const char* l3, const char* l4) { MACIBM_alert(0, l1, l2, l3, l4, 15); }

// Aircraft file app_path + rel (':'-separated) into slot n; the bare name is
// the part after the last ':'. 0 when the path does not fit.
int sp_set_plane(int n, const char* rel)
{
    // The path is built in a local buffer first, so a path that does not fit leaves the slot with
    // the aircraft it had.
    char path[SET_PATH_LEN];
    // The precision caps how much of app_path is read; snprintf returns the length it wanted, so a
    // value at or above the buffer size means the text was cut.
    const int len = std::snprintf(path, sizeof path, "%.*s%s", MNW_PATH_LEN - 1, app_path, rel);
    if (len < 0 || len >= int(sizeof path)) {
        xer << "init_flt_0: the path of " << rel << " does not fit\n";
        return 0;
    }
    std::memcpy(set.plane_path[n], path, size_t(len) + 1);
    // "Aircraft:Heavy Metal:KC-10:KC-10.acf" gives "KC-10.acf"; a path without any ':' is taken
    // whole.
    const char* name = std::strrchr(rel, ':');
    std::snprintf(set.plane_name[n], SET_PATH_LEN, "%s", name ? name + 1 : rel);
    return 1;
}

// Paths below app_path. The orbiter goes into slot 0, the user's own aircraft; the other three go
// into slot 1.
constexpr const char* sp_tow_plane = "Aircraft:General Aviation:Columbia 400-Turbo-HITS:Columbia 400.acf";
constexpr const char* sp_tanker = "Aircraft:Heavy Metal:KC-10:KC-10.acf";
constexpr const char* sp_drop_plane = "Aircraft:Heavy Metal:B-52H Stratofortress:B-52H Stratofortress.acf";
constexpr const char* sp_orbiter = "Aircraft:Mega-Planes!:Space Shuttle:Shuttle Orbiter.acf";

// These four commands also index the table in sp_reentry_place by cmd - 1607, so a wider range
// here needs more rows there.
bool sp_reentry(int32_t cmd) { return cmd >= 1607 && cmd <= 1610; }

// A drawing option the scenario needs, switched back on with a notice.
void sp_force_on(int32_t& option, const char* line)
{
    // The option is a reference into the settings, so it stays on after this start; one that is
    // already on brings no notice.
    if (option) return;
    option = 1;
    sp_notice(line, "I will manually switch that graphics option back ON for you now.", "", "");
}

// Fuel for the refuelling and drop starts: `share` of the capacity spread
// over the tanks that exist.
void sp_fuel(float share)
{
    const acft_struct& a = pln[0];
    const int tanks = a.num_tanks < FLT_TANK_DIM ? a.num_tanks : FLT_TANK_DIM;
    // Each tank is asked for an equal part, and tank_rat caps it without passing the rest on: a
    // share of 0.5 over two tanks asks 0.25 each, and a tank with ratio 0.2 gets 0.2. The inner
    // test keeps a count of zero from dividing.
    const float per = fltmax2(share / float(a.num_tanks > 1 ? a.num_tanks : 1), 0.0f);
    for (int t = 0; t < tanks; ++t) flt[0].m_fuel[t] = fltmin2(per, a.tank_rat[t]) * a.m_fuel_tot;
}

// Whole degrees, halves away from zero, wrapped into lo..hi.
float sp_ref(float deg, float lo, float hi) { return fs_wrap(std::round(deg), lo, hi); }

// The re-entry runway: the seventh runway record of "KEDW"; without that
// airport the current one, with fewer records the airport's first runway.
// 0 when there is no usable airport at all.
int sp_reentry_runway(int32_t* apt_out, int32_t* rwy_out)
{
    int apt = -1;
    // The index has to lie within both the loaded count and the table's size before the runway
    // limits are read with it.
    if (!get_index_from_id("KEDW", 1, &apt) || apt < 0 || apt > apt_wrl_max || apt >= APT_WRL_DIM) {
        xer << "init_flt_0: no airport KEDW for the re-entry; the current airport is used\n";
        // This check may itself repair msc.loc_apt_wrl, so the index is read only after it
        // succeeds.
        if (!fs_check_airport()) return 0;
        apt = msc.loc_apt_wrl;
    }
    // Both limits are inclusive record numbers, so hi below lo means an airport without runways.
    const int lo = apt_lo_ind[apt], hi = apt_hi_ind[apt];
    if (lo < 0 || lo > rwy_wrl_max || lo >= RWY_WRL_DIM || hi < lo) {
        xer << "init_flt_0: the re-entry airport has no runway\n";
        return 0;
    }
    // With lo at 40 the seventh record is 46, which needs hi to be at least 46.
    int rwy = lo + 6;
    if (rwy > hi || rwy > rwy_wrl_max || rwy >= RWY_WRL_DIM) {
        xer << "init_flt_0: the re-entry airport has fewer than seven runway records; its first runway is used\n";
        rwy = lo;
    }
    *apt_out = apt;
    *rwy_out = rwy;
    // The outputs are written only on this path; after a 0 the caller's values stand as they were.
    return 1;
}

// Ship and platform starts: 0 (with the notice) when the ship is not in the
// loaded region.
int sp_ship(int32_t cmd, float* x, float* y, float* z, float* the, float* psi, float* v)
{
    // 1404 and 1601 share ship 0: the first starts on its deck, the second on an approach to it.
    const int s = cmd == 1602 ? 1 : cmd == 1603 ? 3 : cmd == 1604 ? 4 : 0;
    // Tested before any output is written; the 0 makes init_flt_0 return before it clears the
    // current flight.
    if (!xyz_inregion(env.boat_x[s], env.boat_y[s], env.boat_z[s], 0.0f)) {
        sp_notice("I can't find one in the area!", "Try going to a coastal area with some water!", "", "");
        return 0;
    }
    const acft_struct& a = pln[0];
    const float bx = env.boat_x[s], bz = env.boat_z[s];
    // The approach distance is 90 seconds at est_Vs; flown at the 1.2 est_Vs set below it lasts 90
    // / 1.2 = 75 seconds.
    const float d = 90.0f * a.est_Vs;
    float vx, vy, vz;
    int i = 0, j = 0;
    // The surface height is taken at the ship, not at the aircraft, because the deck heights below
    // are added to it.
    const float g = find_local_y(bx, bz, &vx, &vy, &vz, &i, &j, 0, "ships");
    if (cmd == 1404) {
        // The deck spot is 60 ahead of the ship's centre, 12.5 to its left and 21 up, turned by
        // the ship's heading. The sf and st terms move the spot sideways and back as roll and
        // pitch tilt that height of 21. With heading, roll and pitch at zero it is x - 12.5, z -
        // 60, since north is -z.
        const float sp = env.boat_psi[0] * fs_dtr, st = env.boat_the[0] * fs_dtr, sf = env.boat_phi[0] * fs_dtr;
        *the = a.the_eqlbm + env.boat_the[0];
        *v = 15.0f;
        *psi = env.boat_psi[0] + 2.0f;
        *y = 21.0f + g + a.h_eqlbm;
        *x = bx + 60.0f * std::sin(sp) - 12.5f * std::cos(sp) +
             21.0f * (std::sin(sf) * std::cos(sp) - std::sin(st) * std::sin(sp));
        *z = bz - 60.0f * std::cos(sp) - 12.5f * std::sin(sp) +
             21.0f * (std::sin(sf) * std::sin(sp) + std::sin(st) * std::cos(sp));
        // start_scenario_place clears cat_ready just before it calls init_flt_special_place, so
        // the flag must be set here; set in the prepare step it would be lost.
        set.cat_ready = 1;
        return 1;
    }
    // Deck height above the surface for each target. The aircraft is put back along its heading on
    // a 3.5 degree slope to that height: with est_Vs 30, d is 2700 and the start lies about 165
    // above the deck. The 1601 approach is turned 8 degrees left of the ship's heading; 1603 and
    // 1604 are approached heading north.
    const float deck = cmd == 1601 ? 21.0f : cmd == 1602 ? 7.0f : cmd == 1603 ? 60.0f : 97.0f;
    *psi = cmd == 1601 ? env.boat_psi[0] - 8.0f : cmd == 1602 ? env.boat_psi[1] : 0.0f;
    *x = bx - std::sin(*psi * fs_dtr) * d;
    *z = bz + std::cos(*psi * fs_dtr) * d;
    *y = g + std::sin(3.5f * fs_dtr) * d + deck;
    *the = 0.0f;
    *v = 1.2f * a.est_Vs;
    return 1;
}

// On the water: the last grid point of the scan whose 5 x 5 cells around it
// are all water.
int sp_water(float* x, float* y, float* z, float* the, float* psi, float* v)
{
    const int pl = mnw.planet == 1 ? 1 : 0;
    const int imax = regn_imax[pl], jmax = regn_jmax[pl];
    // The scan leaves out a margin at each edge, 1.25 times the buffer's share of the grid: 1000
    // cells with a buffer of 1 in 10 sections skip 125. A section count of zero gives no margin
    // instead of a division by zero.
    const int di = lon_secs[pl] ? int(float(imax) * lon_buff[pl] / float(lon_secs[pl]) * 1.25f) : 0;
    const int dj = lat_secs[pl] ? int(float(jmax) * lat_buff[pl] / float(lat_secs[pl]) * 1.25f) : 0;
    int found = 0;
    // The step of 5 equals the width of the tested block, so neighbouring blocks meet without
    // overlapping.
    for (int i = di; i <= imax - di; i += 5) {
        // The block reaches two cells each way, and those cells must exist in the grid.
        if (i - 2 < 0 || i + 2 >= REGN_I_DIM) continue;
        for (int j = dj; j <= jmax - dj; j += 5) {
            if (j - 2 < 0 || j + 2 >= REGN_J_DIM) continue;
            bool wet = true;
            for (int a = -2; a <= 2 && wet; ++a)
                for (int b = -2; b <= 2 && wet; ++b) wet = poly_is_wet(i + a, j + b);
            // A wet block does not end the scan: each later one overwrites the place, so the
            // highest i, and within it the highest j, wins.
            if (!wet) continue;
            *x = planexyz[i][j][0];
            *y = planexyz[i][j][1];
            *z = planexyz[i][j][2];
            *psi = 0.0f;
            *the = 0.0f;
            *v = 0.1f;
            found = 1;
        }
    }
    if (!found)
        sp_notice("I can't find any signifigant amount of water in this area!",
                  "Try going to a coastal region to guarantee that I can find some water to put your plane in.", "",
                  "");
    return found;
}

// 0.2 nm behind aircraft 1, 10 degrees off its tail, at its height and attitude.
void sp_behind_one(float* x, float* y, float* z, float* the, float* psi)
{
    // The bearing is cut to whole degrees, so a heading of 45.7 gives 35. With aircraft 1 heading
    // north the user lands about 365 m behind it and 64 m to its right. Aircraft 1 must already be
    // placed: init_flt_special_prepare does that, except with a partner, when flt[1] is used as it
    // stands.
    const float a = std::trunc(flt[1].psi - 10.0f) * fs_dtr;
    *x = flt[1].x - std::sin(a) * 0.2f * con.nmtomtrs;
    *z = flt[1].z + std::cos(a) * 0.2f * con.nmtomtrs;
    *y = flt[1].y;
    *psi = flt[1].psi;
    *the = flt[1].the;
}

// Starts at bearing wind + 120 from the fire, heading wind + 270. With wind direction 0 the
// aircraft is at bearing 120 and heads 270 while the fire bears 300, 30 degrees right of the nose.
int sp_fire(float* x, float* y, float* z, float* the, float* psi, float* v)
{
    // The negated comparison also refuses a temperature that is not a number; the slightest rain
    // is enough to refuse the start.
    if (!scn.fire_avail || !(atm.temp_sea_C > 0.0f) || atm.rain != 0.0f) {
        sp_notice("I can't find any forest fires in the area!",
                  "Try moving to a mountainous area, where fires are more likely!",
                  "Also be sure there is no rain and the temperature is above 32 F!",
                  "You can set this stuff in the Set Weather window.");
        return 0;
    }
    // At the 2 est_Vs set below, this distance is 60 seconds of flight; the height above the fire
    // follows from a 10 degree slope.
    const float d = 120.0f * pln[0].est_Vs;
    const float b = fs_wrap(atm.wnddir[0] + 120.0f, 0.0f, 360.0f) * fs_dtr;
    *x = scn.firexyz[0][0] + std::sin(b) * d;
    *z = scn.firexyz[0][2] - std::cos(b) * d;
    *y = scn.firexyz[0][1] + std::sin(10.0f * fs_dtr) * d;
    *psi = fs_wrap(atm.wnddir[0] + 270.0f, 0.0f, 360.0f);
    *the = 0.0f;
    *v = 2.0f * pln[0].est_Vs;
    // The wind speed of all three layers is replaced, whatever weather was set; the directions
    // stay, and the placement above relies on the first of them.
    for (int l = 0; l < 3; ++l) atm.wndspd[l] = fltrand(15.0f, 20.0f);
    // Only a warning: the start goes on with too little to drop.
    if (pln[0].m_jettison < 0.01f)
        sp_notice("I could not help but notice that you are going after a forest fire with no water to drop on it.",
                  "You might consider opening the B-26 in the 'Vintage' folder, which packs 11,000 pounds of water to "
                  "dump on the fire.",
                  "With the B-26, you can fly your approach and if you jettison the water load right over the fire "
                  "you will put part of the fire out.",
                  "I will let you go ahead and fly into the forest fire, but I suspect that what you are planning to "
                  "put on the fire will not be enough to extinguish it.");
    return 1;
}

// Finds the helipad nearest to the place passed in, then starts one nautical mile south of it,
// heading north and 0.05 nm (about 93 m) higher, which is a slope of roughly 3 degrees.
int sp_helipad(float* x, float* y, float* z, float* the, float* psi, float* v)
{
    // On entry x and z hold where the aircraft was before the start, which is what "nearest" is
    // measured from.
    const float ux = *x, uz = *z;
    float best = 9.9e9f;
    int found = -1;
    // mas_max is the last index in use, not a count, hence the <= in the loop.
    const int last = mnw.mas_max < MAS_WRL_DIM ? mnw.mas_max : MAS_WRL_DIM - 1;
    for (int m = 0; m <= last; ++m) {
        const int o = mas_obj[m];
        // The object index is checked before obj_typ is read with it; only type 3 counts as a
        // helipad.
        if (o < 0 || o >= OBJ_WRL_DIM || obj_typ[o] != 3) continue;
        const float dx = mas_xyzpsi[m][0] - ux, dz = mas_xyzpsi[m][2] - uz;
        const float dist = std::sqrt(dx * dx + dz * dz);
        if (dist < best) {
            best = dist;
            found = m;
        }
    }
    if (found < 0) {
        sp_notice("I can't find any buildings with helipads in the area!",
                  "Try going to New York, Chicago, Los Angeles or some other major city.",
                  "There are likely to be building-top helipads there.", "");
        return 0;
    }
    *x = mas_xyzpsi[found][0];
    *z = mas_xyzpsi[found][2] + con.nmtomtrs;
    *y = mas_xyzpsi[found][1] + 0.05f * con.nmtomtrs;
    *psi = 0.0f;
    *the = 0.0f;
    *v = 1.2f * pln[0].est_Vs;
    return 1;
}

// Shows the notice, picks the runway, reloads the region and only then works out coordinates. When
// no runway is usable it returns with just the pitch and speed changed, and the start goes on from
// the place passed in.
void sp_reentry_place(int32_t cmd, float* x, float* y, float* z, float* the, float* psi, float* v)
{
    // D is in nautical miles, S in feet per second and H in feet; they are converted where they
    // are used.
    struct phase {
        float D, S, H;
        const char *l1, *l2;
    };
    static const phase phases[4] = {
        {5340.0f, 25750.0f, 450000.0f,
         "This will start you off 5,340 miles downrange at 450,000 feet and 15,400 mph!",
         "The re-entry takes a long time and is an EXTREME challenge!"},
        {591.0f, 14000.0f, 167270.0f, "This will start you off 591 miles downrange at 167,000 feet, Mach 10!",
         "This will be the final 12-minute glide to Edwards, and is a moderate challenge."},
        {40.0f, 2500.0f, 83000.0f, "This will start you off 40 miles downrange at 83,000 feet, Mach 2.5.",
         "Edwards will be the small circle on your moving map... the large circle is the final turn."},
        {8.0f, 600.0f, 18000.0f, "This will start you off on an 8 mile final at 18,000 feet, 250 knots indicated.",
         "Edwards will be right in front of you, and the glidelsope lighting will be a few miles short of Edwards."},
    };
    // Rows stand in command order, 1607 first; the index is valid only because the caller has
    // tested sp_reentry.
    const phase& ph = phases[cmd - 1607];
    if (!mnw.corbelle) {
        if (cmd <= 1608)
            sp_notice(ph.l1, ph.l2,
                      "Watch the right EFIS to fly the vertical part of the re-entry, and the middle EFIS for the "
                      "horizontal guidance to Edwards.",
                      "If you have too much speed, pull up to a higher pitch for more drag, and do steep S-turns to "
                      "descend!");
        else if (cmd == 1609)
            sp_notice(ph.l1, ph.l2,
                      "Fly OVER AND PAST Edwards at 60,000 feet, then do a left 230-degree turn to bring it BACK to "
                      "Edwards for a landing on 22.",
                      "Near the end, your descent path should be about 20 degrees down, 240 knots indicated.");
        else
            sp_notice(ph.l1, ph.l2,
                      "Fly the approach at 240 knots, aiming for the lights a few miles SHORT of Edwards, then level "
                      "out your descent over the lights.",
                      "After this 'Pre-Flare', where you level your descent, get the gear down and touch down "
                      "smoothly.");
    }
    *the = 0.0f;
    *v = ph.S * con.fttomtrs;
    int32_t apt = 0, rwy = 0;
    if (!sp_reentry_runway(&apt, &rwy)) return;
    // The landing field becomes the current airport and the GPS destination, and both course
    // settings take its runway heading plus mag_var.
    msc.loc_apt_wrl = apt;
    msc.loc_rwy_wrl = rwy;
    nav.gps_dest_type = 1;
    nav.gps_dest_index = apt;
    nav.gps_apt_index = apt;
    nav.obs[1] = mnw.mag_var + rwy_hdng[rwy];
    nav.obs[0] = nav.obs[1];
    nav.hsi_sel = 2;

    const int pl = mnw.planet == 1 ? 1 : 0;
    // The offset subtracted here is added back wherever the frame is used, as in start_geo_speed.
    env.lat_ref = sp_ref(rwy_lat[rwy] - lat_secs_os[pl], -90.0f, 90.0f);
    // The reference moves west by one degree for each 48 nm of D. For 5340 nm that is 111.25
    // degrees: from longitude -118, with no offset, -229.25 rounds to -229 and wraps to 131.
    env.lon_ref = sp_ref(rwy_lon[rwy] - ph.D / 48.0f - lon_secs_os[pl], -180.0f, 180.0f);
    load_region(1, "shuttle ref");

    // Converted after load_region, because the coordinates belong to the frame of the new
    // reference.
    float rx, ry, rz;
    xyz_with_latlonel(&rx, &ry, &rz, double(rwy_lat[rwy]), double(rwy_lon[rwy]), double(apt_h[apt]));
    const float nm = con.nmtomtrs;
    *y = ph.H * con.fttomtrs;
    // The two near starts are measured from the runway. The two far ones are fixed spots in the
    // region, since the shift of lon_ref has already put the region far to the west.
    if (cmd == 1610) {
        // The runway's position is its middle, so half its length is added to count the 8 nm from
        // its near end.
        const float h = rwy_hdng[rwy] * fs_dtr, back = ph.D * nm + rwy_len[rwy] / 2.0f;
        *x = rx - std::sin(h) * back;
        *z = rz + std::cos(h) * back;
        *psi = rwy_hdng[rwy];
    } else if (cmd == 1609) {
        *x = rx - 0.81f * ph.D * nm;
        *z = rz;
        *psi = 89.0f;
    } else if (cmd == 1608) {
        *x = 30.0f * nm;
        *z = 0.0f;
        *psi = 86.0f;
    } else {
        *x = -30.0f * nm;
        *z = 0.0f;
        *psi = 52.0f;
    }
}

}  // namespace

// Runs before the place is worked out. Tow and winch starts rewrite the command to 208 with
// sub-command 201, so that the later steps treat them as an ordinary runway start.
void init_flt_special_prepare(int32_t* cmd, int32_t* sub, int32_t partner)
{
    // The tests below use this copy, so a tow or winch start is still recognised after *cmd has
    // been rewritten.
    const int32_t c = *cmd;
    // the approved flight-training console: the notice, and the start goes on
    if (mnw.eq_cirrusII_app &&
        (c == 1404 || c == 1405 || (c >= 1501 && c <= 1505) || c == 1601 || c == 1602 || c == 1605 || sp_reentry(c)))
        sp_notice("This function is not available when using Avimber for PCATD flight-training.",
                  "This is because we have not recieved FAA-approval for this flight option in Avimber.",
                  "Go into the Joystick Buttons and Equipment Options screen to select PFC hardware for FUN to try "
                  "this out.",
                  "When you are ready to log FAA-approved flight time again, select PFC hardware for PCATD approval "
                  "again.");

    // the carrier: the region moves toward it
    if (c == 1404 && xyz_inregion(env.boat_x[0], env.boat_y[0], env.boat_z[0], 0.0f)) {
        float ele;
        // The user's latitude and longitude are overwritten with the carrier's, and the shift
        // checks then work from that position.
        latlonel_with_xyz(&flt[0].lat, &flt[0].lon, &ele, double(env.boat_x[0]), double(env.boat_y[0]),
                          double(env.boat_z[0]));
        check_for_shift(flt[0].lat, flt[0].lon);
        check_for_shift(flt[0].lat, flt[0].lon);
    }

    // drawing options the scenario needs
    if (c == 1500 || c == 1501 || c == 1503 || c == 1504 || c == 1505)
        sp_force_on(set.draw_planes, "You had the 'draw other planes' option turned OFF in the 'Settings' menu.");
    if (c == 1600)
        sp_force_on(set.draw_objects, "You had the 'draw buildings' option turned OFF in the 'Settings' menu.");
    if (c == 1603 || c == 1604)
        sp_force_on(set.draw_rigs,
                    "You had the 'draw oil rigs and oil platforms' option turned OFF in the 'Settings' menu.");
    if (c == 1404 || c == 1601 || c == 1602)
        sp_force_on(set.draw_ships,
                    "You had the 'draw aircraft carriers and frigates' option turned OFF in the 'Settings' menu.");
    if (c == 1605)
        sp_force_on(set.draw_fires, "You had the 'draw forest fires' option turned OFF in the 'Settings' menu.");

    // aircraft files
    if (sp_reentry(c)) {
        // Applies with a partner too, unlike the slot 1 files; if the path does not fit, the user
        // keeps the present aircraft.
        if (sp_set_plane(0, sp_orbiter)) load_plane(0);
    } else if (!partner) {
        // Stays 0 when the path did not fit, so that no aircraft is loaded from an old entry.
        int slot_set = 0;
        if (c == 1501) slot_set = sp_set_plane(1, sp_tow_plane);
        if (c == 1503 || c == 1504) slot_set = sp_set_plane(1, sp_tanker);
        if (c == 1505) slot_set = sp_set_plane(1, sp_drop_plane);
        // The opponent flies the same aircraft file as the user.
        if (c == 1500) {
            std::memcpy(set.plane_path[1], set.plane_path[0], sizeof set.plane_path[1]);
            std::memcpy(set.plane_name[1], set.plane_name[0], sizeof set.plane_name[1]);
            slot_set = 1;
        }
        // Must come before aircraft 1 is placed below, which reads its est_Vs and engine types.
        if (slot_set) load_plane(1);
    }
    if (!mnw.corbelle) {
        if (c == 1501)
            sp_notice("You will now be towed aloft by another plane.",
                      "Your goal is to hold formation behind the towplane, not pulling to either side.",
                      "Drop the cable when you are ready to glide on your own.",
                      "You may try this with any glider, including ones you design in Frameforge.");
        if (c == 1503 || c == 1504)
            sp_notice("You will now try to fly the refueling probe of your airplane to within a few feet of the "
                      "probe on the refueler craft and hold it there.",
                      "You will recieve fuel as you do this.",
                      "You should probably try this in a fighter like the F-4 Phantom.",
                      "You can try this in any plane with a refueling probe, including ones you design in Frameforge.");
        if (c == 1505)
            sp_notice("You will now be dropped from the wing of a B-52 in cruise configuration.",
                      "You should be flying an X-15, which you can then proceed to fly at full throttle to the edge "
                      "of space.",
                      "This will burn the paint off the aircraft in only one flight.",
                      "X-15's sometimes blew up or crashed. Presumably your life insurance is up to date.");
    }

    // launch flags
    if (c == 1501) {
        // tow_plane_on is what makes start_tow_plane put aircraft 1 on the runway 55 m ahead.
        // start_scenario_prepare clears these flags just before this call, so they hold for one
        // start only.
        set.tow_ready = 1;
        set.tow_plane_on = 1;
        *cmd = 208;
        *sub = 201;
    }
    if (c == 1502) {
        // start_on_field lays the winch 2000 ahead along the runway when it sees sub-command 201.
        set.winch_ready = 1;
        *cmd = 208;
        *sub = 201;
    }
    if (c == 1505) set.drop_ready = 1;

    // aircraft 1, from the user's position before the start
    if (partner) return;
    // init_flt_p zeroes the flight record of aircraft 1, so the height is added afterwards. The
    // tests are separate, not a chain: an aircraft without engines gets its 2000 to 4000 and also
    // whatever its first engine type adds.
    if (c == 1500) {
        init_flt_p(1, 0.0f, fltrand(0.0f, 360.0f), 0.0f, flt[0].x, env.local_y_cg, flt[0].z, 1.7f * pln[1].est_Vs);
        const int t = pln[1].en_type[0];
        if (pln[1].num_engines == 0) flt[1].y += fltrand(2000.0f, 4000.0f);
        if (t == EN_TYPE_RECIP_CARB || t == EN_TYPE_RECIP_INJECTED || t == EN_TYPE_TIP_ROCKET)
            flt[1].y += fltrand(2000.0f, 4000.0f);
        if (t == EN_TYPE_TURBINE) flt[1].y += fltrand(4000.0f, 8000.0f);
        if (t >= EN_TYPE_TURBINE_DIRECT && t <= EN_TYPE_ROCKET) flt[1].y += fltrand(8000.0f, 12000.0f);
    }
    // The tanker is set at 25,000 feet (7620 m) and 400 knots, heading north above the user's old
    // position; init_flt_special_place then puts the user behind it.
    if (c == 1503 || c == 1504)
        init_flt_p(1, 0.0f, 0.0f, 0.0f, flt[0].x, 25000.0f * con.fttomtrs, flt[0].z, 400.0f * con.ktstomsc);
    if (c == 1505 && set.drop_ready)
        init_flt_p(1, 0.0f, 0.0f, 0.0f, flt[0].x, 45000.0f * con.fttomtrs, flt[0].z, 500.0f * con.ktstomsc);
}

// Turns commands 1400 to 1403 into a runway start at the nearest runway with the wanted surface.
// The caller reads the airport and runway again afterwards, because both may have changed.
void init_flt_special_runway(int32_t* cmd, int32_t* sub)
{
    const int32_t c = *cmd;
    if (c < 1400 || c > 1403) return;
    // The surface is the millions part of rwy_code: 1400, 1401 and 1402 want 3, 4 and 5, and 1403
    // takes 6 to 9. A code of 5123456 has surface 5 and suits 1402.
    auto wanted = [c](int surface) {
        if (c == 1403) return surface >= 6 && surface <= 9;
        return surface == int(c - 1400) + 3;
    };
    float best = 9.9e9f;
    int found = -1, found_apt = -1;
    const int last_apt = apt_wrl_max < APT_WRL_DIM ? apt_wrl_max : APT_WRL_DIM - 1;
    for (int a = 0; a <= last_apt; ++a) {
        // The runway limits are held to the table, so a bad airport record cannot lead the loop
        // outside it.
        const int hi = apt_hi_ind[a] < RWY_WRL_DIM ? apt_hi_ind[a] : RWY_WRL_DIM - 1;
        for (int r = apt_lo_ind[a] < 0 ? 0 : apt_lo_ind[a]; r <= hi && r <= rwy_wrl_max; ++r) {
            if (rwy_numstr[r][0] == 'x' || !wanted(rwy_code[r] / 1000000)) continue;
            // The distance is in degrees, with longitude counted like latitude; it serves only to
            // rank the runways.
            const float dlat = rwy_lat[r] - flt[0].lat, dlon = rwy_lon[r] - flt[0].lon;
            const float dist = std::sqrt(dlat * dlat + dlon * dlon);
            if (dist < best) {
                best = dist;
                found = r;
                found_apt = a;
            }
        }
    }
    // Without a match the airport and runway chosen before stay, and the flight starts there.
    if (found >= 0) {
        msc.loc_apt_wrl = found_apt;
        msc.loc_rwy_wrl = found;
    }
    *cmd = 208;
    *sub = 201;
    if (!fs_check_airport()) return;
    const int pl = mnw.planet == 1 ? 1 : 0;
    const int r = msc.loc_rwy_wrl;
    // The region is loaded around the whole degree nearest to the runway, before start_on_field
    // converts the runway's position into it.
    env.lat_ref = std::round(rwy_lat[r] - lat_secs_os[pl]);
    env.lon_ref = std::round(rwy_lon[r] - lon_secs_os[pl]);
    load_region(1, "tricky field ref");
}

// Fills in the place for the scenario. A 0 ends the whole start with the old flight still in its
// record; a command not handled here returns 1 and keeps the place passed in.
int32_t init_flt_special_place(int32_t cmd, int32_t partner, float* x, float* y, float* z, float* the, float* psi,
                               float* v)
{
    (void)partner;
    if (cmd == 1404 || (cmd >= 1601 && cmd <= 1604)) return sp_ship(cmd, x, y, z, the, psi, v);
    if (cmd == 1405) return sp_water(x, y, z, the, psi, v);
    if (cmd == 1500 || cmd == 1503 || cmd == 1504) {
        sp_behind_one(x, y, z, the, psi);
        if (cmd == 1500) {
            *v = 1.7f * pln[1].est_Vs;
        } else {
            *v = flt[1].v;
            // The fuel set here lasts into the flight because start_clear_flight saves the tanks
            // before it wipes the record.
            sp_fuel(0.15f);
        }
    }
    if (cmd == 1505) {
        *the = 0.0f;
        *psi = 0.0f;
        // Position and speed are left as passed in; only the attitude and the fuel, half of the
        // capacity, are set for the drop.
        flt[0].phi = 0.0f;
        sp_fuel(0.5f);
    }
    if (cmd == 1605) return sp_fire(x, y, z, the, psi, v);
    if (cmd == 1600) return sp_helipad(x, y, z, the, psi, v);
    if (sp_reentry(cmd)) sp_reentry_place(cmd, x, y, z, the, psi, v);
    return 1;
}

// Called after the flight record is cleared and the speeds are derived; earlier,
// start_clear_flight and start_geo_speed would overwrite these values.
void init_flt_special_reentry(int32_t cmd)
{
    if (!sp_reentry(cmd)) return;
    flt[0].m_fixed = 1000.0f;
    flt[0].m_jettison = 0.0f;
    // Only the farthest start begins with a sink rate: 561.7 against 25750 feet per second is a
    // path about 1.25 degrees down.
    if (cmd == 1607) flt[0].vy = -561.7f * con.fttomtrs;
}

void init_flt_special_speak(int32_t cmd)
{
    if (cmd == 1602) speakstring("Frigate I L S is on 1 0 8 point 1 0.");
}
