// The simulator's shared state records: the air and weather around the
// user's aircraft (atm), clocks, logbook and run values (msc), the local
// frame, ground and ships (env), failure reliability (rel), the flight state
// of every aircraft slot (flt), the user's settings and cockpit switches
// (set), the navigation equipment (nav), and the compact snapshot of one
// aircraft used by the replay ring and the network.
//
// All records are plain, trivially copyable and exist once for the whole
// run. They start zero-filled; init_gen_defaults() gives them their start-up
// defaults before the preference files are read. Data output and plugin data
// references read members by address, so member types are fixed width.
#ifndef QUENMARK_KQ_TYPES_SIM_H
#define QUENMARK_KQ_TYPES_SIM_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

// ------------------------------------------------------------ dimensions
inline constexpr int FLT_PLN_DIM      = 8;    // aircraft slots: 0 the user's, 1..7 other traffic
inline constexpr int FLT_PART_DIM     = 57;   // parts: 0-7 props, 8-19 wings, 20-35 pylons, 36-51 bodies, 52-56 gear
inline constexpr int FLT_ELEM_DIM     = 10;   // elements along a part
inline constexpr int FLT_BLADE_DIM    = 4;    // blade clock positions around a rotating part
inline constexpr int FLT_ENGN_DIM     = 8;    // engines, propellers and rotors
inline constexpr int FLT_FAIL_DIM     = 130;  // failure entries
inline constexpr int FLT_TANK_DIM     = 3;    // fuel tanks
inline constexpr int FLT_DV_RING_DIM  = 10;   // ring of engine wash speeds per engine
inline constexpr int FLT_GEAR_FIRST   = 52;   // first landing-gear part
inline constexpr int FLT_GEAR_DIM     = 5;    // landing-gear parts 52..56

inline constexpr int ATM_CLD_DIM         = 2;   // cloud layers
inline constexpr int ATM_WND_DIM         = 3;   // wind layers
inline constexpr int ATM_BOLT_BRANCH_DIM = 4;   // lightning bolt branches
inline constexpr int ATM_BOLT_POINT_DIM  = 20;  // points per bolt branch

inline constexpr int MSC_LOG_DIM      = 5000; // logbook entries
inline constexpr int MSC_LOG_NAME_LEN = 40;   // logbook file name
inline constexpr int MSC_TAIL_LEN     = 7;    // tail number text
inline constexpr int MSC_ACF_LEN      = 40;   // aircraft name text of a logbook entry
inline constexpr int MSC_APT_ID_LEN   = 5;    // airport identifier text
inline constexpr int MSC_TXT_LEN      = 5000; // text window body
inline constexpr int MSC_CHK_DIM      = 200;  // checklist lines
inline constexpr int MSC_CHK_LEN      = 150;  // checklist line text

inline constexpr int ENV_BOAT_DIM     = 6;    // ships: 0 carrier, 1 frigate, 3 oil rig, 4 offshore platform

inline constexpr int SET_PATH_LEN     = 500;  // file names and paths
inline constexpr int SET_PANEL_DIM    = 9;    // panel views
inline constexpr int SET_ANNUN_DIM    = 15;   // annunciator states
inline constexpr int SET_DAT_DIM      = 200;  // data-output items
inline constexpr int SET_KEY_DIM      = 93;   // key-map slots
inline constexpr int SET_GRF_DIM      = 1800; // graph history samples
inline constexpr int SET_GRF_ITEM_DIM = 5;    // graphed items
inline constexpr int SET_GRF_VAL_DIM  = 8;    // values per graphed item
inline constexpr int SET_NEED_DIM     = 500;  // custom needles from the network
inline constexpr int SET_TEXT_DIM     = 250;  // custom texts from the network
inline constexpr int SET_TEXT_LEN     = 150;  // custom text length

inline constexpr int NAV_RAD_DIM      = 6;    // radios: 0 NAV 1, 1 NAV 2, 2 ADF 1, 3 ADF 2, 4 GPS, 5 DME
inline constexpr int NAV_ID_LEN       = 500;  // received station identifier text
inline constexpr int NAV_FMS_DIM      = 100;  // flight-plan entries
inline constexpr int NAV_FMS_ID_LEN   = 150;  // flight-plan identifier text
inline constexpr int NAV_FMS_ALT_LEN  = 6;    // flight-plan altitude text

// ------------------------------------------------------------ atm
// Weather and the air at the user's aircraft. Cloud and wind layers count
// from the lowest.
struct atmospherestruct {
    // cloud type of the two cloud layers: 0 none; 2 and 3 raise in-cloud turbulence; 4 carries rain,
    // storms, icing and lightning
    int32_t cld_type[ATM_CLD_DIM];
    float base_h_MSL[ATM_CLD_DIM];                      // cloud bases, m
    float tops_h_MSL[ATM_CLD_DIM];                      // cloud tops, m
    float vis_rep;                                      // reported visibility, m
    // visibility for drawing the terrain, m (reported visibility times atm.vis_frm_rat, reduced in cloud)
    float vis_ter;
    // effective visibility, m (reduced by cloud and precipitation); limits what the scene draws; below 3
    // nm it counts as instrument time
    float vis_eff;
    float vis_frm_rat;                                  // frame-rate visibility factor, about 0.1 to 1
    float rain;                                         // rain amount 0..1 (snow below freezing)
    float tstm;                                         // thunderstorm amount 0..1
    // wind and turbulence severity 0..1, scales the random wind layers
    float wind_turb_rat;
    float sea_press_HG;                                 // sea-level pressure, inHg
    float mburst_rat;                                   // microburst rate 0..1
    float change_rat;                                   // weather change rate -1..1, positive improves
    int32_t has_real_wx;                                // 1 while a weather report is available
    int32_t use_real_wx;                                // use the weather file
    // elapsed time of the next weather-file scan, s; 0 forces one
    float metar_time;
    // air density at the aircraft over standard sea-level density
    float sigma;
    float rho;                                          // air density at the aircraft, kg/m³
    float press_HG;                                     // pressure at the aircraft, inHg
    float spd_snd;                                      // speed of sound at the aircraft, m/s
    float grav;                                         // gravity at the aircraft, m/s²
    // wind layer altitudes, m, compared with the height above ground
    float altwnd[ATM_WND_DIM];
    float trblnc[ATM_WND_DIM];                          // turbulence per wind layer, 0..9
    // wind direction per layer (from), magnetic degrees 0..360
    float wnddir[ATM_WND_DIM];
    float wndspd[ATM_WND_DIM];                          // wind speed per layer, kt, 0..100
    // random direction variation per layer, degrees 0..180
    float shrdir[ATM_WND_DIM];
    float shrspd[ATM_WND_DIM];                          // gust (random speed variation) per layer, kt, 0..50
    float wave_amp;                                     // water wave amplitude, m
    float wave_length;                                  // water wave length, m
    float wave_speed;                                   // water wave speed, m/s
    int32_t wave_dir;                                   // water wave direction, whole degrees
    float temp_sea_C;                                   // sea-level temperature, degrees Celsius
    // sea-level dew point, degrees Celsius (from the weather report)
    float dewp_sea_C;
    float therm_rat;                                    // fraction of terrain cells with a thermal, 0..0.5
    float therm_vvi;                                    // thermal climb rate, ft/min
    float therm_alt;                                    // thermal top above ground, ft
    int32_t meteor_dens;                                // meteor frequency setting (a list index)
    int32_t rwy_cond;                                   // runway condition: 0 dry, 1 and 2 increasingly wet
    int32_t weather_seed;                               // seed of the random weather grid, 0..1000
    int32_t shear_on;                                   // 1 while a microburst acts on the aircraft
    float tstm_near;                                    // thunderstorm strength around the aircraft
    float precip_now;                                   // precipitation intensity at the viewpoint
    // wind velocity at the aircraft, m/s (x east, y up, z south)
    float wind_vx, wind_vy, wind_vz;
    float wnddir_now;                                   // wind direction at the aircraft, magnetic degrees
    float wndspd_now;                                   // wind speed at the aircraft, kt, 0..999
    // elapsed time until which the last lightning flash shows, s
    float bolt_time;
    float bolt_dis;                                     // distance of the last lightning strike, nm, 0..30
    // lightning bolt: 4 branches of 20 points (x, y, z), local m
    float bolt_xyz[ATM_BOLT_BRANCH_DIM][ATM_BOLT_POINT_DIM][3];
    int32_t bolt_vis;                                   // the flash shows in this step
};

