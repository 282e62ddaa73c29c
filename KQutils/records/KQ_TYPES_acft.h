// The design records of an aircraft and its weapons, and the airfoil data of
// an aircraft: acft_struct (pln, one per aircraft slot), wepn_struct (wpn,
// 25 weapon slots per aircraft) and airf_struct (afl, one per aircraft slot).
//
// acft_struct and wepn_struct are the raw images stored in the aircraft file
// (".acf") and the weapon file ("WPN"): fixed-width fields, no padding, the
// sizes and offsets checked below. Positions are in feet from the designer's
// reference point (X to the side, Y up, Z aft), angles in degrees, weights and
// forces in pounds, speeds in knots, times in seconds, as stored in the files;
// the simulator converts a loaded aircraft to SI units in place.
//
// Parts 0..56: 0-7 propellers or rotors, 8-15 wings 1-4 left and right, 16-17
// horizontal stabilisers, 18-19 vertical stabilisers, 20-35 pylons, 36
// fuselage, 37-44 nacelles, 45-46 other bodies, 47-51 wheel fairings, 52-56
// landing gear. Body arrays are [part][station][point]; the body slots of
// parts 8..32 also carry the shapes of weapon slots 0..24.
#ifndef QUENMARK_KQ_TYPES_ACFT_H
#define QUENMARK_KQ_TYPES_ACFT_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

// ------------------------------------------------------------ dimensions
inline constexpr int ACF_PLN_DIM       = 8;    // aircraft slots: 0 the user's (or the one under edit), 1..7 others
inline constexpr int ACF_PART_DIM      = 57;   // parts of an aircraft
inline constexpr int ACF_FOIL_PART_DIM = 36;   // parts 0..35 carry airfoils
inline constexpr int ACF_ELEM_DIM      = 10;   // elements along a part
inline constexpr int ACF_ENGN_DIM      = 8;    // engines, propellers and rotors
inline constexpr int ACF_INS_DIM       = 200;  // panel slots
inline constexpr int ACF_INS_TYPE_DIM  = 449;  // instrument types; a slot holds -1 (empty) or 0..448
inline constexpr int ACF_STATION_DIM   = 20;   // body stations
inline constexpr int ACF_POINT_DIM     = 18;   // points around a body station
inline constexpr int ACF_GEAR_FIRST    = 52;   // first landing-gear part
inline constexpr int ACF_GEAR_DIM      = 5;    // landing-gear parts 52..56
inline constexpr int ACF_DOOR_DIM      = 10;   // gear doors
inline constexpr int ACF_TANK_DIM      = 3;    // fuel tanks
inline constexpr int ACF_FLAP_DN_DIM   = 7;    // flap detents 0..6
inline constexpr int ACF_HARDPOINT_DIM = 24;   // weapon hard points
inline constexpr int ACF_WPN_DIM       = 25;   // weapon slots: 0..23 the hard points, 24 the weapon under edit
inline constexpr int ACF_WPN_BODY_PART = 8;    // weapon slot w keeps its shape in the body arrays of part 8 + w
inline constexpr int ACF_NAME_LEN      = 40;   // tail number and airfoil file names
inline constexpr int ACF_TEXT_LEN      = 500;  // author, description and weapon file names
inline constexpr int ACF_CUS_DIM       = 50;   // own instrument limits

inline constexpr int AFL_ALPHA_DIM     = 721;  // rows of an airfoil table: -180..180 degrees

inline constexpr int ACF_REC_SIZE_626  = 454980;  // the whole record (file version 626)
inline constexpr int ACF_REC_SIZE_600  = 433688;  // the record up to old_struct_last_data (file version 600)
inline constexpr int WPN_REC_SIZE      = 9556;

// ------------------------------------------------------------ kinds
// Engine types of en_type, the codes the aircraft file keeps (the designer's
// list names them in this order).
enum : int32_t {
    EN_TYPE_RECIP_CARB      = 0,  // reciprocating, carburettor heat and carburettor ice
    EN_TYPE_RECIP_INJECTED  = 1,  // reciprocating, fuel-injected: no carburettor effects
    EN_TYPE_TURBINE         = 2,  // turbine shaft engine with a high and a low idle
    EN_TYPE_TURBINE_DIRECT  = 3,  // shaft engine whose torque follows the throttle alone
    EN_TYPE_JET             = 4,  // jet idling near half its command, gaining ram thrust
    EN_TYPE_FAN_JET         = 5,  // jet idling near a quarter, losing thrust with Mach
    EN_TYPE_ROCKET          = 6,  // rocket on the engine's thrust line
    EN_TYPE_TIP_ROCKET      = 7,  // rockets at the blade tips of a propeller or rotor
    EN_TYPE_LIFT_FAN        = 8,  // lift fan driven by power taken from the jets
};
// Propeller types of prop_type, the codes the aircraft file keeps, as the
// flight model treats them.
enum : int32_t {
    PROP_TYPE_FIXED         = 0,  // fixed pitch
    PROP_TYPE_CONST_RPM     = 1,  // constant RPM (constant speed): the governor holds the prop lever's speed
    PROP_TYPE_MANUAL        = 2,  // pitch set by the prop lever
    PROP_TYPE_MAIN_ROTOR    = 3,  // main rotor: the collective sets its pitch
    PROP_TYPE_CONST_MACH    = 4,  // constant Mach: the governor holds the tips' Mach number
    PROP_TYPE_TAIL_ROTOR    = 5,  // tail rotor
};

// ------------------------------------------------------------ acft_struct
// One aircraft's whole design, in file order.
struct acft_struct {

    // ---- identity, kind and screen set-up
    char tailnum[40];  // tail number (registration), zero-terminated; edited as up to 6 characters
    char author[500];  // designer's name, zero-terminated
    char descrip[500];  // free description of the aircraft, zero-terminated
    float size_x;  // overall lateral size of the aircraft, set when the geometry is built [ft]
    float size_z;  // overall longitudinal size of the aircraft, set when the geometry is built [ft]
    // nonzero: the record was written big-endian (the reader turns such a record around); 0 in every file
    // this system writes
    int32_t is_APL;
    // how propellers or rotors are handled (aircraft kind); 1 and 2 give the aircraft two thrust points
    // for its pylons; kept across New
    int32_t ac_type;
    int32_t HUD_type;  // kind of head-up display, 0 none
    int32_t asi_kts;  // airspeed indication in knots (1) or miles per hour (0)
    int32_t cockpit_type;  // kind of cockpit; chooses the default panel layout and the panel picture
    // has a flight director of the first kind (panel equipment flag, derived from the panel slots)
    int32_t has_SC_fd;
    int32_t has_stallwarn;  // has a stall warning (panel equipment flag)
    int32_t has_litemap_tex;  // has a light-map texture for the paint

    // ---- eye point, speeds, load limits and head-up display
    float peX;  // pilot's eye point, lateral, from the reference point [ft]
    float peY;  // pilot's eye point, vertical [ft]
    float peZ;  // pilot's eye point, longitudinal [ft]
    // stall speed, flaps deployed (airspeed-indicator marking only; shown in mph when asi_kts is 0) [kt]
    float Vso;
    // stall speed, flaps retracted (airspeed-indicator marking only; shown in mph when asi_kts is 0) [kt]
    float Vs;
    // maximum speed with flaps extended (airspeed-indicator marking only; shown in mph when asi_kts is 0)
    // [kt]
    float Vfe;
    // maximum speed in rough air (airspeed-indicator marking only; shown in mph when asi_kts is 0) [kt]
    float Vno;
    float Vne;  // never-exceed speed (marking and limit loads) [kt]
    float Mmo;  // maximum operating Mach number (turbine aircraft; marking only) [Mach]
    float Gneg;  // negative ultimate load factor (airframe fails beyond it) [g]
    float Gpos;  // positive ultimate load factor [g]
    float est_Vs;  // estimated stall speed (computed by the flight model at load) [kt]
    float yawstringx;  // yaw-string position on the screen, from the left [px]
    float yawstringy;  // yaw-string position, from the bottom [px]
    // horizon point straight ahead (also the HUD centre), from the left of the 1024 x 768 screen [px]
    float HUD_cntrx;
    float HUD_cntry;  // horizon point straight ahead (HUD centre), from the bottom [px]
    float HUD_delx;  // HUD width [px]
    float HUD_dely;  // HUD height [px]

    // ---- lights
    int32_t has_lanlite1;  // landing light 1 present
    float lanlite1X;  // landing light 1 position, lateral [ft]
    float lanlite1Y;  // landing light 1, vertical [ft]
    float lanlite1Z;  // landing light 1, longitudinal [ft]
    float lanlite_the;  // landing light vertical aiming angle (negative aims down) [deg]
    int32_t has_lanlite2;  // landing light 2 present
    float lanlite2X;  // landing light 2, lateral [ft]
    float lanlite2Y;  // landing light 2, vertical [ft]
    float lanlite2Z;  // landing light 2, longitudinal [ft]
    int32_t has_lanlite3;  // landing light 3 present
    float lanlite3X;  // landing light 3, lateral [ft]
    float lanlite3Y;  // landing light 3, vertical [ft]
    float lanlite3Z;  // landing light 3, longitudinal [ft]
    int32_t has_fuserb1;  // rotating beacon 1 present
    float fuserb1X;  // beacon 1, lateral [ft]
    float fuserb1Y;  // beacon 1, vertical [ft]
    float fuserb1Z;  // beacon 1, longitudinal [ft]
    int32_t has_fuserb2;  // rotating beacon 2 present
    float fuserb2X;  // beacon 2, lateral [ft]
    float fuserb2Y;  // beacon 2, vertical [ft]
    float fuserb2Z;  // beacon 2, longitudinal [ft]
    int32_t has_taillite;  // tail light present
    float tailliteX;  // tail light, lateral [ft]
    float tailliteY;  // tail light, vertical [ft]
    float tailliteZ;  // tail light, longitudinal [ft]
    int32_t has_navlites;  // standard navigation lights and beacon visible from outside

    // ---- panel slots (200)
    // instrument in each of the 200 panel slots: index into the instrument-type table (449 types), -1
    // empty
    int32_t ins_type[200];
    float ins_size[200];  // size of the slot's instrument relative to its default size 1 (0.25..4) [ratio]
    float ins_x[200];  // slot position on the panel, from the left (0..1024) [px]
    float ins_y[200];  // slot position, from the bottom (0..768) [px]
    float ins_delx[200];  // slot instrument width (its bitmap's width) [px]
    float ins_dely[200];  // slot instrument height [px]

