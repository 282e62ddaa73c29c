// The simulator's shared state records and their start-up defaults.
#include "KQ_TYPES_sim.h"

#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

#include <cmath>
#include <cstring>

atmospherestruct  atm;
miscstruct        msc;
environmentstruct env;
relstruct         rel;
flit_struct       flt[FLT_PLN_DIM];
settingstruct     set;
navstruct         nav;
atcstruct         atc;
flightplanstruct  fpl;

namespace {

// Copies a text field into another of size n, always terminated. Stops at
// the end of the source field even when it holds no terminator.
template <size_t N, size_t M>
void copy_field(char (&dst)[N], const char (&src)[M])
{
    size_t k = 0;
    while (k + 1 < N && k < M && src[k] != 0) {
        dst[k] = src[k];
        k++;
    }
    dst[k] = 0;
}

// Joins the program folder and a relative path into a path field. Leaves the
// field empty and returns 0 when the two do not fit together.
template <size_t N, size_t M>
int join_path(char (&dst)[N], const char* folder, const char (&rel_path)[M])
{
    const size_t lf = folder ? strnlen(folder, N) : 0;
    const size_t lr = strnlen(rel_path, M);
    if (lf + lr >= N) {
        dst[0] = 0;
        return 0;
    }
    if (lf) memcpy(dst, folder, lf);
    memcpy(dst + lf, rel_path, lr);
    dst[lf + lr] = 0;
    return 1;
}

float wrap_360(float a)
{
    while (a < 0.0f) a += 360.0f;
    while (a >= 360.0f) a -= 360.0f;
    return a;
}

}  // namespace

int set_dflt_plane(int p, const char* folder)
{
    if (p < 0 || p >= FLT_PLN_DIM) return 0;
    copy_field(set.plane_name[p], set.dflt_plane_name);
    return join_path(set.plane_path[p], folder, set.dflt_plane_path);
}