// ------------------------------------------------------------ msc
// Clocks, the logbook table, the current airport and values kept for the run.
struct miscstruct {
    int32_t log_num;                                    // index of the current logbook entry
    int32_t timer_on;                                   // the panel stopwatch runs
    char log_name[MSC_LOG_NAME_LEN];                    // logbook file name
    int32_t log_date[MSC_LOG_DIM];                      // entry date YYMMDD
    char log_tail[MSC_LOG_DIM][MSC_TAIL_LEN];           // entry tail number
    char log_acf[MSC_LOG_DIM][MSC_ACF_LEN];             // entry aircraft file name without extension
    char log_dep[MSC_LOG_DIM][MSC_APT_ID_LEN];          // entry departure airport
    char log_arr[MSC_LOG_DIM][MSC_APT_ID_LEN];          // entry arrival airport
    int32_t log_ldg[MSC_LOG_DIM];                       // entry landings
    float log_tot[MSC_LOG_DIM];                         // entry total time, h
    float log_ngt[MSC_LOG_DIM];                         // entry night time, h
    float log_ins[MSC_LOG_DIM];                         // entry instrument time, h
    float log_xct[MSC_LOG_DIM];                         // entry cross-country time, h
    float time_run;                                     // running simulation time, s, never reset
    float time_flt;                                     // time since the flight was started, s
    float timer_time;                                   // panel stopwatch, s, 0..3600
    float time_loc;                                     // local time of day, s, 0..86400
    float time_zulu;                                    // zulu time of day, s, 0..86400
    int32_t day_of_year;                                // day of the year, 0..359
    int32_t use_sys_clock;                              // follow the computer's clock
    char loc_apt_id[MSC_APT_ID_LEN];                    // identifier of the current airport
    int32_t loc_rwy_end;                                // runway end to start on, 0 first, 1 reciprocal
    int32_t loc_apt_wrl;                                // world index of the current airport
    int32_t loc_apt_lcl;                                // region index of the current airport
    int32_t loc_rwy_wrl;                                // world index of the runway to start on
    int32_t map_apt_wrl;                                // airport shown on the airport-diagram screen
    int32_t act_apt_wrl;                                // airport for which the active runway was chosen
    int32_t act_rwy_wrl;                                // active runway, world index
    // end of the active runway: +1 to land on the runway's own heading, −1 on the reciprocal
    int32_t act_rwy_end;
    float atc_density;                                  // traffic density of the region, 0..1
    // network-screen entry field being typed into, -1 none
    int32_t net_edit_fld;
    // pitch stability-derivative test: 2 armed, 1 measuring, 0 off
    int32_t stab_test_pitch;
    int32_t stab_test_yaw;                              // yaw stability-derivative test, same states
    int32_t show_clicks;                                // draw the panel's click regions
    int32_t auto_fly;                                   // the simulator flies the user's aircraft by itself
    int32_t auto_views;                                 // change the view at random
    // end of the damping period after a crash without reset, elapsed s
    float sink_time;
    char txt_act;                                       // a text file is loaded in the text window
    char txt_vis;                                       // the text window is shown
    char txt_body[MSC_TXT_LEN];                         // the loaded text
    char chk_act;                                       // a checklist is loaded
    char chk_vis;                                       // the checklist is shown
    char chk_line[MSC_CHK_DIM][MSC_CHK_LEN];            // checklist lines
    int32_t chk_cur;                                    // current checklist line
    int32_t chk_num;                                    // number of checklist lines
};

// ------------------------------------------------------------ env
// The local coordinate frame, the ground under the aircraft, the ships and
// the slung-load and tow geometry.
struct environmentstruct {
    // latitude and longitude of the local coordinate origin, whole degrees
    float lat_ref, lon_ref;
    float local_y_cg;                                   // ground or deck height under the aircraft, m
    float local_y_vp;                                   // terrain height under the viewpoint, m
    // height of the object top (runway, object, platform, rig) under the aircraft, m
    float obj_y_top;
    // lowest and highest terrain height of the loaded region, m
    float min_h, max_h;
    float map_x, map_y, map_z;                          // centre of the moving map, local m
    // side-view offset of the map screen, m; moves with env.map_x under the east and west pan buttons
    float map_side_x;
    // the aircraft is over the carrier deck, the frigate deck, an object top
    int32_t on_carr, on_frig, on_obj;
    // surface code under the aircraft: 49 terrain (reset every frame), 110 objects and decks, a runway's
    // code on runways
    int32_t surf_type;
    int32_t on_rwy_wrl;                                 // runway under the aircraft, world index; -999 none
    // ship position, local m (y: the water surface at the ship)
    float boat_x[ENV_BOAT_DIM], boat_y[ENV_BOAT_DIM], boat_z[ENV_BOAT_DIM];
    // ship correction velocity toward its last received position, m/s
    float boat_vx[ENV_BOAT_DIM], boat_vz[ENV_BOAT_DIM];
    // ship pitch, heading, roll, degrees
    float boat_the[ENV_BOAT_DIM], boat_psi[ENV_BOAT_DIM], boat_phi[ENV_BOAT_DIM];
    // ship pitch, turn and roll rates, degrees/s
    float boat_Q[ENV_BOAT_DIM], boat_R[ENV_BOAT_DIM], boat_P[ENV_BOAT_DIM];
    float load_vel[3];                                  // slung-load velocity, m/s
    float load_hook[3];                                 // slung-load attachment on the aircraft, local m
    float load_pos[3];                                  // slung-load position, local m
    float tow_hook[3];                                  // tow or winch hook on the user's aircraft, local m
    // far end of the tow line (towing aircraft's hook or winch), local m
    float tow_anchor[3];
    float line_the;                                     // pitch angle of the tow or refuelling line, degrees
    // heading angle of the tow or refuelling line, degrees, counted opposite to the aircraft heading
    float line_psi;
};

// ------------------------------------------------------------ rel
// Reliability values of the failure system.
struct relstruct {
    float hyd_rat;                                      // hydraulic pressure, 0..1
    // oil supply of each engine, 0..1 (an engine stops at 0.25 or less)
    float oil_rat[FLT_ENGN_DIM];
    // mean time between failures for failures in state 0, hours
    float real_MTBF;
    // the failure key was pressed since the last 1 Hz failure check
    int32_t fail_key_hit;
    int32_t RAT_on;                                     // the ram-air turbine supplies the hydraulics
};

// ------------------------------------------------------------ flt
// Complete flight state of one aircraft slot. Local frame in metres (x east,
// y up, z south); body axes axial, side and normal; angles in degrees unless
// the name ends in rad; SI units; rotation speeds in rad/s.
struct flit_struct {

    // Control inputs and requests
    // pitch control input, −1..1 (yoke mixed with trim and autopilot)
    float FC_ptch;
    float FC_roll;                                      // roll control input, −1..1
    float FC_hdng;                                      // yaw control input, −1..1
    float sbrkrat;                                      // speed-brake deployment now, 0..1
    float sbrkrqst;                                     // speed-brake handle, 0..1
    // thrust-vector request, degrees of nozzle angle (90 straight down)
    float vectrqst;
    float swdi;                                         // wing-sweep position now, ratio
    float swdirqst;                                     // wing-sweep request, ratio
    float flaprat;                                      // flap deployment now, 0..1
    float flaprqst;                                     // flap handle, 0..1
    float slatrat;                                      // slat deployment now, 0..1
    float slatrqst;                                     // slat request, 0..1
    float ail_trim;                                     // aileron trim, −1..1
    float elv_trim;                                     // elevator trim, −1..1
    float rud_trim;                                     // rudder trim, −1..1
    float rot_trim;                                     // rotor trim

    // Forces and moments (sums over all elements, in body axes, N and N·m)
    // axial, side and normal force of propellers, rotors and jets
    float faxil_prop, fside_prop, fnrml_prop;
    // axial, side and normal aerodynamic force of wings and bodies
    float faxil_aero, fside_aero, fnrml_aero;
    float faxil_gear, fside_gear, fnrml_gear;           // axial, side and normal force of the landing gear
    float M, N, L;                                      // pitching, yawing and rolling moment