    // ---- systems, engines and propellers (8 engines)
    int32_t ff_hydraulic;  // flight controls are hydraulically boosted (can fail)
    int32_t ff_stickshaker;  // stick shaker fitted
    int32_t num_engines;  // number of engines, 0..8
    int32_t auto_featherEQ;  // props feather automatically after an engine failure
    float throtmax_FWD;  // largest forward throttle setting (1 = 100 %) [ratio]
    float throtmax_REV;  // largest reverse throttle setting [ratio]
    float RSC_idlespeed_eng;  // engine idle speed [rpm]
    float RSC_redline_eng;  // engine red line (maximum allowed speed) [rpm]
    float RSC_mingreen_eng;  // lowest speed the prop control can select (green arc start) [rpm]
    float RSC_maxgreen_eng;  // highest speed the prop control can select (green arc end) [rpm]
    float pmax;  // maximum engine power at sea level, standard day [hp]
    float tmax;  // maximum jet thrust at sea level [lb]
    float burnerinc;  // additional afterburner thrust [lb]
    float critalt;  // critical altitude up to which the engine keeps full power [ft]
    float mpmax;  // manifold pressure at full power, sea level [inHg]
    float gear_rat;  // engine-to-prop gear ratio (2: engine turns twice as fast) [ratio]
    float face_jet;  // jet compressor frontal area (drag at low throttle) [ft^2]
    float face_rocket;  // rocket nozzle exit area (flame drawing only) [ft^2]
    float spooltime_jet;  // jet spool-up time from idle to full power [s]
    float max_mach_eff;  // highest Mach number at which the inlet passes air efficiently [Mach]
    float fmax_sl;  // rocket thrust at sea level [lb]
    float fmax_opt;  // rocket thrust at its design altitude [lb]
    float fmax_vac;  // rocket thrust in vacuum [lb]
    float h_opt;  // rocket design altitude [ft]
    float tip_mach_des_50;  // tip Mach number a constant-Mach prop governor holds at 50 % power [Mach]
    float tip_mach_des_100;  // tip Mach number held at 100 % power [Mach]
    float rotor_mi_rat;  // prop or rotor mass relative to one of solid aluminium [ratio]
    float tip_weight;  // weight in each rotor tip [lb]
    // interconnection ratio of linked rotors or props (tail-rotor turns per main-rotor turn; main-rotor
    // turns per drive turn with pre-rotate; rotor rpm per percent N1 for a jet drive) [ratio]
    float tail_or_main_omegarat;
    // engine type per engine (EN_TYPE_*: 0 to 3 shaft engines, 4 and 5 jets, 6 and 7 rockets, 8 lift fans)
    int32_t en_type[8];
    int32_t revthrust_eq[8];  // reverse thrust available, per engine
    int32_t prop_type[8];  // propeller type per engine (PROP_TYPE_*: fixed pitch, constant RPM, ...)
    float prop_dir[8];  // propeller turning direction per engine, +1 or -1 [sign]
    float num_blades[8];  // blades per propeller
    // fuel burned per hour per horsepower (engine types 0 to 2) or per pound of thrust (other types);
    // choosing an engine type sets its default [lb/(hp h) or lb/(lb h)]
    float SFC[8];
    float minpitch[8];  // minimum blade pitch [deg]
    float maxpitch[8];  // maximum blade pitch [deg]
    float reversed_pitch[8];  // blade pitch in reverse (negative) [deg]
    float sidecant[8];  // thrust line cant to the right [deg]
    float vertcant[8];  // thrust line cant above horizontal [deg]
    float prop_mass[8];  // propeller mass (computed by the flight model at load) [lb]
    float miprop_rpm[8];  // propeller rpm figure (computed by the flight model at load) [rpm]
    float discarea[8];  // prop disc area (computed by the flight model at load) [ft^2]
    // area of each of the 10 blade-element rings of the disc (computed by the flight model at load) [ft^2]
    float ringarea[8][10];
    float bladesweep[8][10];  // sweep of each of the 10 blade elements from the tip-speed limit [deg]
    float des_rpm_prp[8];  // prop rpm the blades are optimised for (100..99999) [rpm]
    // largest airspeed allowed at the blade tip; the blades are swept to stay at or below it (a very large
    // number: unswept); at least 400 and 1.1 x des_kts_acf [kt]
    float des_kts_prp[8];
    float des_kts_acf[8];  // cruise speed the blades are optimised for [kt]

    // ---- parts: airfoils, geometry and wing elements (57 parts, 10 elements)
    // part present, per part (props, wings and pylons derived, bodies and fairings chosen)
    int32_t part_eq[57];
    char Rafl0[57][40];  // airfoil file name at the root, first Reynolds number, per part
    char Rafl1[57][40];  // airfoil file name at the root, second Reynolds number
    char Tafl0[57][40];  // airfoil file name at the tip, first Reynolds number
    char Tafl1[57][40];  // airfoil file name at the tip, second Reynolds number
    int32_t els[57];  // pieces the part is cut into, 1..10 (props: blade-element rings)
    // part position, lateral, from the reference point (wings: root quarter-chord; props and engines: hub
    // or thrust centre; bodies: body position; gear: strut attachment) [ft]
    float Xarm[57];
    float Yarm[57];  // part position, vertical (as Xarm) [ft]
    float Zarm[57];  // part position, longitudinal, positive behind the reference point (as Xarm) [ft]
    float X_body_aero[57];  // aerodynamic centre of a body part, lateral [ft]
    float Y_body_aero[57];  // aerodynamic centre of a body part, vertical [ft]
    float Z_body_aero[57];  // aerodynamic centre of a body part, longitudinal [ft]
    // root chord (wings: leading to trailing edge at the root; props: blade root chord, shown in inches)
    // [ft]
    float Croot[57];
    float Ctip[57];  // tip chord (props: blade tip chord, shown in inches) [ft]
    float dihed1[57];  // dihedral (v-stabs and pylons default 90) [deg]
    float sweep1[57];  // sweep back [deg]
    float sweep2[57];  // fully swept sweep for variable sweep (sweep1 is the unswept value) [deg]
    float sweepnow[57];  // current sweep (state) [deg]
    int32_t varsweepEQ[57];  // part has variable sweep
    // length of the part from root to tip along the quarter-chord line (props: blade radius); a wing part
    // exists when above 0.05 [ft]
    float semilen_SEG[57];
    // semi-length after joining wing segments (computed by the flight model at load) [ft]
    float semilen_JND[57];
    float e[57];  // Oswald efficiency (computed by the flight model at load) [ratio]
    float AR[57];  // aspect ratio (computed by the flight model at load) [ratio]
    float al_D_al0[57];  // finite-wing lift-slope ratio (computed by the flight model at load) [ratio]
    float cl_D_cl0[57];  // finite-wing lift ratio (computed by the flight model at load) [ratio]
    float cm_D_cm0[57];  // finite-wing moment ratio (computed by the flight model at load) [ratio]
    float delta_fac[57];  // downwash factor (computed by the flight model at load) [ratio]
    float spec_wash[57];  // specific downwash of the part (computed by the flight model at load) [ratio]
    // stall angle of attack of the part from its airfoils (computed by the flight model at load) [deg]
    float alpha_max[57];
    float slat_effect[57];  // stall-angle gain of slats (computed by the flight model at load) [deg]
    float s[57][10];  // area of each element (computed by the flight model at load) [ft^2]
    float mac[57][10];  // mean aerodynamic chord of each element (computed by the flight model at load) [ft]
    float anginc[57][10];  // incidence of each element [deg]
    int32_t ail1[57][10];  // element carries aileron set 1, per part and element
    int32_t ail2[57][10];  // element carries aileron set 2
    int32_t splr[57][10];  // element carries a spoiler
    int32_t flap[57][10];  // element carries a flap
    int32_t flapEQ;  // aircraft has flaps, derived
    int32_t slat[57][10];  // element carries a slat
    int32_t slatEQ;  // aircraft has slats, derived
    int32_t sbrk[57][10];  // element carries a speedbrake
    int32_t sbrkEQ;  // aircraft has speedbrakes, derived
    int32_t drud[57][10];  // element carries a drag rudder
    int32_t elev[57][10];  // element carries an elevator
    int32_t rudd[57][10];  // element carries a rudder
    // element of part [a] lies in the downwash of part [b]: indexed [a][b][element] (computed by the
    // flight model at load)
    int32_t in_downwash[57][57][10];

    // ---- bodies (20 stations of 18 points)
    float body_r[57];  // width of the cross-section editing grid of the body part (default 2) [ft]
    float body_X[57][20][18];  // body cross-section points, lateral: [part][station 0..19][point 0..17] [ft]
    float body_Y[57][20][18];  // body points, vertical [ft]
    float body_Z[57][20][18];  // body points, longitudinal (station position) [ft]

    // ---- landing gear
    // kind of landing gear on the strut (gear parts 52..56; sets its frontal area; 0 none)
    int32_t gear_type[57];
    float gear_latE[57];  // gear angle to the right of vertical, extended [deg]
    float gear_lonE[57];  // gear angle forward of vertical, extended [deg]
    float gear_axiE[57];  // rotation of the gear about its own axis, extended [deg]
    float gear_latR[57];  // gear angle to the right of vertical, retracted [deg]
    float gear_lonR[57];  // gear angle forward of vertical, retracted [deg]
    float gear_axiR[57];  // rotation of the gear about its own axis during retraction [deg]
    float gear_latN[57];  // gear leg angle, lateral, now (state) [deg]
    float gear_lonN[57];  // gear leg angle, longitudinal, now (state) [deg]
    float gear_axiN[57];  // gear leg angle about its axis, now (state) [deg]
    float gear_leglen[57];  // gear leg length, extended [ft]
    float gear_tirrad[57];  // tyre radius [ft]
    float gearcon[57];  // gear spring constant [lb/ft]
    float geardmp[57];  // gear damping constant [lb/ft]
    float gearstatdef[57];  // static deflection of the gear under the aircraft weight [ft]
    float gear_def[57];  // gear deflection now (state) [ft]
    float gear_deploy[57];  // gear deployment now, 0 up .. 1 down (state) [ratio]
    float gear_xnodef[57];  // wheel position with no deflection, lateral [ft]
    float gear_ynodef[57];  // wheel position with no deflection, vertical [ft]
    float gear_znodef[57];  // wheel position with no deflection, longitudinal [ft]