int init_gen_defaults(const sim_dflt_src& src)
{
    // Default aircraft of the user's slot and the default airport.
    const int path_ok = set_dflt_plane(0, src.app_path);
    copy_field(msc.loc_apt_id, set.dflt_apt_id);

    const float ft = src.fttomtrs;
    const float kt = src.ktstomsc;

    // Clocks.
    msc.time_zulu   = 7560.0f;   // 02:06
    msc.time_loc    = 65160.0f;  // 18:06
    msc.day_of_year = 90;

    // Weather.
    atm.sea_press_HG  = 29.92f;
    atm.temp_sea_C    = src.planet_Tsl;
    atm.rain          = 0.0f;
    atm.tstm          = 0.0f;
    atm.wind_turb_rat = 0.0f;
    atm.mburst_rat    = 0.0f;
    atm.vis_rep       = 10.0f * src.nmtomtrs;
    atm.cld_type[0]   = 1;
    atm.cld_type[1]   = 0;
    atm.tops_h_MSL[0] = 10000.0f * ft;
    atm.tops_h_MSL[1] = 20000.0f * ft;
    atm.base_h_MSL[0] = 10000.0f * ft;
    atm.base_h_MSL[1] = 25000.0f * ft;
    atm.wave_amp      = 1.0f;
    atm.wave_length   = 12.0f * atm.wave_amp;
    atm.wave_speed    = 1.34f * std::sqrt(atm.wave_length / ft) * kt;
    atm.wave_dir      = 0;
    atm.meteor_dens   = 2;
    atm.rwy_cond      = 0;
    atm.vis_frm_rat   = 1.0f;
    atm.therm_vvi     = 500.0f;    // ft/min
    atm.therm_alt     = 10000.0f;  // ft

    // Random weather: the order of the draws is fixed.
    atm.weather_seed = src.intrand(0, 1000);
    for (int i = 0; i < ATM_WND_DIM; i++) atm.altwnd[i] = float(i + 1) * 5000.0f * ft;
    atm.wnddir[0] = src.fltrand(0.0f, 360.0f);
    for (int i = 1; i < ATM_WND_DIM; i++) atm.wnddir[i] = wrap_360(atm.wnddir[0] + src.fltrand(-30.0f, 30.0f));
    for (int i = 0; i < ATM_WND_DIM; i++) atm.wndspd[i] = src.fltrand(2.0f, 5.0f);
    for (int i = 0; i < ATM_WND_DIM; i++) atm.shrdir[i] = src.fltrand(0.0f, 30.0f);
    for (int i = 0; i < ATM_WND_DIM; i++) atm.shrspd[i] = src.fltrand(0.0f, 2.0f);
    for (int i = 0; i < ATM_WND_DIM; i++) atm.trblnc[i] = src.fltrand(0.0f, 1.0f);

    nav.baro_set = 29.92f;

    // Options.
    set.wx_scan_int             = 300.0f;
    set.wx_vis_max              = 15.0f;  // nm
    set.atc_chatter             = 1;
    set.atc_text                = 1;
    set.snd_warnings            = 1;
    set.draw_blackout           = 1;
    set.draw_objects            = 1;
    set.draw_planes             = 1;
    set.draw_fires              = 1;
    set.draw_rigs               = 1;
    set.draw_ships              = 1;
    set.auto_coord              = 1;
    set.EFIS_map_range_selector = 2;
    set.HUD_brightness          = 0.75f;
    set.start_ele               = 5000.0f * ft;
    set.start_v                 = 200.0f * kt;
    set.yoke_scale              = 1.0f;
    set.autogen_density         = 2;
    set.autogen_dist            = 6;
    set.dat_net_rate            = 20.0f;
    set.start_running           = 1;
    set.ap_sync_vvi             = 1;
    set.crash_reset             = 1;
    set.warn_text               = 1;

    // Radios.
    nav.rad_freq[0] = 11170;  // NAV 1, 111.70 MHz
    nav.rad_freq[1] = 11170;  // NAV 2
    nav.rad_freq[2] = 210;    // ADF 1, kHz
    nav.rad_freq[3] = 210;    // ADF 2
    nav.rad_freq[5] = 11170;  // DME
    nav.rad_stby[0] = 11170;
    nav.rad_stby[1] = 11170;
    nav.rad_stby[2] = 210;
    nav.rad_stby[3] = 210;
    for (int c = 0; c < 2; c++) {  // COM 1 and COM 2, 121.00 MHz
        nav.com_freq[c] = 12100;
        nav.com_stby[c] = 12100;
    }
    nav.trans_code     = 1200;
    nav.marker_panel   = 1;
    nav.audio_panel    = 10;
    nav.gps_dest_type  = 1;  // airport
    nav.gps_dest_index = 1600;
    nav.gps_apt_index  = 1600;
    nav.gps_vor_index  = 2100;
    nav.gps_ndb_index  = 700;
    nav.gps_fix_index  = 0;

    // Program options.
    mnw.planet  = 0;  // Earth
    mnw.prd     = 0.05f;
    mnw.prd_max = 0.08f;
    for (float& r : mnw.joy_sens_rat) r = 1.0f;
    mnw.voice_on  = 1;
    mnw.sound_on  = 1;
    mnw.start_qfl = 1;  // open the quick-flight screen at start
    mnw.rtrat     = 1.0f;
    scn.thr_disrat = 1.0f;
    scn.FOV        = 70.0f;
    mnw.obj_max  = -1;  // no custom objects or polygons
    mnw.pol_max  = -1;
    mnw.map_zoom = 1.0f;
    memset(obj_path, 0, sizeof obj_path);
    memset(obj_typ, 0, sizeof obj_typ);
    memset(obj_tex1, 0, sizeof obj_tex1);
    memset(obj_tex2, 0, sizeof obj_tex2);
    memset(obj_lo_ind, 0, sizeof obj_lo_ind);
    memset(obj_hi_ind, 0, sizeof obj_hi_ind);
    memset(pol_typ, 0, sizeof pol_typ);
    for (int k = 0; k < NET_IP_DIM; k++) {
        copy_field(net.str_ipad_them[k], "255.255.255.0");
        copy_field(net.str_port_them[k], "49000");
    }

    // The user's aircraft starts in the middle of the region grid.
    flt[0].i = src.regn_imax / 2;
    flt[0].j = src.regn_jmax / 2;

    rel.real_MTBF = 250.0f;  // hours

    for (int a = 0; a < MNW_JOY_AXIS_DIM; a++) {  // joystick calibration
        mnw.lo_raw_dat[a] = 1281.0f;
        mnw.hi_raw_dat[a] = 3329.0f;
    }

    return path_ok;
}

int init_gen_defaults()
{
    const int p = (mnw.planet == 1) ? 1 : 0;
    sim_dflt_src src{};
    src.app_path = app_path;
    src.fttomtrs = con.fttomtrs;
    src.ktstomsc = con.ktstomsc;
    src.nmtomtrs = con.nmtomtrs;
    src.planet_Tsl = con.planet_Tsl[p];
    src.regn_imax = regn_imax[p];
    src.regn_jmax = regn_jmax[p];
    src.fltrand = fltrand;
    src.intrand = intrand;
    return init_gen_defaults(src);
}