    // Rates and attitude
    float Pdot, Qdot, Rdot;                             // roll, pitch and yaw acceleration, deg/s²
    float P, Q, R;                                      // roll, pitch and yaw rate, deg/s
    float Prad, Qrad, Rrad;                             // the same rates in rad/s
    // attitude quaternion, integrated from Prad, Qrad, Rrad
    float q[4];
    float the, psi, phi;                                // pitch, true heading (0..360) and roll
    // velocity of the air relative to the aircraft in body axes, m/s
    float vx_air_on_acf, vy_air_on_acf, vz_air_on_acf;
    // the aircraft's velocity in body axes, m/s (read by the HUD and EFIS)
    float vx_acf_axis, vy_acf_axis, vz_acf_axis;
    // pitch and yaw rate of each rotor disc, rad/s
    float Q_rotor_rad[FLT_ENGN_DIM], R_rotor_rad[FLT_ENGN_DIM];

    // Linear motion and position
    float ax, ay, az;                                   // acceleration in local axes, m/s²
    float vx, vy, vz;                                   // velocity in local axes, m/s
    // copies of vz and vx (south and east speed) taken by the aircraft cycle
    float vs, ve;
    float vh_ind;                                       // indicated vertical speed, m/s
    float x, y, z;                                      // position in local coordinates, m
    // the same position in double precision, integrated by the user's physics so that small steps are not
    // lost; shifted with the region
    double double_x, double_y, double_z;
    // the region-grid cell under the aircraft (column along x, row along z)
    int32_t i, j;

    // Flow angles
    float Alph;                                         // angle of attack
    float Beta;                                         // sideslip angle
    float hpath;                                        // horizontal flight-path angle (track)
    float vpath;                                        // vertical flight-path angle
    // sines and cosines of the, psi, phi, kept for the axis transforms
    float sinthe, costhe, sinpsi, cospsi, sinphi, cosphi;
    float sinalph, cosalph, sinbeta, cosbeta;           // sines and cosines of Alph and Beta

    // Per-element flow and forces (all written by the force loop of the flight model)
    float v_el[FLT_PART_DIM][FLT_ELEM_DIM][FLT_BLADE_DIM]; // airspeed at the element, m/s
    float alpha_el[FLT_PART_DIM][FLT_ELEM_DIM][FLT_BLADE_DIM]; // angle of attack at the element
    float downwash_deg[FLT_PART_DIM][FLT_ELEM_DIM];     // downwash angle at the element
    float propwash_rat[FLT_PART_DIM][FLT_ELEM_DIM];     // share of the element inside propeller wash
    float del_dir[FLT_PART_DIM][FLT_ELEM_DIM][FLT_BLADE_DIM]; // direction of the local flow at the element
    // ground-effect factors on lift and drag of each part
    float CL_grndeffect[FLT_PART_DIM], CD_grndeffect[FLT_PART_DIM];
    // spanwise position of the centre of dynamic pressure of each part
    float Q_centroid_loc[FLT_PART_DIM][FLT_BLADE_DIM];
    float Q_centroid_MULT[FLT_PART_DIM][FLT_BLADE_DIM]; // its multiplier on the part's forces
    int32_t stalled[FLT_PART_DIM];                      // the part is stalled (written by the airfoil lookup)

    // Tires and gear (index = part, used for the gear parts 52 to 56)
    int32_t tire_locked[FLT_PART_DIM];                  // wheel locked by the brakes (skidding)
    float tire_drag_dis[FLT_PART_DIM];                  // rolling-drag distance of the tire
    float tire_speed_term[FLT_PART_DIM];                // speed that the wheel is driven toward
    float tire_speed_now[FLT_PART_DIM];                 // wheel rim speed now
    // wheel (and propeller drawing) rotation angle for drawing
    float tire_prop_rot[FLT_PART_DIM];
    float nrml_force[FLT_PART_DIM];                     // normal force on the gear part, N
    float axil_force[FLT_PART_DIM];                     // axial force on the gear part, N
    float force_XYZ[FLT_PART_DIM][FLT_ELEM_DIM][3];     // force of each element in body axes x, y, z, N

    // Surface deflections and geometry (written by update_def_angles, unless noted)
    float flap_def[FLT_PART_DIM];                       // flap deflection of each part
    // elevator deflection from the control and from trim
    float elev_cont_def[FLT_PART_DIM], elev_trim_def[FLT_PART_DIM];
    float rudd_cont_def[FLT_PART_DIM];                  // rudder deflection
    // left and right aileron deflection, first and second set
    float lail1def, rail1def, lail2def, rail2def;
    float lsplrdef, rsplrdef;                           // left and right spoiler deflection
    float ldruddef, rdruddef;                           // left and right drag-rudder deflection
    // longitudinal and lateral cyclic command of each rotor (propeller model)
    float cyclic_elev_command[FLT_ENGN_DIM], cyclic_ailn_command[FLT_ENGN_DIM];
    // blade-pitch change from the cyclic (propeller model)
    float cyclic_elev_blad_alph[FLT_ENGN_DIM], cyclic_ailn_blad_alph[FLT_ENGN_DIM];
    // rotor-disc tilt from the cyclic (propeller model; also carried by the snapshot)
    float cyclic_elev_disc_tilt[FLT_ENGN_DIM], cyclic_ailn_disc_tilt[FLT_ENGN_DIM];
    // side and vertical cant of each engine's thrust line (thrust vectoring; also sets them for its
    // previews)
    float sidecant[FLT_ENGN_DIM], vertcant[FLT_ENGN_DIM];
    float disc_ang[FLT_ENGN_DIM];                       // rotor disc angle (propeller model)

    // Engine levers and engine state (index = engine)
    float ENGN_thro[FLT_ENGN_DIM];                      // throttle, 0..1
    // propeller lever as governed speed, rad/s (redline at a start)
    float ENGN_prop[FLT_ENGN_DIM];
    float ENGN_mixt[FLT_ENGN_DIM];                      // mixture, 0..1
    float ENGN_heat[FLT_ENGN_DIM];                      // carburettor heat, 0..1
    float ENGN_cowl[FLT_ENGN_DIM];                      // cowl-flap lever
    int32_t ENGN_running[FLT_ENGN_DIM];                 // the engine runs
    int32_t ENGN_feathered[FLT_ENGN_DIM];               // the propeller is feathered
    float ENGN_rev_rat[FLT_ENGN_DIM];                   // thrust-reverser deployment, 0..1
    int32_t ENGN_aburning[FLT_ENGN_DIM];                // the afterburner is lit
    float ENGN_burn_rat[FLT_ENGN_DIM];                  // afterburner flame size for drawing
    float ENGN_N1_[FLT_ENGN_DIM];                       // N1, percent
    // manifold pressure, engine pressure ratio, torque (N·m)
    float ENGN_MPR[FLT_ENGN_DIM], ENGN_EPR[FLT_ENGN_DIM], ENGN_TRQ[FLT_ENGN_DIM];
    float ENGN_FF_[FLT_ENGN_DIM];                       // fuel flow, kg/s
    // exhaust-gas and inter-turbine temperature as ratios of their limits
    float ENGN_EGT[FLT_ENGN_DIM], ENGN_ITT[FLT_ENGN_DIM];
    // oil quantity, pressure and temperature as ratios
    float ENGN_oil_quan[FLT_ENGN_DIM], ENGN_oil_press[FLT_ENGN_DIM], ENGN_oil_temp[FLT_ENGN_DIM];
    float ENGN_gen_amp[FLT_ENGN_DIM], ENGN_bat_amp[FLT_ENGN_DIM]; // generator and battery current
    float ENGN_bat_volt[FLT_ENGN_DIM];                  // battery charge, 0..1
    float ENGN_mixt_pow_rat[FLT_ENGN_DIM];              // power factor from the mixture, 0..1
    float ENGN_sigma[FLT_ENGN_DIM];                     // air-density ratio at the engine
    float ENGN_crbice[FLT_ENGN_DIM];                    // carburettor ice, 0..1
    float ENGN_power[FLT_ENGN_DIM];                     // shaft power, W
    float ENGN_tacrad[FLT_ENGN_DIM];                    // engine rotation speed, rad/s