    // ---- control surfaces, flaps and gear options
    float fuse_cd;  // fuselage drag coefficient on its frontal area [ratio]
    float ail1_crat;  // aileron 1 chord ratio [ratio]
    float ail1_up;  // aileron 1 travel up [deg]
    float ail1_dn;  // aileron 1 travel down [deg]
    float RSC_idlespeed_prp;  // prop idle speed [rpm]
    float RSC_redline_prp;  // prop red line [rpm]
    float ail2_crat;  // aileron 2 chord ratio [ratio]
    float ail2_up;  // aileron 2 travel up [deg]
    float ail2_dn;  // aileron 2 travel down [deg]
    float RSC_mingreen_prp;  // prop green arc start [rpm]
    float RSC_maxgreen_prp;  // prop green arc end [rpm]
    float elev_crat;  // elevator chord ratio [ratio]
    float elev_up;  // elevator travel up [deg]
    float elev_dn;  // elevator travel down [deg]
    float trq_max_eng;  // maximum engine torque (computed by the flight model at load) [ft lb]
    float trq_max_prp;  // maximum prop torque (computed by the flight model at load) [ft lb]
    float rudd_crat;  // rudder chord ratio [ratio]
    float rudd_lr;  // rudder travel left and right [deg]
    float d07;  // spare
    float d08;  // spare
    float splr_crat;  // spoiler chord ratio [ratio]
    float splr_up;  // spoiler travel [deg]
    float d09;  // spare
    float d10;  // spare
    float drud_crat;  // drag-rudder chord ratio [ratio]
    float drud_ud;  // drag-rudder opening [deg]
    float d11;  // spare
    float d12;  // spare
    float sbrk_crat;  // speedbrake chord ratio [ratio]
    float sbrk_up;  // speedbrake opening [deg]
    float flap_crat;  // flap chord ratio [ratio]
    float flap_dn[7];  // flap deflection at each detent (detents 0..flap_detents, rising) [deg]
    float d13;  // spare
    float d14;  // spare
    float hstb_trim_up;  // whole-stabiliser trim travel up [deg]
    float hstb_trim_dn;  // whole-stabiliser trim travel down [deg]
    float d15;  // spare
    int32_t hstabtype;  // horizontal stabiliser kind (fixed with elevator, stabilator, ...)
    int32_t vstabtype;  // vertical stabiliser kind (fixed with rudder, ruddervator, ...)
    int32_t flap_type;  // flap kind (sets lift, drag and moment build-up)
    int32_t con_smooth;  // control-surface effectiveness setting
    float flap_cl;  // flap lift-coefficient increment at full deflection [coef]
    float flap_cd;  // flap parasite-drag increment at full deflection [coef]
    float flap_cm;  // flap moment increment at full deflection [coef]
    int32_t flap_detents;  // flap detents after the retracted position, 1..6
    float flap_deftime;  // time from retracted to full flaps [s]
    float slat_inc;  // extra stall angle given by slats [deg]
    float blown_flap_add_speed;  // speed added over flapped wing parts with flaps down at full throttle [kt]
    float blown_flap_throt_red;  // throttle reduction from bleeding air over the flaps [ratio]
    float blown_flap_min_engag;  // flap deflection (of full) from which flap blowing begins [ratio]
    int32_t gear_retract;  // gear retracts
    int32_t is_taildragger;  // tail-wheel aircraft, derived from the gear
    int32_t gear_is_skid;  // gear are skids, derived
    // legacy overall gear cycle time; moved into gear_cyc_time by readers and cleared [s]
    float OLD_OVERALL_RETRACT_TIME;
    // nose/tail wheel steering range below the transition speed (0: free castoring) [deg]
    float nw_steerdeg1;
    float nw_steerdeg2;  // steering range above the transition speed [deg]
    float nw_cutoff_speed;  // steering transition speed [kt]
    float water_rud_longarm;  // water rudder distance behind the reference point [ft]
    float water_rud_area;  // water rudder area [ft^2]
    float water_rud_maxdef;  // water rudder deflection at full rudder [deg]
    float h_eqlbm;  // height of the reference point above ground at rest [ft]
    float the_eqlbm;  // pitch attitude at rest on the gear [deg]

    // ---- gear doors (10)
    int32_t gear_door_typ[10];  // kind of each of 10 gear doors, 0 none
    float gear_door_loc[10][3];  // door position: [door][x, y, z] (centre of its top) [ft]
    float gear_door_geo[10][4][3];  // door corners: [door][corner 0..3][x, y, z] [ft]
    float gear_door_axi_rot[10];  // heading of the door hinge axis [deg]
    float gear_door_ext_ang[10];  // door angle from the vertical, extended [deg]
    float gear_door_ret_ang[10];  // door angle from the vertical, retracted [deg]
    float gear_door_ang_now[10];  // door angle now (state) [deg]

    // ---- weight and balance, take-off rockets, speedbrake and chute
    float cgY;  // centre of gravity, vertical, from the reference point [ft]
    float cgZ;  // centre of gravity, longitudinal [ft]
    // moment of inertia per unit mass about x (computed by the flight model at load) [ft^2]
    float Jxx_unitmass;
    float Jyy_unitmass;  // per unit mass about y (computed by the flight model at load) [ft^2]
    float Jzz_unitmass;  // per unit mass about z (computed by the flight model at load) [ft^2]
    float m_empty;  // empty weight [lb]
    float m_displaced;  // weight of air displaced (lighter-than-air craft; 0 for aeroplanes) [lb]
    float m_max;  // maximum take-off weight [lb]
    float m_fuel_tot;  // fuel capacity [lb]
    float m_jettison;  // largest jettisonable load [lb]
    // vertical position of the displaced-air centre (computed by the flight model at load) [ft]
    float m_displaced_y;
    float jato_theta;  // take-off rocket angle above horizontal [deg]
    float jato_thrust;  // take-off rocket thrust [lb]
    float jato_dur;  // take-off rocket burn time [s]
    float jato_sfc;  // take-off rocket fuel burn per pound-hour of thrust [lb/(lb h)]
    float jato_Y;  // take-off rocket position, vertical [ft]
    float jato_Z;  // take-off rocket position, longitudinal [ft]
    float brake_area;  // fuselage speedbrake frontal area [ft^2]
    float brake_Y;  // speedbrake position, vertical [ft]
    float brake_Z;  // speedbrake position, longitudinal [ft]
    float chute_area;  // drag chute frontal area [ft^2]
    float chute_Y;  // chute attachment, vertical [ft]
    float chute_Z;  // chute attachment, longitudinal [ft]

    // ---- control mixing, automatic systems, rotors and artificial stability
    float ail1pitch;  // aileron 1 droop with full pitch input [deg]
    float ail1flaps;  // aileron 1 droop with full flaps [deg]
    float ail2pitch;  // aileron 2 droop with full pitch input [deg]
    float ail2flaps;  // aileron 2 droop with full flaps [deg]
    float stabroll;  // differential stabiliser deflection with full roll input [deg]
    float stabhdng;  // differential stabiliser deflection with full yaw input [deg]
    float ail2vmax;  // indicated airspeed above which aileron set 2 is disengaged [kt]
    float tvec_ptch;  // thrust vectoring with full pitch input [deg]
    float tvec_roll;  // thrust vectoring with full roll input [deg]
    float tvec_hdng;  // thrust vectoring with full yaw input [deg]
    float diff_thro_with_hdng;  // differential throttle with full yaw input [ratio]
    int32_t arrestingEQ;  // arresting hook fitted
    int32_t antiiceEQ;  // anti-ice equipment fitted
    int32_t warn1EQ;  // aural warning system, first kind
    int32_t gearhornEQ;  // gear warning horn fitted
    int32_t autosbrkEQ;  // speedbrakes deploy on touchdown
    int32_t autofbrkEQ;  // wheel brakes apply on touchdown
    int32_t autosweepEQ;  // wings sweep with flap deployment
    int32_t autoslatEQ;  // slats deploy automatically near the stall
    int32_t vectEQ;  // thrust can be vectored for vertical take-off
    float vectarmZ;  // distance from the vector pivot to the thrust centre, longitudinal [ft]
    float cyclic_elev;  // rotor cyclic pitch change with full pitch input [deg]
    float cyclic_ailn;  // rotor cyclic pitch change with full roll input [deg]
    float delta3;  // phase offset of the cyclic correction [deg]
    float puffL;  // roll moment of the reaction jets [ft lb]
    float puffM;  // pitch moment of the reaction jets [ft lb]
    float puffN;  // yaw moment of the reaction jets [ft lb]
    float tail_with_coll;  // tail-rotor pitch coupled to collective [deg]
    float diff_coll_with_roll;  // differential collective with roll input [deg]
    float diff_coll_with_hdng;  // differential collective with yaw input [deg]
    float diff_cycl_with_hdng_lon;  // differential longitudinal cyclic with yaw input [deg]
    int32_t auto_rpm_with_tvec;  // rpm follows the thrust vector between the green-arc limits
    float rotor_trim_max_fwd;  // rotor trim travel forward [deg]
    float rotor_trim_max_aft;  // rotor trim travel aft [deg]
    float AShiV;  // artificial stability: speed above which the high-speed mode applies [kt]
    float ASloV;  // artificial stability: speed below which the low-speed mode applies [kt]
    float ASmaxp_lo;  // low-speed mode: pitch rate at full control [deg/s]
    float ASp_lo_rate;  // low-speed mode: pitch rate gain [ratio]
    float ASmaxp_hi;  // high-speed mode: angle of attack at full control [deg]
    float ASp_hi_pos;  // high-speed mode: angle-of-attack gain [ratio]
    float ASmaxh_lo;  // low-speed mode: yaw rate at full control [deg/s]
    float ASh_lo_rate;  // low-speed mode: yaw rate gain [ratio]
    float ASmaxh_hi;  // high-speed mode: sideslip at full control [deg]
    float ASh_hi_pos;  // high-speed mode: sideslip gain [ratio]
    float ASmaxr_lo;  // low-speed mode: roll rate at full control [deg/s]
    float ASr_lo_rate;  // low-speed mode: roll rate gain [ratio]
    float ASmaxr_hi;  // high-speed mode: roll rate at full control [deg/s]
    float ASr_hi_rate;  // high-speed mode: roll rate gain [ratio]
    int32_t has_clutch;  // rotor clutch (pre-rotate) fitted
    int32_t has_idlespeed;  // idle-speed control fitted

