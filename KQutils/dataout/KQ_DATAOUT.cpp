// Data output engine: the item table and the five channels of in_out_dat.
// The descriptor of an item is built afresh at every call, so that computed
// factors and selector-dependent variables take their current values.
#include "KQ_DATAOUT.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <ios>

#include "KQ_FILE_check.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_RANGE.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

// Moves data output items between the simulator's variables and the outside. For one item, build
// pairs up to eight variables with conversion factors, and sub_out_dat runs those pairs in the
// direction its mode asks for. Mode 0 divides the received values by the factors and stores them,
// so data_apply has to load the eight received globals first. The other modes multiply by the same
// factors and pass the results to the network buffer, the data file, the graph history or the
// screen. The variable here is the history row being filled, shared by the graph slots of one
// pass.
int32_t grf_pos = 0;

namespace {

// The placeholder variable of every unused position; never written.
float empty_slot = -999.0f;
// The flag of items whose received values control nothing.
int32_t scratch_flag = 0;
// Item 0, position 1: a constant rebuilt at every call.
float unit_value = 1.0f;

// One item as eight positions, each with an address and a factor from simulator to output units.
// Positions left unfilled keep the placeholder, which mode 0 recognises by its address and skips.
struct descriptor {
    // Set to 1 when a received value is stored at a position that control marks with 'x'; by
    // default it points where nothing is controlled.
    int32_t* flag = &scratch_flag;
    const char* control = "........";
    float* p[8] = {&empty_slot, &empty_slot, &empty_slot, &empty_slot,
                   &empty_slot, &empty_slot, &empty_slot, &empty_slot};
    float f[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    int n = 0;  // next position to fill

    void put(float& v, float factor = 1.0f)
    {
        // Past the eighth position nothing is stored, yet n still counts on.
        if (n < 8) {
            p[n] = &v;
            f[n] = factor;
        }
        ++n;
    }
    void put(int32_t& v)
    {
        if (n < 8) {
            // The integer travels as a float pointer with is_int as its factor. Whoever uses the
            // pair must test the factor first and copy the bits, not read the address as a float.
            p[n] = reinterpret_cast<float*>(&v);
            f[n] = is_int;
        }
        ++n;
    }
    // Leaves placeholders behind, so that later variables keep their place in the record.
    void skip(int count = 1) { n += count; }
    // Elements first .. first + count - 1 of an array, one per position.
    template <class T>
    void each(T* a, int first, int count, float factor = 1.0f)
    {
        for (int k = 0; k < count; ++k) {
            // Integer arrays ignore the factor argument, since their factor slot has to hold the
            // is_int mark.
            if constexpr (std::is_same_v<T, int32_t>)
                put(a[first + k]);
            else
                put(a[first + k], factor);
        }
    }
};

// False when either value is not a number, so such a received value passes the no_apply test and
// is caught by the finite test after it.
bool near(float a, float b, float tol) { return std::fabs(a - b) < tol; }

// Fills the descriptor of an item 0..102 (the table of the item list).
void build(int item, descriptor& d)
{
    // Apart from items 20 to 22, flight data here is that of aircraft 0, the one usedat asks
    // about.
    flit_struct& f = flt[0];
    acft_struct& a = pln[0];
    const float kts = con.msctokts;
    const float ft = con.mtrstoft;
    const float lbs = con.ntntolbs;
    switch (item) {
    case 0:
        // Set again each time because mode 0 may have stored a received value in it.
        unit_value = 1.0f;
        d.put(unit_value, 1.0f / mnw.prd);
        d.put(mnw.rtrat);
        break;
    case 1:
        d.put(msc.time_run);
        d.put(msc.timer_time);
        d.put(msc.time_loc, 1.0f / 3600.0f);
        d.put(msc.time_zulu, 1.0f / 3600.0f);
        break;
    case 2:
        d.put(f.av, kts);
        d.put(f.v_ind);
        // The same variable as position 1 in another unit. When a record carries both, they are
        // stored in order and this later one stays.
        d.put(f.av, kts * con.nm_to_sm);
        d.put(f.v_ind, con.nm_to_sm);
        d.put(f.vh_ind, con.msctofpm);
        break;
    case 3:
        d.put(f.av, 1.0f / atm.spd_snd);
        d.put(f.g_nrml);
        // The sign turns both ways: 0.5 sent here stands for -0.5 in the variable, and a received
        // 0.5 is stored as -0.5.
        d.put(f.g_axil, -1.0f);
        d.put(f.g_side);
        break;
    case 4:
        d.put(f.Alph);
        d.put(f.Beta);
        d.put(f.hpath);
        d.put(f.vpath);
        break;
    case 5:
        d.put(atm.sea_press_HG);
        d.put(atm.temp_sea_C);
        d.put(atm.wndspd_now);
        d.put(atm.wnddir_now);
        break;
    case 6:
        d.put(atm.press_HG);
        d.put(f.temp_amb_C);
        d.put(f.temp_tot_C);
        d.put(atm.grav, ft);
        d.put(atm.sigma);
        d.put(f.Qstatic, con.meptoenp);
        d.put(atm.spd_snd, kts);
        break;
    case 7:
        d.put(nav.baro_set);
        d.put(f.ENGN_sigma[0]);
        d.put(f.vacuum);
        break;
    case 8:
        d.control = "xxxxxxxx";
        d.flag = &net.getting_rawjoy;
        d.put(mnw.YK_ptch);
        d.put(mnw.YK_roll);
        d.put(mnw.YK_hdng);
        d.put(f.swdirqst);
        d.put(f.vectrqst);
        break;
    case 9:
        d.control = "xxxxxxxx";
        d.flag = &net.getting_astab;
        d.put(mnw.AS_ptch);
        d.put(mnw.AS_roll);
        d.put(mnw.AS_hdng);
        break;
    case 10:
        d.control = "xxxxxxxx";
        d.flag = &net.getting_flightcon;
        d.put(f.FC_ptch);
        d.put(f.FC_roll);
        d.put(f.FC_hdng);
        d.put(f.nosewheel_steer);
        break;
    case 11:
        d.put(f.swdi);
        d.put(a.sweepnow[8]);
        d.put(a.sweepnow[10]);
        d.put(a.sweepnow[12]);
        d.put(a.sweepnow[16]);
        d.put(a.vertcant[0]);
        break;
    case 12:
        d.put(f.elv_trim);
        d.put(f.ail_trim);
        d.put(f.rud_trim);
        d.put(f.rot_trim);
        d.put(f.flaprqst);
        d.put(f.flaprat);
        d.put(f.slatrat);
        d.put(f.sbrkrqst);
        break;
    case 13:
        d.control = "xxxxxxxx";
        d.flag = &net.getting_gearbrake;
        d.put(set.gear_handle);
        d.put(f.parkbrake);
        d.put(f.l_brake_add);
        d.put(f.r_brake_add);
        break;
    case 14:
        d.put(f.M, con.nmtoftlb);
        d.put(f.L, con.nmtoftlb);
        d.put(f.N, con.nmtoftlb);
        break;
    case 15:
        d.put(f.Qdot);
        d.put(f.Pdot);
        d.put(f.Rdot);
        break;
    case 16:
        d.put(f.Q);
        d.put(f.P);
        d.put(f.R);
        break;
    case 17:
        d.control = "xxxxxxxx";
        // Items 17 and 19, attitude and place, raise the same flag.
        d.flag = &net.getting_loc[0];
        d.put(f.the);
        d.put(f.phi);
        d.put(f.psi);
        d.put(f.magpsi);
        d.put(mnw.mag_var);
        d.put(nav.ap_hdg);
        break;
    case 18:
        d.put(f.lat);
        d.put(f.lon);
        d.put(f.h, ft);
        d.put(f.y_agl, ft);
        d.skip();
        d.put(f.h_ind, ft);
        // Receiving can move the region's reference, which is why data_apply saves the place
        // beforehand and can put it back.
        d.put(env.lat_ref);
        d.put(env.lon_ref);
        break;
    case 19:
        d.control = "xxxxxxxx";
        d.flag = &net.getting_loc[0];
        d.put(f.x);
        d.put(f.y);
        d.put(f.z);
        // Puts the distance in positions 7 and 8, once in feet and once in nautical miles.
        d.skip(3);
        d.put(f.dist, ft);
        d.put(f.dist, con.mtrstonm);
        break;
    case 20:
    case 21:
    case 22:
        // Here a position is an aircraft, not a part; use type 6 lets all eight through without
        // asking whether the aircraft is there.
        for (int p = 0; p < 8; ++p) d.put(item == 20 ? flt[p].x : item == 21 ? flt[p].y : flt[p].z);
        break;
    // Items 23 to 51 give one position to each thrust point 0 to 7. The descriptor holds all
    // eight; usedat blanks the points this aircraft lacks when the values go out.
    case 23: d.each(f.ENGN_thro, 0, 8); break;
    case 24: d.each(f.ENGN_rev_rat, 0, 8); break;
    case 25: d.each(f.ENGN_prop, 0, 8, con.rsctorpm); break;
    case 26: d.each(f.ENGN_mixt, 0, 8); break;
    case 27: d.each(f.ENGN_heat, 0, 8); break;
    case 28: d.each(set.magnetos, 0, 8); break;
    case 29: d.each(f.ENGN_cowl, 0, 8); break;
    case 30: d.each(f.ENGN_power, 0, 8, con.watttohp); break;
    case 31: d.each(f.POINT_thrust, 0, 8, lbs); break;
    case 32: d.each(f.ENGN_TRQ, 0, 8, con.nmtoftlb); break;
    case 33: d.each(f.ENGN_tacrad, 0, 8, con.rsctorpm); break;
    case 34: d.each(f.POINT_tacrad, 0, 8, con.rsctorpm); break;
    case 35: d.each(f.POINT_pitch_deg, 0, 8); break;
    case 36: d.each(f.DVinc, 0, 8, kts); break;
    case 37: d.each(f.ENGN_MPR, 0, 8); break;
    case 38: d.each(f.ENGN_N1_, 0, 8); break;
    case 39: d.each(f.ENGN_EPR, 0, 8); break;
    // The factor turns kilograms a second into pounds an hour.
    case 40: d.each(f.ENGN_FF_, 0, 8, con.kgstolbs * 3600.0f); break;
    case 41: d.each(f.ENGN_EGT, 0, 8); break;
    case 42: d.each(f.ENGN_ITT, 0, 8); break;
    case 43: d.each(f.ENGN_oil_press, 0, 8); break;
    case 44: d.each(f.ENGN_oil_temp, 0, 8); break;
    case 45: d.each(f.ENGN_gen_amp, 0, 8); break;
    case 46: d.each(f.ENGN_bat_amp, 0, 8); break;
    case 47: d.each(f.ENGN_bat_volt, 0, 8); break;
    case 48: d.each(set.fuel_pump_on, 0, 8); break;
    case 49: d.each(set.generator_on, 0, 8); break;
    case 50: d.each(set.inverter_on, 0, 8); break;
    case 51: d.each(set.starter_time, 0, 8); break;
    case 52:
        d.put(f.fnrml_aero, lbs);
        d.put(f.faxil_aero, lbs);
        d.put(f.fside_aero, lbs);
        break;
    case 53:
        d.put(f.fnrml_prop, lbs);
        d.put(f.faxil_prop, -lbs);
        d.put(f.fside_prop, lbs);
        break;
    // Parts 52 to 56 in positions 1 to 5, matching use type 5, which asks for part 52 + k.
    case 54: d.each(f.nrml_force, 52, 5, lbs); break;
    case 55: d.each(a.gear_def, 52, 5, ft); break;
    case 56: d.put(f.fnrml_aero, 1.0f / f.faxil_aero); break;
    case 57: d.each(f.POINT_prop_eff, 0, 8); break;
    // The ratio is made by putting one force in the variable and the inverse of the other in the
    // factor. With no axial force the factor is infinite, and out_value has to deal with the
    // result.
    case 58:
        d.put(f.lail2def);
        d.put(f.lail1def);
        d.put(f.rail1def);
        d.put(f.rail2def);
        break;
    case 59:
        d.put(f.lsplrdef);
        d.put(f.rsplrdef);
        break;
    case 60: d.each(f.elev_cont_def, 16, 2); break;
    case 61: d.each(f.rudd_cont_def, 18, 2); break;
    case 62:
        d.put(f.ldruddef);
        d.put(f.rdruddef);
        break;
    case 63: d.each(f.vertcant, 0, 8); break;
    case 64: d.each(f.sidecant, 0, 8); break;
    case 65: d.each(f.cyclic_elev_disc_tilt, 0, 8); break;
    case 66: d.each(f.cyclic_ailn_disc_tilt, 0, 8); break;
    case 67: d.each(f.cyclic_elev_blad_alph, 0, 8); break;
    case 68: d.each(f.cyclic_ailn_blad_alph, 0, 8); break;
    case 69:
        // The marks have no effect on control: no flag is named, so they raise the shared scratch
        // flag.
        d.control = "xxxxx...";
        d.put(f.m_fixed, con.kgstolbs);
        d.each(f.m_fuel, 0, 3, con.kgstolbs);
        d.put(f.m_jettison, con.kgstolbs);
        break;
    case 70:
        // The empty and maximum masses are the two variables that masses_refused looks for by
        // address before a record may change them.
        d.put(a.m_empty, con.kgstolbs);
        d.put(f.m_total, con.kgstolbs);
        d.put(a.m_max, con.kgstolbs);
        d.skip();
        d.put(f.cgz_ref_to_default, ft);
        break;
    // Parts 8 to 15; use type 7 asks for the same part 8 + k.
    case 71: d.each(f.CL_grndeffect, 8, 8); break;
    case 72: d.each(f.CD_grndeffect, 8, 8); break;
    case 73: d.each(f.CL_grndeffect, 16, 4); break;
    case 74: d.each(f.CD_grndeffect, 16, 4); break;
    case 75: d.each(f.CL_grndeffect, 0, 8); break;
    case 76: d.each(f.CD_grndeffect, 0, 8); break;
    case 77: d.each(f.nrml_force, 8, 8, lbs); break;
    case 78: d.each(f.axil_force, 8, 8, lbs); break;
    case 79: d.each(f.nrml_force, 16, 4, lbs); break;
    case 80: d.each(f.axil_force, 16, 4, lbs); break;
    case 81:
        d.put(nav.com_freq[0]);
        d.put(nav.com_stby[0]);
        d.put(nav.com_freq[1]);
        d.put(nav.com_stby[1]);
        break;
    case 82:
        d.put(nav.rad_freq[0]);
        d.put(nav.rad_stby[0]);
        d.put(nav.rad_freq[1]);
        d.put(nav.rad_stby[1]);
        d.put(nav.rad_type[0]);
        d.put(nav.rad_type[1]);
        break;
    case 83:
        d.put(nav.obs[0]);
        d.put(nav.fromto[0]);
        d.put(nav.obs[1]);
        d.put(nav.fromto[1]);
        break;
    case 84:
        d.control = "xxxxxxxx";
        d.flag = &net.getting_nav_NC;
        d.put(nav.hdef_dot[0]);
        d.put(nav.vdef_dot[0]);
        d.put(nav.hdef_dot[1]);
        d.put(nav.vdef_dot[1]);
        break;
    case 85:
        // The first two positions can be received without raising the flag; the fourth is marked
        // but holds a placeholder, so it cannot raise it either.
        d.control = "..xxxxxx";
        d.flag = &net.getting_nav_ADF;
        d.put(nav.rad_freq[2]);
        d.put(nav.obs[2]);
        d.put(nav.rad_dir[2]);
        d.skip();
        d.put(nav.rad_freq[3]);
        d.put(nav.obs[3]);
        d.put(nav.rad_dir[3]);
        break;
    case 86: {
        d.control = ".xxxxxxx";
        d.flag = &net.getting_nav_DME;
        // the selector as the call starts; outside the six radios the
        // selected-radio positions stay placeholders
        const int32_t s = nav.dme_sel;
        // The addresses below are taken for the old selector. A record that changes the selector
        // therefore still stores its other values with the radio selected before.
        d.put(nav.dme_sel);
        if (s >= 0 && s < 6) {
            d.put(nav.dme_dist[s]);
            d.put(nav.dme_spd[s]);
            d.put(nav.dme_time[s]);
            d.put(nav.has_dme[s]);
        } else {
            // Stands in for the four missing variables, so that the frequency below stays in
            // position 7 whatever the selector holds.
            d.skip(4);
        }
        d.skip();
        d.put(nav.rad_freq[5]);
        d.put(nav.has_dme[5]);
        break;
    }
    case 87:
        d.control = "..xxxxxx";
        d.flag = &net.getting_nav_GPS;
        d.put(nav.gps_dest_type);
        d.put(nav.gps_dest_index);
        d.put(nav.gps_dis, con.mtrstonm);
        d.put(nav.obs[4]);
        d.put(nav.rad_crs[4]);
        d.put(nav.hdef_dot[4]);
        d.put(nav.fromto[4]);
        break;
    case 88:
        d.put(nav.trans_code);
        d.put(set.transponder_id);
        d.put(set.xpndr_lit);
        break;
    case 89:
        d.put(set.airspeed_mode);
        d.put(set.heading_mode);
        d.put(set.altitude_mode);
        d.put(set.backcourse_on);
        d.put(set.ap_airspeed);
        d.put(nav.ap_hdg);
        d.put(set.ap_altitude);
        d.put(set.ap_vvi);
        break;
    case 90:
        // Just the two flight director commands raise the flag; the selectors around them can be
        // set without it.
        d.control = ".xx.....";
        d.flag = &net.getting_FD;
        d.put(set.autopilot_mode);
        d.put(nav.fd_pitch);
        d.put(nav.fd_roll);
        d.put(nav.hsi_sel);
        d.put(nav.rmi_sel);
        d.put(nav.audio_panel);
        d.put(set.EFIS_map_range_selector);
        break;
    case 91:
        d.put(nav.om_lit);
        d.put(nav.mm_lit);
        d.put(nav.im_lit);
        d.put(nav.beacon_aud);
        d.put(nav.gear_horn);
        break;
    case 92:
        d.put(set.battery_on);
        d.put(set.avionics_on);
        d.put(f.nav_lite);
        d.put(f.bea_lite);
        d.put(f.str_lite);
        d.put(f.lan_lite);
        d.put(set.HUD_on);
        d.put(set.HUD_brightness);
        break;
    case 93:
        d.put(set.pitot_heat_on);
        d.put(set.anti_ice_on);
        d.put(set.auto_break_settings);
        d.put(set.auto_feather_mode);
        d.put(set.yaw_damper_on);
        d.put(set.art_stab_on);
        d.put(set.fadec_on[0]);
        d.put(set.fadec_on[1]);
        break;
    case 94:
        d.put(set.prop_sync_on);
        d.put(set.arresting_gear);
        d.put(set.ECAM_mode);
        d.put(nav.radalt_dh);
        d.put(set.pre_rotating);
        d.put(set.pre_rotate_level);
        d.put(set.fuel_tank_selector);
        d.put(set.auto_feather_mode);
        break;
    case 95:
        d.put(set.cabin_altitude_set_m_msl, ft);
        d.put(set.cabin_vvi_set_m_msec, con.msctofpm);
        d.put(set.cabin_altitude_actual_m_msl, ft);
        d.put(set.cabin_vvi_actual_m_msec, con.msctofpm);
        d.put(set.pressure_test_timeout);
        d.put(set.bleed_air_on);
        break;
    case 96: {
        // the tracked weapon as the call starts; outside the 25 weapons
        // every position stays a placeholder
        const int32_t w = con.track_wpn;
        // The tracked weapon index can lie outside the table, so it is tested before it is used to
        // form addresses.
        if (w >= 0 && w < ACF_WPN_DIM) {
            wepn_struct& e = wpn[0][w];
            d.put(e.del_psi);
            d.put(e.del_the);
            d.put(e.Rrad);
            d.put(e.Qrad);
            d.put(e.rudd_rat);
            d.put(e.elev_rat);
            d.put(e.v);
            d.put(e.dist_targ);
        }
        break;
    }
    case 97:
        d.control = "xxxxxxxx";
        d.flag = &net.getting_camera;
        d.each(con.view_xyz, 0, 3);
        d.put(con.view_the);
        d.put(con.view_psi);
        d.put(con.view_phi);
        d.put(con.zoom_act);
        break;
    case 98:
        d.put(set.annunciator_test_timeout);
        d.put(set.master_accept_on);
        d.put(set.master_caution_on);
        d.put(f.stallwarning);
        d.put(f.frm_ice);
        d.put(mnw.paused);
        break;
    case 99:
        d.control = "xxxxxxxx";
        d.flag = &net.getting_annuns;
        // Seven annunciators here, 0 to 6, and the next eight in item 100, which starts at 7.
        d.each(set.annun, 0, 7);
        break;
    case 100:
        d.control = "xxxxxxxx";
        d.flag = &net.getting_annuns;
        d.each(set.annun, 7, 8);
        break;
    case 101:
        d.put(a.Vso);
        d.put(a.Vs);
        d.put(a.Vfe);
        d.put(a.Vle);
        d.put(a.Vno);
        d.put(a.Vne);
        d.put(a.Mmo);
        break;
    case 102:
        d.put(mnw.eq_ped_nobrk);
        d.put(mnw.eq_ped_wibrk);
        d.put(mnw.eq_cirrusII_fun);
        d.put(mnw.eq_cirrusII_app);
        d.put(mnw.eq_pfc_pedals);
        d.put(mnw.eq_pfc_cirrus2);
        break;
    default: break;
    }
}

// The value a position sends (algorithm of the outgoing channels).
float out_value(int item, int k, const float* p, float f)
{
    float v;
    // The factor decides how the address may be read. An integer's bits are copied out and then
    // converted, so 3 is sent as 3.0.
    if (near(f, is_int, 0.001f)) {
        int32_t i;
        std::memcpy(&i, p, sizeof i);
        v = float(i);
    } else {
        v = *p * f;
    }
    // Comes after the conversion, so a part the aircraft lacks gives empty_value whatever its
    // variable holds.
    if (!usedat(item, k)) v = empty_value;
    if (std::isnan(v)) v = 0.0f;  // 0 x infinity of a computed factor
    // Bounds what the infinite factor of item 56 can produce. The not-a-number test has to come
    // first, because such a value fails ordinary comparisons.
    return fltlim(v, -9.9e9f, 9.9e9f);
}

// The test has a tolerance, so a true value within 0.001 of empty_value also counts as absent.
bool has_value(float v) { return !near(v, empty_value, 0.001f); }

// The float a received value v gives the variable at p through factor f,
// into *out: false when it gives no finite number. A position, speed, mass
// or rate no aircraft could have is held to its range.
bool received_float(const float* p, float f, float v, float* out)
{
    // The inverse of out_value's product. A zero factor gives infinity or not a number, which the
    // next line refuses before anything is stored.
    const float w = v / f;
    if (!std::isfinite(w)) return false;
    *out = range_hold_var(p, w);
    return true;
}

// A received value into its variable; false when nothing was written.
bool apply_value(float* p, float f, float v)
{
    // Expects a finite v, which sub_out_dat has checked. The conversion drops the fraction, so 2.9
    // is stored as 2 and -2.9 as -2.
    if (near(f, is_int, 0.001f)) {
        int32_t i;
        // Values beyond the integer range are held at its ends first, since converting them
        // directly is undefined in C++. As a float this limit rounds up to 2147483648, so the
        // largest value let through still fits.
        if (v >= 2147483647.0f)
            i = INT32_MAX;
        else if (v <= -2147483648.0f)
            i = INT32_MIN;
        else
            i = int32_t(v);
        std::memcpy(p, &i, sizeof i);
        return true;
    }
    // The same address names the range to hold to and takes the result; when the call fails the
    // old value is still there.
    return received_float(p, f, v, p);
}

// The user's aircraft's load as the weight screen sums it: payload, fuel,
// jettisonable load and rocket-assist fuel, kg.
float load_mass()
{
    const acft_struct& a = pln[0];
    const flit_struct& f = flt[0];
    // The hourly consumption is divided by 3600 for the seconds left, and by g to turn weight into
    // mass. Without gravity the term is left out to avoid dividing by zero.
    const float jato = con.g > 0.0f ? f.jato_left * a.jato_thrust * a.jato_sfc / 3600.0f / con.g : 0.0f;
    return f.m_fixed + f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2] + f.m_jettison + jato;
}

// A record that sets the user's aircraft's empty or maximum mass: the two
// masses as the record would leave them are applied only when they pass
// the design check's tests of them, lie within the design's own masses
// (range_design_mass), and leave the aircraft with its load no heavier
// than its maximum, or no more so than it was. Else neither is: with none,
// with one below the empty mass, or far from the design's, the aircraft
// sinks through its gear, which bears at most ten times the maximum weight,
// or is flung about by forces built for another mass. True when they are
// refused; the first of each sender is logged, with the reason.
bool masses_refused(int item, float* const p[8], const float f[8], const float rcv[8])
{
    acft_struct& a = pln[0];
    // Starting from the present masses lets a record that carries just one of them be judged
    // against the other as it stands.
    float empty = a.m_empty, max = a.m_max;
    bool sets = false;
    for (int k = 0; k < 8; ++k) {
        // Goes by address, not by item number, so the check holds wherever an item lists one of
        // these masses.
        if (p[k] != &a.m_empty && p[k] != &a.m_max) continue;
        if (near(rcv[k], no_apply, 0.01f)) continue;
        if (received_float(p[k], f[k], rcv[k], p[k] == &a.m_empty ? &empty : &max)) sets = true;
    }
    // Records that would change neither mass leave here, before any test of the masses.
    if (!sets) return false;
    const float load = load_mass(), weight = empty + load;
    const kq_range design = range_design_mass(0);
    char why[200];
    // A non-zero result is also the index of the message that explains it.
    if (const int failed = ck_mass_failure(empty, max)) {
        std::snprintf(why, sizeof why, "%s", ck_text[failed].s1);
    } else if (empty < design.lo || max > design.hi) {
        std::snprintf(why, sizeof why, "they lie far outside the design's own (%g to %g lb)",
                      double(design.lo * con.kgstolbs), double(design.hi * con.kgstolbs));
    } else if (weight > max && weight * a.m_max > (a.m_empty + load) * max) {
        std::snprintf(why, sizeof why, "the aircraft as loaded would weigh %g lb, more than that maximum",
                      double(weight * con.kgstolbs));
    } else {
        return false;
    }
    if (net_log_first("DATA masses refused")) {
        // The log stream is shared, so its number format is saved here and put back after the
        // message.
        const std::ios::fmtflags flags = xer.flags();
        const std::streamsize precision = xer.precision();
        xer << std::defaultfloat << std::setprecision(6);
        xer << "Data output item " << item << ": the received empty and maximum masses (" << empty * con.kgstolbs
            << " and " << max * con.kgstolbs << " lb) were not applied: " << why << "\n";
        xer.flags(flags);
        xer.precision(precision);
        xer.flush();
    }
    return true;
}

}  // namespace