    // Propellers and thrust points (index = engine)
    // engine torque on and drag torque of the propeller, N·m
    float POINT_rock_TRQ[FLT_ENGN_DIM], POINT_drag_TRQ[FLT_ENGN_DIM];
    float POINT_omegadot[FLT_ENGN_DIM];                 // propeller angular acceleration, rad/s²
    float POINT_tacrad[FLT_ENGN_DIM];                   // propeller or rotor rotation speed, rad/s
    float POINT_thrust[FLT_ENGN_DIM];                   // thrust, N
    float POINT_prop_eff[FLT_ENGN_DIM];                 // propeller efficiency
    float POINT_pitch_deg[FLT_ENGN_DIM];                // blade pitch
    float POINT_cone_rad[FLT_ENGN_DIM];                 // rotor coning angle, rad
    // sideways (swirl) speed of the propeller wash, m/s, 0 to half of DVinc (also sets the swirl of the
    // flow trails)
    float POINT_side_wash[FLT_ENGN_DIM];
    float POINT_XYZ[FLT_ENGN_DIM][3];                   // thrust point of each engine, body axes x, y, z, m
    // speed added to the air by the engine (propeller wash or exhaust), m/s
    float DVinc[FLT_ENGN_DIM];
    float ringDVinc[FLT_ENGN_DIM][FLT_DV_RING_DIM];     // the last ten values of DVinc per engine

    // Current part geometry (written by update_def_angles)
    // current sweep, dihedral and incidence of each part
    float foil_swe[FLT_PART_DIM], foil_dih[FLT_PART_DIM], foil_inc[FLT_PART_DIM];
    float elem_inc[FLT_PART_DIM][FLT_ELEM_DIM];         // current incidence of each element

    // Failures and limits
    // state of each failure: 0 random by the mean time between failures, 1 by a mean time, 2 at a time, 3
    // above a speed, 4 above an altitude, 5 on a key, 6 failed
    int32_t fail_stat[FLT_FAIL_DIM];
    // the failure's trigger value: minutes left (state 2, counted down by the world step), mean time,
    // speed or altitude
    float fail_tm_v[FLT_FAIL_DIM];
    int32_t over_g, over_vne, over_vfe, over_vle;       // g limit, never-exceed, flap and gear speed exceeded

    // Lights, ground contact, masses and loads
    int32_t nav_lite, bea_lite, str_lite, lan_lite;     // navigation, beacon, strobe and landing lights on
    // at least one, or every, gear part touches the ground
    int32_t onground_any, onground_all;
    float m_fixed;                                      // payload, kg
    float m_fuel[FLT_TANK_DIM];                         // fuel in each of the three tanks, kg
    float m_jettison;                                   // jettisonable load carried, kg
    float m_total;                                      // total mass, kg
    // longitudinal shift of the centre of gravity from the design position, m
    float cgz_ref_to_default;
    // size of the jettisoned cloud and the length of the jettison (40 ft at a start)
    float jett_size, jett_len;

    // Accelerations and brakes
    float g_nrml, g_axil, g_side, g_total;              // load factor normal, axial, sideways and total, g
    float parkbrake;                                    // parking brake, 0..1
    float l_brake_add, r_brake_add;                     // left and right toe brake, 0..1
    float nosewheel_speed;                              // nosewheel rolling speed
    float nosewheel_steer;                              // nosewheel steering angle
    float wing_tilt_ptch, wing_tilt_roll;               // tilt of the tilting wing in pitch and roll

    // Traffic, warnings and stores
    int32_t ai_app_mode;                                // approach style of a traffic aircraft, 0..2
    int32_t stallwarning;                               // the stall warning sounds
    int32_t smoking;                                    // the smoke trail is on (menu command; spawns smoke)
    float jato_left;                                    // JATO burn time left, s
    float frm_ice;                                      // airframe ice, 0..1
    // displacement factor of floats and hull (1 at a start)
    float displace_rat;

    // Geodetic position and instrument values
    float lat, lon;                                     // latitude and longitude
    float magpsi;                                       // magnetic heading
    float h;                                            // elevation above sea level, m
    float h_ind;                                        // indicated altitude, m
    float y_agl;                                        // height above the ground, m
    float dist;                                         // distance flown, m (reset with the data output)
    float v;                                            // ground speed (speed over the ground), m/s
    float av;                                           // true airspeed (speed through the air), m/s
    float v_ind;                                        // indicated airspeed, kt
    float machno;                                       // Mach number
    float Qstatic;                                      // dynamic pressure
    float turnrate_roll, turnrate_noroll;               // turn-coordinator and turn-needle inputs
    float slip;                                         // slip-ball deflection
    float vacuum;                                       // vacuum supply, 0..1
    float time_jett_over;                               // time at which the jettison ends, s
    int32_t rocket_mode;                                // rocket-stage mode
    float rocket_timeout;                               // time left in the rocket stage, s
    float prop_ospeed_test_timeout;                     // end time of the propeller overspeed test, s
    float blown_flap_engage_rat;                        // share of engine exhaust blown over the flaps
    float lift_fan_total_power;                         // power taken by the lift fan, W
    float temp_amb_C;                                   // ambient temperature at the aircraft, °C
    float temp_tot_C;                                   // total (ram) air temperature, °C
};

// ------------------------------------------------------------ set
// A custom panel needle received over the network (24 bytes on the wire).
struct need_struct {
    int32_t t;                                          // needle type; 0 marks a free entry
    float x, y;                                         // position on the panel
    float a;                                            // angle
    float s;                                            // size
    float timeout;                                      // time until which it is drawn, s
};

// A custom panel text received over the network (168 bytes on the wire, two
// padding bytes before the timeout).
struct text_struct {
    int32_t font;                                       // font; 0 marks a free entry
    float x, y;                                         // position on the panel
    char text[SET_TEXT_LEN];                            // the text
    float timeout;                                      // time until which it is drawn, s
};

// The user's choices and the cockpit's switches, the data-output selections
// and graph history, the key map, the replay and special-start state, the
// situation copies waiting to be applied, and the network's panel items.
// Engine arrays are indexed by engine, aircraft arrays by aircraft slot.
struct settingstruct {

    // Aircraft files
    // aircraft file name of each aircraft (0 the user's, 1 to 7 other traffic); only aircraft 0's is
    // stored
    char plane_name[FLT_PLN_DIM][SET_PATH_LEN];
    // full path of each aircraft's file (program folder + relative path); a load that fails falls back to
    // the default aircraft; only aircraft 0's is stored
    char plane_path[FLT_PLN_DIM][SET_PATH_LEN];
    // default aircraft path relative to the program folder, set per language ("Aircraft:Heavy
    // Metal:Quenmark Airliner:Airliner.acf")
    char dflt_plane_path[SET_PATH_LEN];
    char dflt_plane_name[SET_PATH_LEN];                 // default aircraft file name ("Airliner.acf")
    // default start airport identifier ("KSBD"), copied into the saved airport identifier at start-up
    char dflt_apt_id[SET_PATH_LEN];

    // Engine and electrical switches
    // magneto switch per engine: 0 off to 3 both; set to 3 when an engine is started
    int32_t magnetos[FLT_ENGN_DIM];
    int32_t igniter_on[FLT_ENGN_DIM];                   // igniter switch per engine; 1 at every flight start
    // starter time left per engine, s; while above 0 the starter cranks the engine and draws on the
    // battery; counted down by the time step
    float starter_time[FLT_ENGN_DIM];
    int32_t idle_speed[FLT_ENGN_DIM];                   // high/low idle switch per engine
    int32_t fadec_on[FLT_ENGN_DIM];                     // FADEC switch per engine
    int32_t generator_on[FLT_ENGN_DIM];                 // generator switch per engine
    // 1 when the user aircraft's panel has a generator switch
    int32_t generator_EQ;
    int32_t inverter_on[FLT_ENGN_DIM];                  // inverter switch per engine
    int32_t inverter_eq;                                // 1 when the panel has an inverter switch
    // fuel pump switch per engine; a flight start sets it from the engines-running option and
    // set.fuel_pump_EQ
    int32_t fuel_pump_on[FLT_ENGN_DIM];
    int32_t fuel_pump_EQ;                               // 1 when the panel has a fuel pump switch
    int32_t battery_on;                                 // battery switch
    int32_t battery_EQ;                                 // 1 when the panel has a battery switch
    int32_t avionics_on;                                // avionics master switch
    int32_t avionics_EQ;                                // 1 when the panel has an avionics switch
    int32_t HUD_on;                                     // HUD power switch
    float HUD_brightness;                               // HUD brightness 0..1 (rheostat)