    // ---- later additions to the version 600 record
    float element_len[57];  // length of each element of a part [ft]
    float gear_door_size;  // largest gear-door size offered by the door screen [ft]
    // stabiliser incidence change at red line (linear from zero at zero speed) [deg]
    float stab_delinc_to_Vne;
    // minimum control speed with one engine out (airspeed-indicator marking only; shown in mph when
    // asi_kts is 0) [kt]
    float Vmca;
    // best climb speed with one engine out (airspeed-indicator marking only; shown in mph when asi_kts is
    // 0) [kt]
    float Vyse;
    float flap_arm;  // rotor blade flapping-hinge offset from the rotor axis [ft]
    float tank_xyz12[2][3];  // fuel tanks 1 and 2 positions: [tank][x, y, z] [ft]
    float cgZ_fwd;  // forward CG limit, longitudinal [ft]
    float cgZ_aft;  // aft CG limit, longitudinal [ft]
    float gear_cyc_time[5];  // time to raise or lower each gear, per gear part 52..56 (index part - 52) [s]
    float refuel_X;  // refuelling port, lateral [ft]
    float refuel_Y;  // refuelling port, vertical [ft]
    float refuel_Z;  // refuelling port, longitudinal [ft]
    char gear_steers[57];  // gear of this part steers (byte per part)
    char hybrid_gear;  // hybrid gear (byte)
    char chr_overflow[2];  // spare bytes
    int32_t vardihedEQ[57];  // part has variable dihedral
    float dihed2[57];  // fully activated dihedral for variable dihedral [deg]
    float dihednow[57];  // current dihedral (state) [deg]
    float jett_xyz[3];  // jettisonable or slung load attachment [x, y, z] [ft]
    float puffX;  // manoeuvring rocket thrust, lateral [lb]
    float puffY;  // manoeuvring rocket thrust, vertical [lb]
    float puffZ;  // manoeuvring rocket thrust, longitudinal [lb]
    float Vle;  // maximum speed with gear extended (marking only); readers set 999 when below 0.001 [kt]
    float ASp_hi_rate;  // high-speed mode: pitch rate gain [ratio]
    float ASh_hi_rate;  // high-speed mode: yaw rate gain [ratio]
    float spooltime_prop;  // engine spool-up time from idle to full torque (prop engines) [s]
    float elevflaps;  // elevator deflection added at full flaps [deg]
    float tank_xyz3[3];  // fuel tank 3 position [x, y, z] [ft]
    float tank_rat[3];  // share of the fuel in each of 3 tanks (sum 1) [ratio]
    float stall_warn_alpha;  // angle of attack at which the stall warning sounds [deg]
    float mass_shift;  // weight shifted with control input (weight-shift craft) [lb]
    float mass_shift_dx;  // lateral shift range [ft]
    float mass_shift_dz;  // longitudinal shift range [ft]
    float feathered_pitch;  // blade pitch when feathered [deg]
    float ASmaxg_hi;  // high-speed mode: load factor at full control [g]
    float ASg_hi_pos;  // high-speed mode: load-factor gain [ratio]
    float ASg_hi_rate;  // high-speed mode: load-factor rate gain [ratio]
    float wing_tilt_ptch;  // wing tilt with full pitch input [deg]
    float wing_tilt_roll;  // wing tilt with full roll input [deg]
    float max_press_diff;  // largest cabin pressure differential [psi]
    float diff_coll_with_ptch;  // differential collective with pitch input (fore and aft rotors) [deg]
    float flap_roll;  // flap deflection (down only) with full roll input [deg]
    float flap_ptch;  // flap deflection (down only) with full pitch input [deg]
    float lift_fan_rat;  // share of total engine power sent to each lift fan at 90 degrees vector [ratio]
    float diff_cycl_with_hdng_lat;  // differential lateral cyclic with yaw input [deg]
    int32_t phase_tvect_out_at_90;  // thrust-vector control phased out at 90 degrees vector
    float roll_co;  // rolling friction coefficient; readers set 0.025 when below 0.001 [coef]
    float brake_co;  // braking friction coefficient; readers set 0.75 when below 0.001 [coef]
    int32_t drive_by_wire;  // drive-by-wire throttle
    int32_t is_glossy;  // gloss rather than matte paint
    // fuel tanks used, 0..3 (0: fuel at the CG; 1: where you like; 2: left, right; 3: left, centre, right)
    int32_t num_tanks;
    int32_t has_refuel;  // air-to-air refuelling port fitted
    int32_t draw_geo_frnt_views;  // drawing option for the front views of the geometry
    int32_t draw_geo_side_views;  // drawing option for the side views of the geometry
    int32_t jett_is_slung;  // jettisonable load hangs on a cable
    float eng_mass[57];  // mass of each engine, per part (computed by the flight model at load) [lb]
    int32_t phase_tvect_out_at_00;  // rotors locked as the vector goes to 0 degrees
    int32_t auto_trimEQ;  // automatic pitch trim
    int32_t has_DC_fd;  // flight director of the second kind (panel equipment flag)
    int32_t flaps_with_gearEQ;  // flaps deploy with the gear
    int32_t rev_on_touchdown;  // reverse thrust on touchdown
    int32_t flaps_with_vecEQ;  // flaps retract as the thrust vector is lowered
    int32_t blow_all_controls;  // engine air is ducted over every control surface
    int32_t warn2EQ;  // aural warning system, second kind
    int32_t num_thrustpoints;  // thrust points for pylons, derived: number of engines, 2 for ac_type 1 and 2
    int32_t props_linked;  // props are interconnected
    int32_t int_overflow[15];  // spare integers
    int32_t old_struct_last_data;  // last word of the version 600 record

    // ---- version 626 additions: weapons and own instrument limits
    char wpn_name[24][500];  // weapon file name at each of 24 hard points, empty when none (version 626 only)
    float Xwpn_att[24];  // hard point position, lateral [ft]
    float Ywpn_att[24];  // hard point position, vertical [ft]
    float Zwpn_att[24];  // hard point position, longitudinal [ft]
    // own limits in use for round instrument k (k 0..23: ASI, MACH, VVI, ALT, TAC, N1, N2, MPR, EPR, TRQ,
    // FF, ITT, EGT, OIL Q, OIL P, OIL T, HYD Q, HYD P, FUEL1, FUEL2, FUEL3, FUELT, FLAP, VARIO; 50
    // entries, 24 used)
    int32_t cus_rnd_use[50];
    float cus_rnd_lo_val[50];  // lowest value shown [value]
    float cus_rnd_hi_val[50];  // highest value shown [value]
    float cus_rnd_lo_ang[50];  // needle angle of the lowest value (0 at the top) [deg]
    float cus_rnd_hi_ang[50];  // needle angle of the highest value [deg]
    int32_t has_nav[6];  // radio equipment flags (6), derived from the panel slots
    int32_t has_radar;  // weather radar, derived from the panel slots
    int32_t dummy_int[43];  // spare integers
    int32_t cus_rnd_mirror[50];  // mirror the indication left and right on multi-engine aircraft
    int32_t cus_rnd_label[50];  // label the indicator
    int32_t cus_dig_use[50];  // own scaling in use for digital readout k (same 24 instruments; 50 entries)
    float cus_dig_offset[50];  // offset added to the default reading [value]
    float cus_dig_scale[50];  // scale applied to the default reading [value]
    int32_t cus_dig_dig[50];  // digits shown
    int32_t cus_dig_dec[50];  // decimals shown
    int32_t inc_ail[57][10];  // element incidence changes with aileron input, [part][element]
    int32_t inc_vec[57][10];  // element incidence changes with the thrust vector, [part][element]
    float tow_hook_Y;  // tow hook, vertical [ft]
    float tow_hook_Z;  // tow hook, longitudinal [ft]
    float win_hook_Y;  // winch hook, vertical [ft]
    float win_hook_Z;  // winch hook, longitudinal [ft]
    float nosewheel_k;  // spring constant of a spring-linked steering wheel (0: hard-locked) [lb/deg]
    float vectarmY;  // distance from the vector pivot to the thrust centre, vertical [ft]
    int32_t hide_prop_at_90_vect;  // props are stowed at 90 degrees vector (motor-gliders)
    int32_t xint_overflow[204];  // spare integers
    char xchr_overflow[1000];  // spare bytes
};

// ------------------------------------------------------------ wepn_struct
// One weapon: laser, gun, rocket launcher, missile or bomb. Its shape lives in
// the body arrays of the aircraft record (part 8 + weapon slot).
struct wepn_struct {
    // weapon kind: 1 laser (mock combat, no damage), 2 destroying laser, 3 gun, 4 unguided rockets (the
    // launcher is designed), 8 air-to-air missile, heat-seeking, 9 air-to-air missile, own radar, 10 air-
    // to-air missile, guided by the firing aircraft's radar, 14 air-to-ground missile, TV-guided, 15 air-
    // to-ground missile, GPS, 19 bomb, GPS, 20 bomb, laser-guided, 21 bomb, TV-guided, 22 bomb, free fall
    int32_t type;
    // fixed weapon that is never released: set on every read and write to 1 for types 1 to 4, else 0
    int32_t is_locked;
    int32_t is_firing;  // firing now (state); simulator state, zero in a new weapon
    float Xwpn_att;  // attachment point to the aircraft, lateral [ft]
    float Ywpn_att;  // attachment point, vertical [ft]
    float Zwpn_att;  // attachment point, longitudinal [ft]
    float cgY;  // centre of gravity, vertical [ft]
    float cgZ;  // centre of gravity, longitudinal [ft]
    float las_range;  // laser range at which a hit is still detected [ft]
    float conv_range;  // convergence range of guns and rockets [ft]
    float bul_rounds_per_sec;  // rounds per second (rockets: rockets per firing) [1/s]
    float bul_rounds;  // rounds of ammunition (rockets available)
    float bul_muzzle_speed;  // muzzle speed [ft/s]
    float bul_area;  // frontal area of each round or rocket [in^2]
    float added_mass;  // weight added in addition to the ammunition (lasers: the whole weapon) [lb]
    float weapon_mass;  // weight of each round or rocket; missiles and bombs: total weight [lb]
    float warhead_mass;  // warhead weight [lb]
    int32_t warhead_type;  // warhead: 0 conventional, 1 napalm, 2 nuclear
    float mis_drag_co;  // missile or bomb drag coefficient [coef]
    // equivalent frontal area (drag coefficient 1) of chutes or brakes deployed after release [ft^2]
    float mis_drag_chute_S;
    float mis_fin_z[4];  // position of each of 4 fin sets, longitudinal [ft]
    float mis_fin_cr[4];  // root chord of each fin set [ft]
    float mis_fin_ct[4];  // tip chord [ft]
    float mis_fin_semilen[4];  // semi-length [ft]
    float mis_fin_sweep[4];  // sweep [deg]
    float mis_fin_conrat[4];  // control-surface size ratio [ratio]
    float mis_fin_steer[4];  // steering deflection [deg]
    // dihedral of the two halves of each fin set, [fin][half]; the second half equals the first, or its
    // negative when the first is within 0.5 of 90 [deg]
    float mis_fin_dihed[4][2];
    char mis_afl[4][40];  // airfoil file name of each fin set, zero-terminated
    float mis_thrust[3];  // motor thrust in each of 3 phases [lb]
    float mis_duration[3];  // duration of each phase [s]
    float mis_cone_width;  // acquisition field of view (0..180) [deg]
    float mis_crat_per_deg_bore;  // control input per degree of target off boresight (aim strength) [ratio]
    // control input per degree per second of target off boresight (lead strength) [ratio]
    float mis_crat_per_degpersec_bore;
    // control input per degree per second of missile rotation (damping strength) [ratio]
    float mis_crat_per_degpersec;
    float s_frn;  // frontal area of the body (computed by the flight model at load) [ft^2]
    float s_sid;  // side area (computed by the flight model at load) [ft^2]
    float s_top;  // top area (computed by the flight model at load) [ft^2]
    float X_body_aero;  // aerodynamic centre, lateral (computed by the flight model at load) [ft]
    float Y_body_aero;  // aerodynamic centre, vertical (computed by the flight model at load) [ft]
    float Z_body_aero;  // aerodynamic centre, longitudinal (computed by the flight model at load) [ft]
    // moment of inertia per unit mass about x (computed by the flight model at load) [ft^2]
    float Jxx_unitmass;
    float Jyy_unitmass;  // about y (computed by the flight model at load) [ft^2]
    float Jzz_unitmass;  // about z (computed by the flight model at load) [ft^2]
    int32_t target_index;  // target (state); simulator state, zero in a new weapon
    float targ_lat;  // target latitude (state); simulator state, zero in a new weapon
    float targ_lon;  // target longitude (state); simulator state, zero in a new weapon
    float targ_h;  // target height (state); simulator state, zero in a new weapon
    int32_t i;  // flight state of a released weapon; simulator state, zero in a new weapon
    int32_t j;  // flight state of a released weapon; simulator state, zero in a new weapon
    float vx;  // flight state of a released weapon; simulator state, zero in a new weapon
    float vy;  // flight state of a released weapon; simulator state, zero in a new weapon
    float vz;  // flight state of a released weapon; simulator state, zero in a new weapon
    float x;  // flight state of a released weapon; simulator state, zero in a new weapon
    float y;  // flight state of a released weapon; simulator state, zero in a new weapon
    float z;  // flight state of a released weapon; simulator state, zero in a new weapon
    float Prad;  // flight state of a released weapon; simulator state, zero in a new weapon
    float Qrad;  // flight state of a released weapon; simulator state, zero in a new weapon
    float Rrad;  // flight state of a released weapon; simulator state, zero in a new weapon
    float q[4];  // attitude quaternion (state); simulator state, zero in a new weapon
    float the;  // pitch (state); simulator state, zero in a new weapon
    float psi;  // heading (state); simulator state, zero in a new weapon
    float phi;  // roll (state); simulator state, zero in a new weapon
    float del_psi;  // flight state of a released weapon; simulator state, zero in a new weapon
    float del_the;  // flight state of a released weapon; simulator state, zero in a new weapon
    float rudd_rat;  // flight state of a released weapon; simulator state, zero in a new weapon
    float elev_rat;  // flight state of a released weapon; simulator state, zero in a new weapon
    float v;  // flight state of a released weapon; simulator state, zero in a new weapon
    float av;  // flight state of a released weapon; simulator state, zero in a new weapon
    float dist_targ;  // flight state of a released weapon; simulator state, zero in a new weapon
    float dist_point;  // flight state of a released weapon; simulator state, zero in a new weapon
    float time_point;  // flight state of a released weapon; simulator state, zero in a new weapon
    float gun_del_psi;  // lateral aim with the joystick when armed, about the attachment point [deg]
    float gun_del_the;  // vertical aim with the joystick when armed [deg]
    float xflt_overflow[991];  // spare floats
    int32_t xint_overflow[1000];  // spare integers
    char xchr_overflow[1000];  // spare bytes
};