// Takes the eight pairs one by one and gathers them into arrays, so position k + 1 of the item is
// index k throughout. Mode 0 stores and returns; modes 1 to 4 send.
void sub_out_dat(int mode, int item, int slot, int* flag, const char* control, float* p1, float f1, float* p2,
                 float f2, float* p3, float f3, float* p4, float f4, float* p5, float f5, float* p6, float f6,
                 float* p7, float f7, float* p8, float f8)
{
    float* const p[8] = {p1, p2, p3, p4, p5, p6, p7, p8};
    const float f[8] = {f1, f2, f3, f4, f5, f6, f7, f8};

    if (mode == 0) {
        const float rcv[8] = {v1_global_rcv, v2_global_rcv, v3_global_rcv, v4_global_rcv,
                              v5_global_rcv, v6_global_rcv, v7_global_rcv, v8_global_rcv};
        // Decided before the loop, while both masses and the load still have their old values;
        // inside it, the first mass stored would upset the test of the second.
        const bool keep_masses = masses_refused(item, p, f, rcv);
        for (int k = 0; k < 8; ++k) {
            // The sender's way to leave a position alone: the variable keeps its value and the
            // flag is not raised.
            if (near(rcv[k], no_apply, 0.01f)) continue;
            // All unused positions share this one variable, so storing here would change what the
            // others send.
            if (p[k] == &empty_slot) continue;
            // Drops just the two masses; other values in the same record are still applied.
            if (keep_masses && (p[k] == &pln[0].m_empty || p[k] == &pln[0].m_max)) continue;
            // Must stand before apply_value, whose integer branch has no test for a value that is
            // not a number.
            if (!std::isfinite(rcv[k])) {
                if (net_log_first("DATA value not a number")) {
                    xer << "Data output item " << item << " position " << (k + 1)
                        << ": a value that is not a number was received and not applied.\n";
                    xer.flush();
                }
                continue;
            }
            if (!apply_value(p[k], f[k], rcv[k])) {
                if (net_log_first("DATA value gives no finite number")) {
                    xer << "Data output item " << item << " position " << (k + 1)
                        << ": the received value gives no finite number and was not applied.\n";
                    xer.flush();
                }
                continue;
            }
            // Reached only when the value was really stored. The flag is raised here and not
            // lowered again by this function.
            if (control[k] == 'x') *flag = 1;
        }
        if (mnw.track_net) {
            const std::ios::fmtflags flags = xer.flags();
            const std::streamsize precision = xer.precision();
            xer << std::defaultfloat << std::setprecision(6);
            xer << "We are now recieving UDP data into index #" << item << ".\n";
            xer << "The data is (looked at as floats): ";
            for (int k = 0; k < 8; ++k) {
                float v;
                // Copies the bits as they are, so integer variables appear in the log as the float
                // their bits spell, not as their number.
                std::memcpy(&v, p[k], sizeof v);
                xer << v << (k < 7 ? " " : "");
            }
            xer << ". (-999.0=do not apply)\n";
            xer << "                       conversion: ";
            for (int k = 0; k < 8; ++k) xer << f[k] << (k < 7 ? " " : "");
            xer << ". (-998.0=integer)\n";
            xer << "   Let this input control Avimber: " << *flag
                << ". (0/1 for yes/no if not -990) Data inputs with an 'x' can control the sim, others do not: "
                << control << ".\n\n";
            xer.flags(flags);
            xer.precision(precision);
        }
        return;
    }

    float v[8];
    // Computed once for all channels, so they differ only in how they treat an absent value.
    for (int k = 0; k < 8; ++k) v[k] = out_value(item, k, p[k], f[k]);

    switch (mode) {
    case 1:
        if (slot < 0 || slot >= NET_DATA_DIM) return;
        net_data_snd[slot].index = item;
        // The record has no mark for an absent value, so it goes out as 0; the graph history below
        // stores empty_value instead.
        for (int k = 0; k < 8; ++k) net_data_snd[slot].data[k] = has_value(v[k]) ? v[k] : 0.0f;
        break;
    case 2:
        for (int k = 0; k < 8; ++k) {
            // Skips absent values entirely, so a file row has fewer columns, not blank ones.
            if (!has_value(v[k])) continue;
            char buf[40];
            std::snprintf(buf, sizeof buf, "%13.5g | ", double(v[k]));
            dat << buf;
        }
        break;
    case 3:
        if (slot < 0 || slot >= SET_GRF_ITEM_DIM) return;
        // Slot 0 opens a new row and the other slots write into it, so a pass has to begin with
        // slot 0. After the last row the history starts over at row 0.
        if (slot == 0) grf_pos = intwrap(grf_pos + 1, 0, SET_GRF_DIM - 1);
        set.grf_time[grf_pos] = msc.time_flt;
        for (int k = 0; k < 8; ++k) set.grf_data[grf_pos][slot][k] = v[k];
        break;
    case 4: {
        if (slot < 0 || slot >= 16) return;
        float x0, y0;
        // The same origin as the labels of mode 4, which puts each number between its name 10
        // above and its unit 10 below.
        dat_row_origin(slot, &x0, &y0);
        for (int k = 0; k < 8; ++k)
            if (has_value(v[k])) OGL_number(66, x0 + 36.0f * float(k), y0, v[k], 5, dec_needed(v[k]), 1, 104);
        break;
    }
    default: break;
    }
}

void in_out_dat(int32_t mode, int32_t item, int32_t slot)
{
    // Protects the label and use type lookups further on as well as build, which would leave an
    // unknown item all placeholders.
    if (item < 0 || item >= DAT_ITEM_DIM) return;
    // Lives for this call only, but what it points to are the simulator's own variables, so mode 0
    // changes them directly.
    descriptor d;
    build(item, d);
    sub_out_dat(mode, item, slot, d.flag, d.control, d.p[0], d.f[0], d.p[1], d.f[1], d.p[2], d.f[2], d.p[3],
                d.f[3], d.p[4], d.f[4], d.p[5], d.f[5], d.p[6], d.f[6], d.p[7], d.f[7]);
}