    // Other cockpit switches
    int32_t pitot_heat_on;                              // pitot heat switch
    int32_t anti_ice_on;                                // anti-ice switch
    int32_t auto_break_settings;                        // autobrake selector position
    int32_t auto_feather_mode;                          // autofeather switch
    int32_t auto_fea_EQ;                                // 1 when the panel has an autofeather switch
    int32_t yaw_damper_on;                              // yaw damper switch
    int32_t art_stab_on;                                // artificial stability switch
    int32_t pre_rotating;                               // rotor pre-rotate switch
    int32_t pre_rotate_level;                           // rotor pre-rotate level switch
    int32_t clutch_on;                                  // rotor clutch switch
    int32_t parachute_on;                               // parachute deployed
    int32_t jato_on;                                    // JATO firing
    int32_t prop_sync_on;                               // propeller synchroniser switch
    int32_t arresting_gear;                             // tail hook down; a runway or carrier arrest needs it
    int32_t dumping_fuel;                               // fuel dump switch
    int32_t EFIS_map_mode;                              // EFIS map mode selector
    int32_t EFIS_map_range_selector;                    // EFIS map range selector

    // Warnings and annunciators
    int32_t ECAM_warning_on;                            // ECAM warning state 0..5
    float warning_suppression_timeout;                  // time (s) until which ECAM warnings stay suppressed
    // the master caution and accept lights show while the time is below this; kept at now + 0.1 s while
    // any caution is on
    float master_caution_timeout;
    // master caution armed: cleared by clicking the light, armed again when no caution is on
    int32_t master_caution_on;
    // master accept armed, handled like set.master_caution_on
    int32_t master_accept_on;
    // while the time is below this (test button held: now + 0.1 s) every annunciator shows lit
    float annunciator_test_timeout;
    // annunciator states: master caution, master accept, autopilot disconnect, low vacuum, low voltage,
    // fuel quantity, hydraulic, and per-engine bit masks for fuel pressure, oil pressure, oil temperature,
    // inverter, generator, chip, fire, auto-ignition
    int32_t annun[SET_ANNUN_DIM];

    // Drawing options
    int32_t autogen_density;                            // automatic buildings: 0 off, else density 1..5
    int32_t autogen_dist;                               // automatic-building distance 1..20
    // draw other aircraft; off also stops the traffic model
    int32_t draw_planes;
    int32_t draw_objects;                               // draw custom buildings and objects
    // draw point lights (runway, aircraft and vehicle lights) as textured sprites instead of GL points
    int32_t draw_tex_lights;
    int32_t draw_blackout;                              // darken the view under high g
    int32_t draw_taxilines;                             // draw airport taxi lines
    int32_t draw_fires;                                 // draw random forest fires
    int32_t draw_rigs;                                  // draw oil rigs
    // draw the carrier and frigate; ships move only while on
    int32_t draw_ships;
    int32_t draw_roads;                                 // draw roads, railroads and power lines
    int32_t draw_cars;                                  // draw cars on roads; cleared when roads are off
    // translucent panel: the panel background is drawn with alpha 0.4 instead of 1.0 while flying (menu
    // 628)
    int32_t panel_see_thru;
    // panel bitmap found for the user aircraft, per view: front, right front, right, right back, back,
    // left back, left, left front, lit front
    int32_t has_panel[SET_PANEL_DIM];

    // Start, autopilot and damage options
    int32_t start_ramp;                                 // start at the ramp instead of the runway
    int32_t start_running;                              // start with engines running and switches on
    // engaging speed hold copies the current speed (or Mach) into set.ap_airspeed
    int32_t ap_sync_spd;
    // engaging heading hold copies the current heading into nav.ap_hdg
    int32_t ap_sync_hdg;
    // engaging vertical-speed hold copies the current vertical speed into set.ap_vvi
    int32_t ap_sync_vvi;
    // engaging altitude hold copies the current altitude into set.ap_altitude
    int32_t ap_sync_alt;
    int32_t shed_overspeed;                             // shed flying surfaces on over-speed
    int32_t shed_overg;                                 // shed flying surfaces on over-g
    int32_t rip_flaps;                                  // remove the flaps when down above their limit speed
    // remove the gear doors when down above their limit speed
    int32_t rip_gear_doors;
    int32_t crash_reset;                                // after a fatal crash, restart at the nearest airport
    // yellow warning texts at the upper right of the cockpit
    int32_t warn_text;
    int32_t warn_framerate;                             // warn when the frame rate is too low

    // Sound options, replay and report
    int32_t snd_headset;                                // engine sounds as heard through headsets
    int32_t atc_text;                                   // controller texts on screen
    int32_t atc_chatter;                                // background radio chatter
    // replay state: 0 live, 1 to start, 2 to 4 rewind ×5, ×1, ×0.2, 5 stopped, 6 to 8 play ×0.2, ×1, ×5, 9
    // to end
    int32_t replay_mode;
    int32_t snd_warnings;                               // aural warnings on equipped aircraft
    // dump every flight-model value of the next cycle to the report file; cleared after that cycle; set
    // for each load of the user aircraft and by menu 707
    int32_t dump_cycle;

    // Data output and key map
    float dat_net_rate;                                 // UDP data output rate, per second, 1..50
    int32_t dat_to_net[SET_DAT_DIM];                    // per data-output item: send over UDP
    int32_t dat_to_file[SET_DAT_DIM];                   // per data-output item: write to "Data.out"
    int32_t dat_file_on;                                // 1 when any item goes to the file
    // per data-output item: record in the graph history (at most 5)
    int32_t dat_to_graph[SET_DAT_DIM];
    // per data-output item: show in the cockpit (at most 16)
    int32_t dat_to_cockpit[SET_DAT_DIM];
    char key_map[SET_KEY_DIM];                          // key character of each key-map slot
    // show the per-element force report in the cockpit for parts 0 to 7, 8 to 15, 16 to 19
    int32_t dat_part_rep[3];
    // graph history ring: flight time of each of 1800 samples
    float grf_time[SET_GRF_DIM];
    // graph history ring: 8 values of each of up to 5 graphed items per sample; −999 when empty
    float grf_data[SET_GRF_DIM][SET_GRF_ITEM_DIM][SET_GRF_VAL_DIM];

    // Selectors, weapons and autopilot
    // fuel tank selector: 0 off, 1 to 3 tank 0 to 2, 4 all (feeds from the fullest tank); 4 at a flight
    // start
    int32_t fuel_tank_selector;
    int32_t fuel_tank_transfer;                         // fuel transfer selector
    // flight director and autopilot switch: 0 off, 1 flight director, 2 autopilot flies; 2 at a flight
    // start
    int32_t autopilot_mode;
    // ECAM page: 0 engines, 1 fuel, 2 flight controls, 3 hydraulics, 4 failures
    int32_t ECAM_mode;
    int32_t guns_armed;                                 // guns armed (weapons panel)
    int32_t rockets_armed;                              // rockets armed
    int32_t missiles_armed;                             // missiles armed
    int32_t bombs_armed;                                // bombs armed
    // store release mode: 0 single, 1 pairs, 2 ripple, 3 salvo
    int32_t firing_mode;
    // ripple rate index 0..3: 1, 2, 5 or 10 releases per second
    int32_t firing_rate;
    int32_t plane_target_index;                         // aircraft targeted by guided weapons, 1..7
    // autopilot speed mode: 10 off, 11 and 12 speed holds; 10 at a flight start
    int32_t airspeed_mode;
    // autopilot lateral mode: 10 off, 13 to 16 lateral modes
    int32_t heading_mode;
    // autopilot vertical mode: 10 off, 17 altitude hold, 18 vertical speed, 19
    int32_t altitude_mode;
    int32_t backcourse_on;                              // autopilot back-course
    // autopilot approach selector (20 or 21); 20 at a flight start
    int32_t approach_selector;
    int32_t sit_airspeed_mode;                          // copy of set.airspeed_mode
    int32_t sit_heading_mode;                           // copy of set.heading_mode
    int32_t sit_altitude_mode;                          // copy of set.altitude_mode
    int32_t sit_backcourse_on;                          // copy of set.backcourse_on
    int32_t sit_approach_selector;                      // copy of set.approach_selector
    float sit_ap_altitude;                              // copy of set.ap_altitude
    float ap_altitude;                                  // autopilot altitude setting, ft
    float sit_ap_vvi;                                   // copy of set.ap_vvi
    float ap_vvi;                                       // autopilot vertical speed setting, ft/min
    float sit_ap_airspeed;                              // copy of set.ap_airspeed
    // autopilot speed setting, kt or Mach (set.airspeed_is_mach)
    float ap_airspeed;
    int32_t airspeed_is_mach;                           // the autopilot speed setting is a Mach number