// ------------------------------------------------------------ airf_struct
// The airfoil data of one aircraft. The per-airfoil members are indexed
// [part 0..56][root 0 / tip 1][first 0 / second 1 Reynolds number]; the curve
// parameters from Lpow to almax exist once per aircraft and hold the values of
// the airfoil file read last. Table row n (0..720) holds the coefficient at
// the angle ret_alpha(n).
struct airf_struct {
    float re_num[57][2][2];    // Reynolds number, in millions
    float t_rat[57][2][2];     // thickness ratio (thickest point over chord)
    float mach_div[57][2][2];  // drag-divergence Mach number at zero lift
    float clM[57][2][2];       // lift slope, lift coefficient per degree
    float clB[57][2][2];       // lift coefficient at zero angle of attack
    float Lpow;                // power of the lift curve's transition into the stall
    float Lstall;              // maximum lift coefficient
    float Ldrop1;              // lift lost at the stall
    float Lpowstl;             // power of the lift curve's transition after the stall
    float Ldrop2;              // lift lost after the stall, by 20 degrees
    float Dmin;                // minimum parasite drag coefficient
    float DminCL;              // lift coefficient of least drag
    float Dal10;               // parasite drag coefficient at 10 degrees
    float Dpow;                // power of the drag curve
    float Bloc;                // lift coefficient of the laminar low-drag bucket
    float Bwidth;              // width of the bucket, as a lift-coefficient range
    float Bdepth;              // drag reduction in the bucket
    float Bpower;              // power of curvature of the bucket
    float cmal2;               // first angle at which the moment curve bends, degrees
    float cmal3;               // second angle at which the moment curve bends, degrees
    float cm1;                 // moment coefficient at -20 degrees
    float cm2;                 // moment coefficient at cmal2
    float cm3;                 // moment coefficient at cmal3
    float cm4;                 // moment coefficient at +20 degrees
    float almin;               // negative stalling angle, degrees
    float almax;               // positive stalling angle, degrees
    float cl[57][2][2][721];   // lift coefficient table
    float cd[57][2][2][721];   // drag coefficient table
    float cm[57][2][2][721];   // moment coefficient table
};

// ------------------------------------------------------------ layout
static_assert(sizeof(float) == 4, "32-bit float");
static_assert(sizeof(acft_struct) == ACF_REC_SIZE_626, "acft_struct is the 454,980-byte file image");
static_assert(offsetof(acft_struct, wpn_name) == ACF_REC_SIZE_600, "a version 600 file ends before wpn_name");
static_assert(sizeof(wepn_struct) == WPN_REC_SIZE, "wepn_struct is the 9,556-byte file image");
static_assert(sizeof(airf_struct) == (5 * 57 * 4 + 21 + 3 * 57 * 4 * 721) * 4, "airf_struct has no padding");
static_assert(offsetof(airf_struct, cl) == (5 * 57 * 4 + 21) * 4);
static_assert(std::is_trivially_copyable_v<acft_struct> && std::is_standard_layout_v<acft_struct>);
static_assert(std::is_trivially_copyable_v<wepn_struct> && std::is_standard_layout_v<wepn_struct>);
static_assert(std::is_trivially_copyable_v<airf_struct> && std::is_standard_layout_v<airf_struct>);