    // Network wait and position start
    // a snapshot packet arrived since the last frame; a following station's frame waits on it
    int32_t snap_rcvd;
    // latitude for the next start at a position (map placement, network, situation)
    float start_lat;
    float start_lon;                                    // longitude for the next position start
    float start_ele;                                    // elevation for the next position start, m
    float start_psi;                                    // heading for the next position start, degrees
    float start_v;                                      // speed for the next position start, m/s

    // Situation copies
    int32_t sit_battery_on;                             // copy of set.battery_on
    int32_t sit_avionics_on;                            // copy of set.avionics_on
    // copy of set.gear_handle; on restore it also sets the deployment of gears 52 to 56
    int32_t sit_gear_handle;
    int32_t sit_fuel_tank_selector;                     // copy of set.fuel_tank_selector
    float sit_flaprat;                                  // copy of flaprat (user aircraft's flight state)
    float sit_flaprqst;                                 // copy of flaprqst (user aircraft's flight state)
    float sit_elv_trim;                                 // copy of elv_trim (user aircraft's flight state)
    // copy of ail_trim (user aircraft's flight state); stored after the rudder trim
    float sit_ail_trim;
    float sit_rud_trim;                                 // copy of rud_trim (user aircraft's flight state)
    float sit_m_fuel[FLT_TANK_DIM];                     // copy of m_fuel (user aircraft's flight state)
    float sit_m_jettison;                               // copy of m_jettison (user aircraft's flight state)
    float sit_m_fixed;                                  // copy of m_fixed (user aircraft's flight state)
    int32_t sit_magnetos[FLT_ENGN_DIM];                 // copy of set.magnetos
    float sit_thro[FLT_ENGN_DIM];                       // copy of ENGN_thro (user aircraft's flight state)
    float sit_prop[FLT_ENGN_DIM];                       // copy of ENGN_prop (user aircraft's flight state)
    // copy of POINT_pitch_deg (user aircraft's flight state)
    float sit_pitch_deg[FLT_ENGN_DIM];
    float sit_mixt[FLT_ENGN_DIM];                       // copy of ENGN_mixt (user aircraft's flight state)
    // copy of POINT_tacrad (user aircraft's flight state); restored into both ENGN_tacrad and POINT_tacrad
    float sit_tacrad[FLT_ENGN_DIM];
    int32_t sit_fail_stat[FLT_FAIL_DIM];                // copy of fail_stat (user aircraft's flight state)
    float sit_fail_tm_v[FLT_FAIL_DIM];                  // copy of fail_tm_v (user aircraft's flight state)

    // Run-time cockpit and start state
    // panel lighting brightness 0..1 (rheostat); 1.0 at a flight start
    float cockpit_lights;
    // value behind a plugin data reference only; 0 at a flight start
    float ah_bar;
    float wx_scan_int;                                  // real-weather file rescan interval, s
    // visibility cap for real weather, nm (the preferences limit it to 5..25)
    float wx_vis_max;
    int32_t gear_handle;                                // landing-gear handle: 1 down, 0 up
    int32_t hook_caught;                                // arresting wire caught
    int32_t xpndr_lit;                                  // transponder reply light lit
    int32_t transponder_id;                             // transponder IDENT active
    // cockpit lighting active (dark and power available), renewed every frame; selects the lit panel
    int32_t cockpit_lights_on;
    int32_t show_path;                                  // draw the recorded flight path (menu 631)
    int32_t bleed_air_on;                               // bleed air switch
    float cabin_altitude_set_m_msl;                     // selected cabin altitude, m
    float cabin_vvi_set_m_msec;                         // selected cabin climb rate, m/s
    float cabin_altitude_actual_m_msl;                  // cabin altitude, m
    float cabin_vvi_actual_m_msec;                      // cabin climb rate, m/s
    // pressurisation test active while the time is below this
    float pressure_test_timeout;
    float max_allowable_altitude;                       // highest altitude the pressurisation allows, m
    // arresting deceleration while the wire is caught, m/s² (5.0 on a runway arrest, speed-dependent on
    // the carrier)
    float hook_decel;
    // catapult armed, waiting for the brakes to be released
    int32_t cat_ready;
    int32_t cat_launch;                                 // catapult launch under way
    // glider tow start waiting for the brakes to be released
    int32_t tow_ready;
    int32_t tow_on;                                     // being towed; Space releases
    int32_t winch_ready;                                // winch start waiting for the brakes to be released
    int32_t winch_on;                                   // winch pulling; Space releases
    int32_t drop_ready;                                 // carried under the drop aircraft; Space drops
    int32_t tow_plane_on;                               // aircraft 1 is the tow plane
    // winch position x, local m (2000 m ahead on the runway)
    float winch_x;
    float winch_y;                                      // winch position y, local m
    float winch_z;                                      // winch position z, local m
    // winch cable length, m; 2000 at the start, reeled in while pulling
    float winch_len;
    float cat_time;                                     // time the catapult launch began, s

    // Network panel items
    // custom needles received over the network: t, x, y, a, s, timeout each
    need_struct net_need[SET_NEED_DIM];
    // custom texts received over the network: font, x, y, text (150 characters), timeout each
    text_struct net_text[SET_TEXT_DIM];

    // Handling options
    // artificial damping of the rotation rates (the equipment screen shows 1 − value in %)
    float art_damp;
    int32_t auto_coord;                                 // automatic anti-torque coordination for helicopters
    float yoke_scale;                                   // multiplier on the yoke's pitch, roll and yaw inputs
};

// ------------------------------------------------------------ nav
// The user aircraft's navigation equipment. Per-radio arrays: 0 NAV 1,
// 1 NAV 2, 2 ADF 1, 3 ADF 2, 4 GPS, 5 DME; NAV frequencies in 10 kHz units
// (11170 = 111.70 MHz), ADF in kHz.
struct navstruct {

    // Radio receivers (index 0 NAV 1, 1 NAV 2, 2 ADF 1, 3 ADF 2, 4 GPS, 5 DME)
    // identifier of the station received by each radio (5 characters used); entry 4 holds the GPS
    // identifier being entered
    char rad_id[NAV_RAD_DIM][NAV_ID_LEN];
    // active frequency per radio: NAV in 10 kHz units (11170 = 111.70 MHz), ADF in kHz; entry 4 (GPS)
    // holds no frequency
    int32_t rad_freq[NAV_RAD_DIM];
    int32_t rad_stby[NAV_RAD_DIM];                      // standby frequency per radio, same order and units
    // active COM frequency in 10 kHz units; entries 0 (COM 1) and 1 (COM 2) used
    int32_t com_freq[NAV_RAD_DIM];
    int32_t com_stby[NAV_RAD_DIM];                      // standby COM frequency; entries 0 and 1 used
    // course selector per radio, degrees: entries 0 and 1 the NAV OBS, entry 4 the GPS course
    float obs[NAV_RAD_DIM];
    // compass-card heading of the RMI and ADF dials, degrees: slaved cards follow the magnetic heading,
    // the ADF cards (entries 2 and 3) turn with their knobs
    float card_hdg[NAV_RAD_DIM];
    // signal received per radio: 0 none, 2 NDB, 3 VOR, 4 localizer with glide slope, 5 localizer, 12 DME
    // only
    int32_t rad_type[NAV_RAD_DIM];
    int32_t has_dme[NAV_RAD_DIM];                       // 1 when a DME on the radio's frequency is received
    float rad_x[NAV_RAD_DIM];                           // position of the received station, local x, m
    float rad_y[NAV_RAD_DIM];                           // position of the received station, local y, m
    float rad_z[NAV_RAD_DIM];                           // position of the received station, local z, m
    float gs_x[NAV_RAD_DIM];                            // glide-slope antenna position, local x, m
    float gs_y[NAV_RAD_DIM];                            // glide-slope antenna position, local y, m
    float gs_h[NAV_RAD_DIM];                            // glide-slope antenna elevation from the navaid table
    float gs_z[NAV_RAD_DIM];                            // glide-slope antenna position, local z, m
    float dme_x[NAV_RAD_DIM];                           // DME station position, local x, m
    float dme_y[NAV_RAD_DIM];                           // DME station position, local y, m
    float dme_z[NAV_RAD_DIM];                           // DME station position, local z, m
    // course of the received localizer, or the VOR reference plus the OBS, degrees in the local grid
    float rad_crs[NAV_RAD_DIM];
    // glide-slope angle, degrees (the navaid's heading field / 1000 × 0.01)
    float gs_slope[NAV_RAD_DIM];
    float dme_bias[NAV_RAD_DIM];                        // DME bias, nm, subtracted from the slant distance
    // bearing to the station per radio, degrees (ADF needles rest at 90 without a signal)
    float rad_dir[NAV_RAD_DIM];
    float hdef_deg[NAV_RAD_DIM];                        // lateral (course) deviation per radio, degrees
    float vdef_deg[NAV_RAD_DIM];                        // vertical (glide-slope) deviation per radio, degrees
    float hdef_dot[NAV_RAD_DIM];                        // lateral deviation per radio, dots
    float vdef_dot[NAV_RAD_DIM];                        // vertical deviation per radio, dots
    // to/from flag per radio: 0 no signal, 1 to, 2 from (ADF and GPS: 1 = signal)
    int32_t fromto[NAV_RAD_DIM];
    // DME distance per radio, nm: slant distance minus bias, smoothed, 0..999
    float dme_dist[NAV_RAD_DIM];
    float dme_spd[NAV_RAD_DIM];                         // DME ground speed per radio, kt
    float dme_time[NAV_RAD_DIM];                        // DME time to the station per radio, min

    // Flight plan (100 entries)
    int32_t fms_next;                                   // index of the active flight-plan leg
    int32_t fms_disp;                                   // flight-plan entry shown or being edited
    // flight-plan entry type: 0 none, 1 airport, 2 NDB, 3 VOR, 11 fix, 13 latitude/longitude
    int32_t fms_type[NAV_FMS_DIM];
    // flight-plan entry identifier or latitude/longitude text
    char fms_idstr[NAV_FMS_DIM][NAV_FMS_ID_LEN];
    int32_t fms_index[NAV_FMS_DIM];                     // flight-plan entry index in the world tables
    char fms_altstr[NAV_FMS_DIM][NAV_FMS_ALT_LEN];      // flight-plan entry altitude text
    float fms_lat[NAV_FMS_DIM];                         // flight-plan entry latitude, degrees
    float fms_lon[NAV_FMS_DIM];                         // flight-plan entry longitude, degrees

    // Transponder, selectors and panel states
    // transponder code, four octal digits as a decimal number
    int32_t trans_code;
    float ap_hdg;                                       // autopilot selected heading, degrees
    float radalt_dh;                                    // radio-altimeter decision height, ft (0..2500)
    int32_t dme_sel;                                    // DME radio selector
    int32_t dme_dis_tim;                                // the DME shows distance or time
    int32_t hsi_sel;                                    // HSI source selector
    int32_t rmi_sel;                                    // RMI selector
    int32_t rmi_l_sel;                                  // left RMI needle VOR/ADF selector
    int32_t rmi_r_sel;                                  // right RMI needle VOR/ADF selector
    int32_t efis_dme1_sel;                              // EFIS DME 1 selector
    int32_t efis_dme2_sel;                              // EFIS DME 2 selector
    int32_t marker_panel;                               // marker-beacon audio switch
    // audio panel selection: the radio whose station identifier is heard in Morse
    int32_t audio_panel;
    int32_t om_lit;                                     // outer marker lamp lit
    int32_t mm_lit;                                     // middle marker lamp lit
    int32_t im_lit;                                     // inner marker lamp lit
    // marker tones enabled: 1 at a flight start, cleared by the mute button
    int32_t beacon_aud;
    // gear warning horn enabled: cleared by its mute button, set again when the warning condition ends
    int32_t gear_horn;

    // GPS
    float gps_crs;                                      // bearing to the GPS destination, degrees
    float gps_dis;                                      // distance to the GPS destination
    // GPS destination type: 1 airport, 2 NDB, 3 VOR, 11 fix, 13 user position
    int32_t gps_dest_type;
    int32_t gps_dest_index;                             // GPS destination index in the world tables
    int32_t gps_apt_index;                              // airport last chosen on the GPS
    int32_t gps_vor_index;                              // VOR last chosen on the GPS
    int32_t gps_ndb_index;                              // NDB last chosen on the GPS
    int32_t gps_fix_index;                              // fix last chosen on the GPS

    // Flight director, autopilot and gyro state
    float fd_pitch;                                     // flight-director pitch command, degrees
    float fd_roll;                                      // flight-director roll command, degrees
    // elevator trim captured when a vertical autopilot mode is engaged by key; the autopilot adds its
    // pitch command to it
    float ap_trim_ref;
    // autopilot pitch command, degrees: integrates the vertical-speed error, limited to ±10; copied to
    // nav.fd_pitch
    float ap_pitch_cmd;
    // last time the vacuum was low or failed; gyros wiggle for 4 s after the vacuum returns
    float vac_off_time;
    // last time the vacuum worked; vacuum gyros spin down over 180 s after it
    float vac_ok_time;
    // altimeter setting, inHg (knob 0..35 in steps of 0.01)
    float baro_set;
};

// ------------------------------------------------------------ snapshot
// The compact state of one aircraft: one entry of the replay ring, the
// payload of the network snapshot packet and the stash kept during a replay.
// 188 bytes, every field 4 bytes, little-endian. Most values travel as
// decimal digit groups inside the integers.
struct snap_struct {
    float   net_time;        // the sender's network clock, s
    int32_t latlonrefcode;   // region reference: sLat*1000000 + |lat_ref|*10000 + sLon*1000 + |lon_ref|; sign 2 >= 0, 1 < 0
    int32_t int_sit;         // sum of the on/off flags SNAP_SIT_* below
    int32_t con_defs1;       // pitch*1000000 + roll*10000 + yaw*100 + flaps
    int32_t con_defs2;       // sweep*1000000 + elevator trim*10000 + jettison*100 + nosewheel steering
    int32_t con_defs3[4];    // thrust-line cants of engines 0 and 1, rotor-disc tilts of rotors 0 and 1
    int32_t gear_sit[5];     // per gear part 52..56: locked*1000000000 + deploy*1000000 + deflection
    int32_t indications;     // airspeed*100000 + nosewheel speed*10000 + turn rate*100 + slip
    int32_t radio[2];        // NAV 1*1000 + ADF 1, NAV 2*1000 + ADF 2
    float   pln_loc[9];      // x, y, z, vx, vy, vz, the, psi, phi
    float   boat_xz[4];      // carrier x, z, frigate x, z
    int32_t boat_psi;        // carrier heading*10000 + frigate heading, tenths of a degree
    float   thro_omega[8];   // per engine: throttle percent*1000 + rotation speed (rad/s, 0..999.9)
    int32_t fail_dv[8];      // per engine: failure state*10000 + (wash speed + 5000, 0..9999)
};

// The on/off flags summed in snap_struct::int_sit, one bit each.
inline constexpr int32_t SNAP_SIT_GROUND      = 1 << 0;   // on the ground
inline constexpr int32_t SNAP_SIT_SMOKE       = 1 << 1;   // smoking
inline constexpr int32_t SNAP_SIT_RUNNING     = 1 << 2;   // engine 0 running; engine e is this << e
inline constexpr int32_t SNAP_SIT_ABURNING    = 1 << 10;  // engine 0 afterburning; engine e is this << e
inline constexpr int32_t SNAP_SIT_NAV_LITE    = 1 << 18;  // navigation lights
inline constexpr int32_t SNAP_SIT_BEA_LITE    = 1 << 19;  // beacon
inline constexpr int32_t SNAP_SIT_LAN_LITE    = 1 << 20;  // landing lights
inline constexpr int32_t SNAP_SIT_STR_LITE    = 1 << 21;  // strobes
inline constexpr int32_t SNAP_SIT_SPEED_BRAKE = 1 << 22;  // speed brake asked for
inline constexpr int32_t SNAP_SIT_BITS        = 23;       // bits in use; a record from the network keeps only these