// Every field of the two file records at its file offset less the 5 header bytes.
static_assert(offsetof(acft_struct, tailnum) == 0);
static_assert(offsetof(acft_struct, author) == 40);
static_assert(offsetof(acft_struct, descrip) == 540);
static_assert(offsetof(acft_struct, size_x) == 1040);
static_assert(offsetof(acft_struct, size_z) == 1044);
static_assert(offsetof(acft_struct, is_APL) == 1048);
static_assert(offsetof(acft_struct, ac_type) == 1052);
static_assert(offsetof(acft_struct, HUD_type) == 1056);
static_assert(offsetof(acft_struct, asi_kts) == 1060);
static_assert(offsetof(acft_struct, cockpit_type) == 1064);
static_assert(offsetof(acft_struct, has_SC_fd) == 1068);
static_assert(offsetof(acft_struct, has_stallwarn) == 1072);
static_assert(offsetof(acft_struct, has_litemap_tex) == 1076);
static_assert(offsetof(acft_struct, peX) == 1080);
static_assert(offsetof(acft_struct, peY) == 1084);
static_assert(offsetof(acft_struct, peZ) == 1088);
static_assert(offsetof(acft_struct, Vso) == 1092);
static_assert(offsetof(acft_struct, Vs) == 1096);
static_assert(offsetof(acft_struct, Vfe) == 1100);
static_assert(offsetof(acft_struct, Vno) == 1104);
static_assert(offsetof(acft_struct, Vne) == 1108);
static_assert(offsetof(acft_struct, Mmo) == 1112);
static_assert(offsetof(acft_struct, Gneg) == 1116);
static_assert(offsetof(acft_struct, Gpos) == 1120);
static_assert(offsetof(acft_struct, est_Vs) == 1124);
static_assert(offsetof(acft_struct, yawstringx) == 1128);
static_assert(offsetof(acft_struct, yawstringy) == 1132);
static_assert(offsetof(acft_struct, HUD_cntrx) == 1136);
static_assert(offsetof(acft_struct, HUD_cntry) == 1140);
static_assert(offsetof(acft_struct, HUD_delx) == 1144);
static_assert(offsetof(acft_struct, HUD_dely) == 1148);
static_assert(offsetof(acft_struct, has_lanlite1) == 1152);
static_assert(offsetof(acft_struct, lanlite1X) == 1156);
static_assert(offsetof(acft_struct, lanlite1Y) == 1160);
static_assert(offsetof(acft_struct, lanlite1Z) == 1164);
static_assert(offsetof(acft_struct, lanlite_the) == 1168);
static_assert(offsetof(acft_struct, has_lanlite2) == 1172);
static_assert(offsetof(acft_struct, lanlite2X) == 1176);
static_assert(offsetof(acft_struct, lanlite2Y) == 1180);
static_assert(offsetof(acft_struct, lanlite2Z) == 1184);
static_assert(offsetof(acft_struct, has_lanlite3) == 1188);
static_assert(offsetof(acft_struct, lanlite3X) == 1192);
static_assert(offsetof(acft_struct, lanlite3Y) == 1196);
static_assert(offsetof(acft_struct, lanlite3Z) == 1200);
static_assert(offsetof(acft_struct, has_fuserb1) == 1204);
static_assert(offsetof(acft_struct, fuserb1X) == 1208);
static_assert(offsetof(acft_struct, fuserb1Y) == 1212);
static_assert(offsetof(acft_struct, fuserb1Z) == 1216);
static_assert(offsetof(acft_struct, has_fuserb2) == 1220);
static_assert(offsetof(acft_struct, fuserb2X) == 1224);
static_assert(offsetof(acft_struct, fuserb2Y) == 1228);
static_assert(offsetof(acft_struct, fuserb2Z) == 1232);
static_assert(offsetof(acft_struct, has_taillite) == 1236);
static_assert(offsetof(acft_struct, tailliteX) == 1240);
static_assert(offsetof(acft_struct, tailliteY) == 1244);
static_assert(offsetof(acft_struct, tailliteZ) == 1248);
static_assert(offsetof(acft_struct, has_navlites) == 1252);
static_assert(offsetof(acft_struct, ins_type) == 1256);
static_assert(offsetof(acft_struct, ins_size) == 2056);
static_assert(offsetof(acft_struct, ins_x) == 2856);
static_assert(offsetof(acft_struct, ins_y) == 3656);
static_assert(offsetof(acft_struct, ins_delx) == 4456);
static_assert(offsetof(acft_struct, ins_dely) == 5256);
static_assert(offsetof(acft_struct, ff_hydraulic) == 6056);
static_assert(offsetof(acft_struct, ff_stickshaker) == 6060);
static_assert(offsetof(acft_struct, num_engines) == 6064);
static_assert(offsetof(acft_struct, auto_featherEQ) == 6068);
static_assert(offsetof(acft_struct, throtmax_FWD) == 6072);
static_assert(offsetof(acft_struct, throtmax_REV) == 6076);
static_assert(offsetof(acft_struct, RSC_idlespeed_eng) == 6080);
static_assert(offsetof(acft_struct, RSC_redline_eng) == 6084);
static_assert(offsetof(acft_struct, RSC_mingreen_eng) == 6088);
static_assert(offsetof(acft_struct, RSC_maxgreen_eng) == 6092);
static_assert(offsetof(acft_struct, pmax) == 6096);
static_assert(offsetof(acft_struct, tmax) == 6100);
static_assert(offsetof(acft_struct, burnerinc) == 6104);
static_assert(offsetof(acft_struct, critalt) == 6108);
static_assert(offsetof(acft_struct, mpmax) == 6112);
static_assert(offsetof(acft_struct, gear_rat) == 6116);
static_assert(offsetof(acft_struct, face_jet) == 6120);
static_assert(offsetof(acft_struct, face_rocket) == 6124);
static_assert(offsetof(acft_struct, spooltime_jet) == 6128);
static_assert(offsetof(acft_struct, max_mach_eff) == 6132);
static_assert(offsetof(acft_struct, fmax_sl) == 6136);
static_assert(offsetof(acft_struct, fmax_opt) == 6140);
static_assert(offsetof(acft_struct, fmax_vac) == 6144);
static_assert(offsetof(acft_struct, h_opt) == 6148);
static_assert(offsetof(acft_struct, tip_mach_des_50) == 6152);
static_assert(offsetof(acft_struct, tip_mach_des_100) == 6156);
static_assert(offsetof(acft_struct, rotor_mi_rat) == 6160);
static_assert(offsetof(acft_struct, tip_weight) == 6164);
static_assert(offsetof(acft_struct, tail_or_main_omegarat) == 6168);
static_assert(offsetof(acft_struct, en_type) == 6172);
static_assert(offsetof(acft_struct, revthrust_eq) == 6204);
static_assert(offsetof(acft_struct, prop_type) == 6236);
static_assert(offsetof(acft_struct, prop_dir) == 6268);
static_assert(offsetof(acft_struct, num_blades) == 6300);
static_assert(offsetof(acft_struct, SFC) == 6332);
static_assert(offsetof(acft_struct, minpitch) == 6364);
static_assert(offsetof(acft_struct, maxpitch) == 6396);
static_assert(offsetof(acft_struct, reversed_pitch) == 6428);
static_assert(offsetof(acft_struct, sidecant) == 6460);
static_assert(offsetof(acft_struct, vertcant) == 6492);
static_assert(offsetof(acft_struct, prop_mass) == 6524);
static_assert(offsetof(acft_struct, miprop_rpm) == 6556);
static_assert(offsetof(acft_struct, discarea) == 6588);
static_assert(offsetof(acft_struct, ringarea) == 6620);
static_assert(offsetof(acft_struct, bladesweep) == 6940);
static_assert(offsetof(acft_struct, des_rpm_prp) == 7260);
static_assert(offsetof(acft_struct, des_kts_prp) == 7292);
static_assert(offsetof(acft_struct, des_kts_acf) == 7324);
static_assert(offsetof(acft_struct, part_eq) == 7356);
static_assert(offsetof(acft_struct, Rafl0) == 7584);
static_assert(offsetof(acft_struct, Rafl1) == 9864);
static_assert(offsetof(acft_struct, Tafl0) == 12144);
static_assert(offsetof(acft_struct, Tafl1) == 14424);
static_assert(offsetof(acft_struct, els) == 16704);
static_assert(offsetof(acft_struct, Xarm) == 16932);
static_assert(offsetof(acft_struct, Yarm) == 17160);
static_assert(offsetof(acft_struct, Zarm) == 17388);
static_assert(offsetof(acft_struct, X_body_aero) == 17616);
static_assert(offsetof(acft_struct, Y_body_aero) == 17844);
static_assert(offsetof(acft_struct, Z_body_aero) == 18072);
static_assert(offsetof(acft_struct, Croot) == 18300);
static_assert(offsetof(acft_struct, Ctip) == 18528);
static_assert(offsetof(acft_struct, dihed1) == 18756);
static_assert(offsetof(acft_struct, sweep1) == 18984);
static_assert(offsetof(acft_struct, sweep2) == 19212);
static_assert(offsetof(acft_struct, sweepnow) == 19440);
static_assert(offsetof(acft_struct, varsweepEQ) == 19668);
static_assert(offsetof(acft_struct, semilen_SEG) == 19896);
static_assert(offsetof(acft_struct, semilen_JND) == 20124);
static_assert(offsetof(acft_struct, e) == 20352);
static_assert(offsetof(acft_struct, AR) == 20580);
static_assert(offsetof(acft_struct, al_D_al0) == 20808);
static_assert(offsetof(acft_struct, cl_D_cl0) == 21036);
static_assert(offsetof(acft_struct, cm_D_cm0) == 21264);
static_assert(offsetof(acft_struct, delta_fac) == 21492);
static_assert(offsetof(acft_struct, spec_wash) == 21720);
static_assert(offsetof(acft_struct, alpha_max) == 21948);
static_assert(offsetof(acft_struct, slat_effect) == 22176);
static_assert(offsetof(acft_struct, s) == 22404);
static_assert(offsetof(acft_struct, mac) == 24684);
static_assert(offsetof(acft_struct, anginc) == 26964);
static_assert(offsetof(acft_struct, ail1) == 29244);
static_assert(offsetof(acft_struct, ail2) == 31524);
static_assert(offsetof(acft_struct, splr) == 33804);
static_assert(offsetof(acft_struct, flap) == 36084);
static_assert(offsetof(acft_struct, flapEQ) == 38364);
static_assert(offsetof(acft_struct, slat) == 38368);
static_assert(offsetof(acft_struct, slatEQ) == 40648);
static_assert(offsetof(acft_struct, sbrk) == 40652);
static_assert(offsetof(acft_struct, sbrkEQ) == 42932);
static_assert(offsetof(acft_struct, drud) == 42936);
static_assert(offsetof(acft_struct, elev) == 45216);
static_assert(offsetof(acft_struct, rudd) == 47496);
static_assert(offsetof(acft_struct, in_downwash) == 49776);
static_assert(offsetof(acft_struct, body_r) == 179736);
static_assert(offsetof(acft_struct, body_X) == 179964);
static_assert(offsetof(acft_struct, body_Y) == 262044);
static_assert(offsetof(acft_struct, body_Z) == 344124);
static_assert(offsetof(acft_struct, gear_type) == 426204);
static_assert(offsetof(acft_struct, gear_latE) == 426432);
static_assert(offsetof(acft_struct, gear_lonE) == 426660);
static_assert(offsetof(acft_struct, gear_axiE) == 426888);
static_assert(offsetof(acft_struct, gear_latR) == 427116);
static_assert(offsetof(acft_struct, gear_lonR) == 427344);
static_assert(offsetof(acft_struct, gear_axiR) == 427572);
static_assert(offsetof(acft_struct, gear_latN) == 427800);
static_assert(offsetof(acft_struct, gear_lonN) == 428028);
static_assert(offsetof(acft_struct, gear_axiN) == 428256);
static_assert(offsetof(acft_struct, gear_leglen) == 428484);
static_assert(offsetof(acft_struct, gear_tirrad) == 428712);
static_assert(offsetof(acft_struct, gearcon) == 428940);
static_assert(offsetof(acft_struct, geardmp) == 429168);
static_assert(offsetof(acft_struct, gearstatdef) == 429396);
static_assert(offsetof(acft_struct, gear_def) == 429624);
static_assert(offsetof(acft_struct, gear_deploy) == 429852);
static_assert(offsetof(acft_struct, gear_xnodef) == 430080);
static_assert(offsetof(acft_struct, gear_ynodef) == 430308);
static_assert(offsetof(acft_struct, gear_znodef) == 430536);
static_assert(offsetof(acft_struct, fuse_cd) == 430764);
static_assert(offsetof(acft_struct, ail1_crat) == 430768);
static_assert(offsetof(acft_struct, ail1_up) == 430772);
static_assert(offsetof(acft_struct, ail1_dn) == 430776);
static_assert(offsetof(acft_struct, RSC_idlespeed_prp) == 430780);
static_assert(offsetof(acft_struct, RSC_redline_prp) == 430784);
static_assert(offsetof(acft_struct, ail2_crat) == 430788);
static_assert(offsetof(acft_struct, ail2_up) == 430792);
static_assert(offsetof(acft_struct, ail2_dn) == 430796);
static_assert(offsetof(acft_struct, RSC_mingreen_prp) == 430800);
static_assert(offsetof(acft_struct, RSC_maxgreen_prp) == 430804);
static_assert(offsetof(acft_struct, elev_crat) == 430808);
static_assert(offsetof(acft_struct, elev_up) == 430812);
static_assert(offsetof(acft_struct, elev_dn) == 430816);
static_assert(offsetof(acft_struct, trq_max_eng) == 430820);
static_assert(offsetof(acft_struct, trq_max_prp) == 430824);
static_assert(offsetof(acft_struct, rudd_crat) == 430828);
static_assert(offsetof(acft_struct, rudd_lr) == 430832);
static_assert(offsetof(acft_struct, d07) == 430836);
static_assert(offsetof(acft_struct, d08) == 430840);
static_assert(offsetof(acft_struct, splr_crat) == 430844);
static_assert(offsetof(acft_struct, splr_up) == 430848);
static_assert(offsetof(acft_struct, d09) == 430852);
static_assert(offsetof(acft_struct, d10) == 430856);
static_assert(offsetof(acft_struct, drud_crat) == 430860);
static_assert(offsetof(acft_struct, drud_ud) == 430864);
static_assert(offsetof(acft_struct, d11) == 430868);
static_assert(offsetof(acft_struct, d12) == 430872);
static_assert(offsetof(acft_struct, sbrk_crat) == 430876);
static_assert(offsetof(acft_struct, sbrk_up) == 430880);
static_assert(offsetof(acft_struct, flap_crat) == 430884);
static_assert(offsetof(acft_struct, flap_dn) == 430888);
static_assert(offsetof(acft_struct, d13) == 430916);
static_assert(offsetof(acft_struct, d14) == 430920);
static_assert(offsetof(acft_struct, hstb_trim_up) == 430924);
static_assert(offsetof(acft_struct, hstb_trim_dn) == 430928);
static_assert(offsetof(acft_struct, d15) == 430932);
static_assert(offsetof(acft_struct, hstabtype) == 430936);
static_assert(offsetof(acft_struct, vstabtype) == 430940);
static_assert(offsetof(acft_struct, flap_type) == 430944);
static_assert(offsetof(acft_struct, con_smooth) == 430948);
static_assert(offsetof(acft_struct, flap_cl) == 430952);
static_assert(offsetof(acft_struct, flap_cd) == 430956);
static_assert(offsetof(acft_struct, flap_cm) == 430960);
static_assert(offsetof(acft_struct, flap_detents) == 430964);
static_assert(offsetof(acft_struct, flap_deftime) == 430968);
static_assert(offsetof(acft_struct, slat_inc) == 430972);
static_assert(offsetof(acft_struct, blown_flap_add_speed) == 430976);
static_assert(offsetof(acft_struct, blown_flap_throt_red) == 430980);
static_assert(offsetof(acft_struct, blown_flap_min_engag) == 430984);
static_assert(offsetof(acft_struct, gear_retract) == 430988);
static_assert(offsetof(acft_struct, is_taildragger) == 430992);
static_assert(offsetof(acft_struct, gear_is_skid) == 430996);
static_assert(offsetof(acft_struct, OLD_OVERALL_RETRACT_TIME) == 431000);
static_assert(offsetof(acft_struct, nw_steerdeg1) == 431004);
static_assert(offsetof(acft_struct, nw_steerdeg2) == 431008);
static_assert(offsetof(acft_struct, nw_cutoff_speed) == 431012);
static_assert(offsetof(acft_struct, water_rud_longarm) == 431016);
static_assert(offsetof(acft_struct, water_rud_area) == 431020);
static_assert(offsetof(acft_struct, water_rud_maxdef) == 431024);
static_assert(offsetof(acft_struct, h_eqlbm) == 431028);
static_assert(offsetof(acft_struct, the_eqlbm) == 431032);
static_assert(offsetof(acft_struct, gear_door_typ) == 431036);
static_assert(offsetof(acft_struct, gear_door_loc) == 431076);
static_assert(offsetof(acft_struct, gear_door_geo) == 431196);
static_assert(offsetof(acft_struct, gear_door_axi_rot) == 431676);
static_assert(offsetof(acft_struct, gear_door_ext_ang) == 431716);
static_assert(offsetof(acft_struct, gear_door_ret_ang) == 431756);
static_assert(offsetof(acft_struct, gear_door_ang_now) == 431796);
static_assert(offsetof(acft_struct, cgY) == 431836);
static_assert(offsetof(acft_struct, cgZ) == 431840);
static_assert(offsetof(acft_struct, Jxx_unitmass) == 431844);
static_assert(offsetof(acft_struct, Jyy_unitmass) == 431848);
static_assert(offsetof(acft_struct, Jzz_unitmass) == 431852);
static_assert(offsetof(acft_struct, m_empty) == 431856);
static_assert(offsetof(acft_struct, m_displaced) == 431860);
static_assert(offsetof(acft_struct, m_max) == 431864);
static_assert(offsetof(acft_struct, m_fuel_tot) == 431868);
static_assert(offsetof(acft_struct, m_jettison) == 431872);
static_assert(offsetof(acft_struct, m_displaced_y) == 431876);
static_assert(offsetof(acft_struct, jato_theta) == 431880);
static_assert(offsetof(acft_struct, jato_thrust) == 431884);
static_assert(offsetof(acft_struct, jato_dur) == 431888);
static_assert(offsetof(acft_struct, jato_sfc) == 431892);
static_assert(offsetof(acft_struct, jato_Y) == 431896);
static_assert(offsetof(acft_struct, jato_Z) == 431900);
static_assert(offsetof(acft_struct, brake_area) == 431904);
static_assert(offsetof(acft_struct, brake_Y) == 431908);
static_assert(offsetof(acft_struct, brake_Z) == 431912);
static_assert(offsetof(acft_struct, chute_area) == 431916);
static_assert(offsetof(acft_struct, chute_Y) == 431920);
static_assert(offsetof(acft_struct, chute_Z) == 431924);
static_assert(offsetof(acft_struct, ail1pitch) == 431928);
static_assert(offsetof(acft_struct, ail1flaps) == 431932);
static_assert(offsetof(acft_struct, ail2pitch) == 431936);
static_assert(offsetof(acft_struct, ail2flaps) == 431940);
static_assert(offsetof(acft_struct, stabroll) == 431944);
static_assert(offsetof(acft_struct, stabhdng) == 431948);
static_assert(offsetof(acft_struct, ail2vmax) == 431952);
static_assert(offsetof(acft_struct, tvec_ptch) == 431956);
static_assert(offsetof(acft_struct, tvec_roll) == 431960);
static_assert(offsetof(acft_struct, tvec_hdng) == 431964);
static_assert(offsetof(acft_struct, diff_thro_with_hdng) == 431968);
static_assert(offsetof(acft_struct, arrestingEQ) == 431972);
static_assert(offsetof(acft_struct, antiiceEQ) == 431976);
static_assert(offsetof(acft_struct, warn1EQ) == 431980);
static_assert(offsetof(acft_struct, gearhornEQ) == 431984);
static_assert(offsetof(acft_struct, autosbrkEQ) == 431988);
static_assert(offsetof(acft_struct, autofbrkEQ) == 431992);
static_assert(offsetof(acft_struct, autosweepEQ) == 431996);
static_assert(offsetof(acft_struct, autoslatEQ) == 432000);
static_assert(offsetof(acft_struct, vectEQ) == 432004);
static_assert(offsetof(acft_struct, vectarmZ) == 432008);
static_assert(offsetof(acft_struct, cyclic_elev) == 432012);
static_assert(offsetof(acft_struct, cyclic_ailn) == 432016);
static_assert(offsetof(acft_struct, delta3) == 432020);
static_assert(offsetof(acft_struct, puffL) == 432024);
static_assert(offsetof(acft_struct, puffM) == 432028);
static_assert(offsetof(acft_struct, puffN) == 432032);
static_assert(offsetof(acft_struct, tail_with_coll) == 432036);
static_assert(offsetof(acft_struct, diff_coll_with_roll) == 432040);
static_assert(offsetof(acft_struct, diff_coll_with_hdng) == 432044);
static_assert(offsetof(acft_struct, diff_cycl_with_hdng_lon) == 432048);
static_assert(offsetof(acft_struct, auto_rpm_with_tvec) == 432052);
static_assert(offsetof(acft_struct, rotor_trim_max_fwd) == 432056);
static_assert(offsetof(acft_struct, rotor_trim_max_aft) == 432060);
static_assert(offsetof(acft_struct, AShiV) == 432064);
static_assert(offsetof(acft_struct, ASloV) == 432068);
static_assert(offsetof(acft_struct, ASmaxp_lo) == 432072);
static_assert(offsetof(acft_struct, ASp_lo_rate) == 432076);
static_assert(offsetof(acft_struct, ASmaxp_hi) == 432080);
static_assert(offsetof(acft_struct, ASp_hi_pos) == 432084);
static_assert(offsetof(acft_struct, ASmaxh_lo) == 432088);
static_assert(offsetof(acft_struct, ASh_lo_rate) == 432092);
static_assert(offsetof(acft_struct, ASmaxh_hi) == 432096);
static_assert(offsetof(acft_struct, ASh_hi_pos) == 432100);
static_assert(offsetof(acft_struct, ASmaxr_lo) == 432104);
static_assert(offsetof(acft_struct, ASr_lo_rate) == 432108);
static_assert(offsetof(acft_struct, ASmaxr_hi) == 432112);
static_assert(offsetof(acft_struct, ASr_hi_rate) == 432116);
static_assert(offsetof(acft_struct, has_clutch) == 432120);
static_assert(offsetof(acft_struct, has_idlespeed) == 432124);
static_assert(offsetof(acft_struct, element_len) == 432128);
static_assert(offsetof(acft_struct, gear_door_size) == 432356);
static_assert(offsetof(acft_struct, stab_delinc_to_Vne) == 432360);
static_assert(offsetof(acft_struct, Vmca) == 432364);
static_assert(offsetof(acft_struct, Vyse) == 432368);
static_assert(offsetof(acft_struct, flap_arm) == 432372);
static_assert(offsetof(acft_struct, tank_xyz12) == 432376);
static_assert(offsetof(acft_struct, cgZ_fwd) == 432400);
static_assert(offsetof(acft_struct, cgZ_aft) == 432404);
static_assert(offsetof(acft_struct, gear_cyc_time) == 432408);
static_assert(offsetof(acft_struct, refuel_X) == 432428);
static_assert(offsetof(acft_struct, refuel_Y) == 432432);
static_assert(offsetof(acft_struct, refuel_Z) == 432436);
static_assert(offsetof(acft_struct, gear_steers) == 432440);
static_assert(offsetof(acft_struct, hybrid_gear) == 432497);
static_assert(offsetof(acft_struct, chr_overflow) == 432498);
static_assert(offsetof(acft_struct, vardihedEQ) == 432500);
static_assert(offsetof(acft_struct, dihed2) == 432728);
static_assert(offsetof(acft_struct, dihednow) == 432956);
static_assert(offsetof(acft_struct, jett_xyz) == 433184);
static_assert(offsetof(acft_struct, puffX) == 433196);
static_assert(offsetof(acft_struct, puffY) == 433200);
static_assert(offsetof(acft_struct, puffZ) == 433204);
static_assert(offsetof(acft_struct, Vle) == 433208);
static_assert(offsetof(acft_struct, ASp_hi_rate) == 433212);
static_assert(offsetof(acft_struct, ASh_hi_rate) == 433216);
static_assert(offsetof(acft_struct, spooltime_prop) == 433220);
static_assert(offsetof(acft_struct, elevflaps) == 433224);
static_assert(offsetof(acft_struct, tank_xyz3) == 433228);
static_assert(offsetof(acft_struct, tank_rat) == 433240);
static_assert(offsetof(acft_struct, stall_warn_alpha) == 433252);
static_assert(offsetof(acft_struct, mass_shift) == 433256);
static_assert(offsetof(acft_struct, mass_shift_dx) == 433260);
static_assert(offsetof(acft_struct, mass_shift_dz) == 433264);
static_assert(offsetof(acft_struct, feathered_pitch) == 433268);
static_assert(offsetof(acft_struct, ASmaxg_hi) == 433272);
static_assert(offsetof(acft_struct, ASg_hi_pos) == 433276);
static_assert(offsetof(acft_struct, ASg_hi_rate) == 433280);
static_assert(offsetof(acft_struct, wing_tilt_ptch) == 433284);
static_assert(offsetof(acft_struct, wing_tilt_roll) == 433288);
static_assert(offsetof(acft_struct, max_press_diff) == 433292);
static_assert(offsetof(acft_struct, diff_coll_with_ptch) == 433296);
static_assert(offsetof(acft_struct, flap_roll) == 433300);
static_assert(offsetof(acft_struct, flap_ptch) == 433304);
static_assert(offsetof(acft_struct, lift_fan_rat) == 433308);
static_assert(offsetof(acft_struct, diff_cycl_with_hdng_lat) == 433312);
static_assert(offsetof(acft_struct, phase_tvect_out_at_90) == 433316);
static_assert(offsetof(acft_struct, roll_co) == 433320);
static_assert(offsetof(acft_struct, brake_co) == 433324);
static_assert(offsetof(acft_struct, drive_by_wire) == 433328);
static_assert(offsetof(acft_struct, is_glossy) == 433332);
static_assert(offsetof(acft_struct, num_tanks) == 433336);
static_assert(offsetof(acft_struct, has_refuel) == 433340);
static_assert(offsetof(acft_struct, draw_geo_frnt_views) == 433344);
static_assert(offsetof(acft_struct, draw_geo_side_views) == 433348);
static_assert(offsetof(acft_struct, jett_is_slung) == 433352);
static_assert(offsetof(acft_struct, eng_mass) == 433356);
static_assert(offsetof(acft_struct, phase_tvect_out_at_00) == 433584);
static_assert(offsetof(acft_struct, auto_trimEQ) == 433588);
static_assert(offsetof(acft_struct, has_DC_fd) == 433592);
static_assert(offsetof(acft_struct, flaps_with_gearEQ) == 433596);
static_assert(offsetof(acft_struct, rev_on_touchdown) == 433600);
static_assert(offsetof(acft_struct, flaps_with_vecEQ) == 433604);
static_assert(offsetof(acft_struct, blow_all_controls) == 433608);
static_assert(offsetof(acft_struct, warn2EQ) == 433612);
static_assert(offsetof(acft_struct, num_thrustpoints) == 433616);
static_assert(offsetof(acft_struct, props_linked) == 433620);
static_assert(offsetof(acft_struct, int_overflow) == 433624);
static_assert(offsetof(acft_struct, old_struct_last_data) == 433684);
static_assert(offsetof(acft_struct, wpn_name) == 433688);
static_assert(offsetof(acft_struct, Xwpn_att) == 445688);
static_assert(offsetof(acft_struct, Ywpn_att) == 445784);
static_assert(offsetof(acft_struct, Zwpn_att) == 445880);
static_assert(offsetof(acft_struct, cus_rnd_use) == 445976);
static_assert(offsetof(acft_struct, cus_rnd_lo_val) == 446176);
static_assert(offsetof(acft_struct, cus_rnd_hi_val) == 446376);
static_assert(offsetof(acft_struct, cus_rnd_lo_ang) == 446576);
static_assert(offsetof(acft_struct, cus_rnd_hi_ang) == 446776);
static_assert(offsetof(acft_struct, has_nav) == 446976);
static_assert(offsetof(acft_struct, has_radar) == 447000);
static_assert(offsetof(acft_struct, dummy_int) == 447004);
static_assert(offsetof(acft_struct, cus_rnd_mirror) == 447176);
static_assert(offsetof(acft_struct, cus_rnd_label) == 447376);
static_assert(offsetof(acft_struct, cus_dig_use) == 447576);
static_assert(offsetof(acft_struct, cus_dig_offset) == 447776);
static_assert(offsetof(acft_struct, cus_dig_scale) == 447976);
static_assert(offsetof(acft_struct, cus_dig_dig) == 448176);
static_assert(offsetof(acft_struct, cus_dig_dec) == 448376);
static_assert(offsetof(acft_struct, inc_ail) == 448576);
static_assert(offsetof(acft_struct, inc_vec) == 450856);
static_assert(offsetof(acft_struct, tow_hook_Y) == 453136);
static_assert(offsetof(acft_struct, tow_hook_Z) == 453140);
static_assert(offsetof(acft_struct, win_hook_Y) == 453144);
static_assert(offsetof(acft_struct, win_hook_Z) == 453148);
static_assert(offsetof(acft_struct, nosewheel_k) == 453152);
static_assert(offsetof(acft_struct, vectarmY) == 453156);
static_assert(offsetof(acft_struct, hide_prop_at_90_vect) == 453160);
static_assert(offsetof(acft_struct, xint_overflow) == 453164);
static_assert(offsetof(acft_struct, xchr_overflow) == 453980);