// ------------------------------------------------------------ atc
// The controller dialogue: our call sign, the request list's state, radar
// vectors in progress and the flight-plan phase. Cleared at every flight start.
struct atcstruct {
    char    callsign_for_us[500];   // first word of our radio call sign
    int32_t menu_up;                // the request list is open
    int32_t menu_level;             // list page: 0 main, 1 ATIS, 2 AWOS, 6 vectors, 7 landing, 8 ILS, 9 localizer, 10 precision radar
    int32_t sel_i, sel_j;           // column and row under the mouse in the list
    int32_t vectors_in_progress;    // radar vectors to an approach are being given
    char    command_string[500];    // the request being vectored
    int32_t plan_apt_wrl;           // destination airport index (world table)
    int32_t plan_rwy_wrl;           // planned arrival runway index
    int32_t plan_rwy_dir;           // planned arrival runway end, 0 or 1 (the form stores choice mod 2)
    int32_t plan_phase;             // flight-plan phase 0..9
    int32_t waiting_new_frq;        // handed to another frequency, waiting for our check-in
    int32_t car_in_groove;          // the landing officer has called the ball
    float   carr_dxyz[3];           // eye position relative to the carrier, m
};

// ------------------------------------------------------------ fpl
// The flight plan on file, edited on the flight-plan form. Cleared at every
// flight start.
struct flightplanstruct {
    int32_t onfile;                 // a flight plan is on file
    int32_t activated;              // the plan is being flown
    int32_t ifr, vfr;               // flight rules chosen
    int32_t mr, mrs;                // form of address chosen
    char    dep_id_str[5];          // departure airport identifier
    char    arr_id_str[5];          // arrival airport identifier
    int32_t init_alt;               // initial altitude, ft
    int32_t cruise_alt;             // cruise altitude, ft
};

// ------------------------------------------------------------ layout checks
static_assert(sizeof(need_struct) == 24, "need_struct is 24 bytes on the wire");
static_assert(sizeof(text_struct) == 168, "text_struct is 168 bytes on the wire");
static_assert(offsetof(text_struct, text) == 12, "text_struct text at 12");
static_assert(offsetof(text_struct, timeout) == 164, "text_struct timeout at 164");

static_assert(sizeof(snap_struct) == 188, "snap_struct is 188 bytes");
static_assert(offsetof(snap_struct, net_time) == 0);
static_assert(offsetof(snap_struct, latlonrefcode) == 4);
static_assert(offsetof(snap_struct, int_sit) == 8);
static_assert(offsetof(snap_struct, con_defs1) == 12);
static_assert(offsetof(snap_struct, con_defs2) == 16);
static_assert(offsetof(snap_struct, con_defs3) == 20);
static_assert(offsetof(snap_struct, gear_sit) == 36);
static_assert(offsetof(snap_struct, indications) == 56);
static_assert(offsetof(snap_struct, radio) == 60);
static_assert(offsetof(snap_struct, pln_loc) == 68);
static_assert(offsetof(snap_struct, boat_xz) == 104);
static_assert(offsetof(snap_struct, boat_psi) == 120);
static_assert(offsetof(snap_struct, thro_omega) == 124);
static_assert(offsetof(snap_struct, fail_dv) == 156);

// Fields stored in the preference, situation and replay files have fixed widths.
static_assert(sizeof(float) == 4 && sizeof(double) == 8, "32-bit float and 64-bit double");
static_assert(sizeof(settingstruct::plane_name[0]) == 500 && sizeof(settingstruct::plane_path[0]) == 500);
static_assert(sizeof(miscstruct::loc_apt_id) == 5);
static_assert(sizeof(atmospherestruct::cld_type) == 8 && sizeof(atmospherestruct::altwnd) == 12);
static_assert(sizeof(settingstruct::dat_to_net) == 800 && sizeof(settingstruct::dat_part_rep) == 12);
static_assert(sizeof(navstruct::rad_freq) == 24 && sizeof(navstruct::obs) == 24);
static_assert(sizeof(flit_struct::fail_stat) == 520 && sizeof(flit_struct::fail_tm_v) == 520);
static_assert(sizeof(flit_struct::m_fuel) == 12 && sizeof(settingstruct::magnetos) == 32);

static_assert(std::is_trivially_copyable_v<atmospherestruct> && std::is_standard_layout_v<atmospherestruct>);
static_assert(std::is_trivially_copyable_v<miscstruct> && std::is_standard_layout_v<miscstruct>);
static_assert(std::is_trivially_copyable_v<environmentstruct> && std::is_standard_layout_v<environmentstruct>);
static_assert(std::is_trivially_copyable_v<relstruct> && std::is_standard_layout_v<relstruct>);
static_assert(std::is_trivially_copyable_v<flit_struct> && std::is_standard_layout_v<flit_struct>);
static_assert(std::is_trivially_copyable_v<need_struct> && std::is_standard_layout_v<need_struct>);
static_assert(std::is_trivially_copyable_v<text_struct> && std::is_standard_layout_v<text_struct>);
static_assert(std::is_trivially_copyable_v<settingstruct> && std::is_standard_layout_v<settingstruct>);
static_assert(std::is_trivially_copyable_v<navstruct> && std::is_standard_layout_v<navstruct>);
static_assert(std::is_trivially_copyable_v<snap_struct> && std::is_standard_layout_v<snap_struct>);
static_assert(sizeof(atcstruct) == 1056, "atcstruct is 1056 bytes");
static_assert(sizeof(flightplanstruct) == 44, "flightplanstruct is 44 bytes");
static_assert(std::is_trivially_copyable_v<atcstruct> && std::is_standard_layout_v<atcstruct>);
static_assert(std::is_trivially_copyable_v<flightplanstruct> && std::is_standard_layout_v<flightplanstruct>);

// ------------------------------------------------------------ globals
extern atmospherestruct  atm;
extern miscstruct        msc;
extern environmentstruct env;
extern relstruct         rel;
extern flit_struct       flt[FLT_PLN_DIM];
extern settingstruct     set;
extern navstruct         nav;
extern atcstruct         atc;
extern flightplanstruct  fpl;

// ------------------------------------------------------------ start-up defaults
// What the start-up defaults take from the rest of the program: the program
// folder, the unit factors and the planet's values of the constants record,
// and the suite's random generator (both ends of a range can come out).
struct sim_dflt_src {
    const char* app_path;                 // program folder, ending in its separator
    float fttomtrs;                       // feet to metres
    float ktstomsc;                       // knots to metres per second
    float nmtomtrs;                       // nautical miles to metres
    float planet_Tsl;                     // the planet's standard sea-level temperature, deg C
    int32_t regn_imax, regn_jmax;         // the planet's region grid size in cells
    float (*fltrand)(float lo, float hi); // random float lo..hi
    int (*intrand)(int lo, int hi);       // random integer lo..hi
};

// The default aircraft into aircraft slot p's settings: set.dflt_plane_path
// under the program folder into set.plane_path[p], set.dflt_plane_name into
// set.plane_name[p]. Returns 0 when the folder and the path do not fit the
// path field together (the path is then left empty) or p is outside 0..7,
// else 1.
int set_dflt_plane(int p, const char* folder);

// Gives the records their start-up defaults: the default aircraft of slot 0
// and the default airport (from set.dflt_plane_path, set.dflt_plane_name and
// set.dflt_apt_id), then the clock, weather, wind-layer, radio, option and
// reliability defaults, in a fixed order so that the random draws repeat.
// Fields without a default are left as they are (zero after start-up).
// Returns 0 when the program folder and the default aircraft path do not fit
// the path field together (the path is then left empty), else 1.
int init_gen_defaults(const sim_dflt_src& src);
// The same with the program folder, the constants of the current planet and
// the program's random generator.
int init_gen_defaults();

#endif