static_assert(offsetof(wepn_struct, type) == 0);
static_assert(offsetof(wepn_struct, is_locked) == 4);
static_assert(offsetof(wepn_struct, is_firing) == 8);
static_assert(offsetof(wepn_struct, Xwpn_att) == 12);
static_assert(offsetof(wepn_struct, Ywpn_att) == 16);
static_assert(offsetof(wepn_struct, Zwpn_att) == 20);
static_assert(offsetof(wepn_struct, cgY) == 24);
static_assert(offsetof(wepn_struct, cgZ) == 28);
static_assert(offsetof(wepn_struct, las_range) == 32);
static_assert(offsetof(wepn_struct, conv_range) == 36);
static_assert(offsetof(wepn_struct, bul_rounds_per_sec) == 40);
static_assert(offsetof(wepn_struct, bul_rounds) == 44);
static_assert(offsetof(wepn_struct, bul_muzzle_speed) == 48);
static_assert(offsetof(wepn_struct, bul_area) == 52);
static_assert(offsetof(wepn_struct, added_mass) == 56);
static_assert(offsetof(wepn_struct, weapon_mass) == 60);
static_assert(offsetof(wepn_struct, warhead_mass) == 64);
static_assert(offsetof(wepn_struct, warhead_type) == 68);
static_assert(offsetof(wepn_struct, mis_drag_co) == 72);
static_assert(offsetof(wepn_struct, mis_drag_chute_S) == 76);
static_assert(offsetof(wepn_struct, mis_fin_z) == 80);
static_assert(offsetof(wepn_struct, mis_fin_cr) == 96);
static_assert(offsetof(wepn_struct, mis_fin_ct) == 112);
static_assert(offsetof(wepn_struct, mis_fin_semilen) == 128);
static_assert(offsetof(wepn_struct, mis_fin_sweep) == 144);
static_assert(offsetof(wepn_struct, mis_fin_conrat) == 160);
static_assert(offsetof(wepn_struct, mis_fin_steer) == 176);
static_assert(offsetof(wepn_struct, mis_fin_dihed) == 192);
static_assert(offsetof(wepn_struct, mis_afl) == 224);
static_assert(offsetof(wepn_struct, mis_thrust) == 384);
static_assert(offsetof(wepn_struct, mis_duration) == 396);
static_assert(offsetof(wepn_struct, mis_cone_width) == 408);
static_assert(offsetof(wepn_struct, mis_crat_per_deg_bore) == 412);
static_assert(offsetof(wepn_struct, mis_crat_per_degpersec_bore) == 416);
static_assert(offsetof(wepn_struct, mis_crat_per_degpersec) == 420);
static_assert(offsetof(wepn_struct, s_frn) == 424);
static_assert(offsetof(wepn_struct, s_sid) == 428);
static_assert(offsetof(wepn_struct, s_top) == 432);
static_assert(offsetof(wepn_struct, X_body_aero) == 436);
static_assert(offsetof(wepn_struct, Y_body_aero) == 440);
static_assert(offsetof(wepn_struct, Z_body_aero) == 444);
static_assert(offsetof(wepn_struct, Jxx_unitmass) == 448);
static_assert(offsetof(wepn_struct, Jyy_unitmass) == 452);
static_assert(offsetof(wepn_struct, Jzz_unitmass) == 456);
static_assert(offsetof(wepn_struct, target_index) == 460);
static_assert(offsetof(wepn_struct, targ_lat) == 464);
static_assert(offsetof(wepn_struct, targ_lon) == 468);
static_assert(offsetof(wepn_struct, targ_h) == 472);
static_assert(offsetof(wepn_struct, i) == 476);
static_assert(offsetof(wepn_struct, j) == 480);
static_assert(offsetof(wepn_struct, vx) == 484);
static_assert(offsetof(wepn_struct, vy) == 488);
static_assert(offsetof(wepn_struct, vz) == 492);
static_assert(offsetof(wepn_struct, x) == 496);
static_assert(offsetof(wepn_struct, y) == 500);
static_assert(offsetof(wepn_struct, z) == 504);
static_assert(offsetof(wepn_struct, Prad) == 508);
static_assert(offsetof(wepn_struct, Qrad) == 512);
static_assert(offsetof(wepn_struct, Rrad) == 516);
static_assert(offsetof(wepn_struct, q) == 520);
static_assert(offsetof(wepn_struct, the) == 536);
static_assert(offsetof(wepn_struct, psi) == 540);
static_assert(offsetof(wepn_struct, phi) == 544);
static_assert(offsetof(wepn_struct, del_psi) == 548);
static_assert(offsetof(wepn_struct, del_the) == 552);
static_assert(offsetof(wepn_struct, rudd_rat) == 556);
static_assert(offsetof(wepn_struct, elev_rat) == 560);
static_assert(offsetof(wepn_struct, v) == 564);
static_assert(offsetof(wepn_struct, av) == 568);
static_assert(offsetof(wepn_struct, dist_targ) == 572);
static_assert(offsetof(wepn_struct, dist_point) == 576);
static_assert(offsetof(wepn_struct, time_point) == 580);
static_assert(offsetof(wepn_struct, gun_del_psi) == 584);
static_assert(offsetof(wepn_struct, gun_del_the) == 588);
static_assert(offsetof(wepn_struct, xflt_overflow) == 592);
static_assert(offsetof(wepn_struct, xint_overflow) == 4556);
static_assert(offsetof(wepn_struct, xchr_overflow) == 8556);

// ------------------------------------------------------------ buro_struct
// One shot in flight (bullet or rocket) in the released-ordnance ring bro,
// shared by all aircraft; an entry is free while its type is 0.
inline constexpr int BRO_DIM = 200;
struct buro_struct {
    int32_t type;             // weapon type that fired it (3 bullet, 4 rocket); 0 free
    int32_t i, j;             // region cell of the firing aircraft, then of the terrain lookup
    float S;                  // drag area, the weapon's bul_area [m^2]
    float mass;               // the weapon's weapon_mass [kg]
    float burn_duration[3];   // remaining burn time of each stage [s]
    float burn_thrust[3];     // thrust of each stage [N]
    float ratx, raty, ratz;   // unit launch direction (the firing aircraft's nose)
    float vx, vy, vz;         // velocity [m/s]
    float x, y, z;            // position, local [m]
};
static_assert(std::is_trivially_copyable_v<buro_struct> && std::is_standard_layout_v<buro_struct>);

// ------------------------------------------------------------ globals
extern acft_struct pln[ACF_PLN_DIM];
extern wepn_struct wpn[ACF_PLN_DIM][ACF_WPN_DIM];
extern buro_struct bro[BRO_DIM];
extern airf_struct afl[ACF_PLN_DIM];

// The names of the 57 parts, 11 characters in 40-character fields, shared by
// every aircraft. Names 0..7 follow the kind of the user's aircraft (the
// aircraft load writes them); they start as "PROPELLER 1" .. "PROPELLER 8".
extern char partname[ACF_PART_DIM][ACF_NAME_LEN];

// The instrument types: row t names the face bitmap of type t, "cockpit:",
// its group and the face, under the bitmap folder. Shared by the simulator's
// panel and the aircraft editor.
constexpr int INS_TYPE_DIM = 449;
constexpr int INS_PATH_LEN = 500;
extern const char ins_path[INS_TYPE_DIM][INS_PATH_LEN];
// The stock panel pictures by cockpit kind (0 general, 1 airliner, 2
// fighter, 3 glider, 4 helicopter, 5 autogyro, 6 general IFR), for an
// aircraft without a panel picture of its own.
constexpr int COCKPIT_TYPE_DIM = 7;
extern const char* const stock_panel_name[COCKPIT_TYPE_DIM];

// The user's cockpit pictures, one per view (0 forward, 1 to 7 around, 8
// the lit forward panel): 1024 x 768 RGBA pixels, bottom row first, built
// at each load of the user's aircraft.
constexpr int COCKPIT_VIEW_DIM = 9;
constexpr int COCKPIT_IMAGE_BYTES = 1024 * 768 * 4;
extern unsigned char cockpit_array[COCKPIT_VIEW_DIM][COCKPIT_IMAGE_BYTES];

#endif
