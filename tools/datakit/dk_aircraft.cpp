// The first aircraft of the program folder, each written with the aircraft
// writer from a short list of its own dimensions, masses and engines (in the
// designer's units: feet, pounds, horsepower, pounds of thrust, knots,
// degrees; positions from a datum at the nose, x right, y up, z aft): a
// single-engine piston trainer, the default airliner, a twin-engine piston
// tourer, a business jet and a light helicopter; and the aircraft of the
// scenario starts: a tow plane, a tanker, a drop carrier and an orbiter.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "KQ_FILE_acf.h"
#include "KQ_DESIGN.h"
#include "KQ_DRPLANE.h"
#include "KQ_FILE_check.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "KQ_TYPES_acft.h"
#include "datakit.h"

namespace {

// A lifting surface: one half (dk_half, side -1 left, +1 right or centre)
// or the left and right part pair (left, left + 1); also a propeller's
// blade, with no sweep or dihedral.
struct dk_surface {
    float root_x, y, z;          // root quarter-chord point of the right half
    float semilen, croot, ctip;  // along the quarter-chord line
    float sweep, dihedral;
    float inc_root, inc_tip;
};

void dk_half(acft_struct& a, int en, const dk_surface& s, float side)
{
    a.part_eq[en] = 1;
    a.Xarm[en] = side * s.root_x;
    a.Yarm[en] = s.y;
    a.Zarm[en] = s.z;
    a.semilen_SEG[en] = s.semilen;
    a.Croot[en] = s.croot;
    a.Ctip[en] = s.ctip;
    a.sweep1[en] = s.sweep;
    a.dihed1[en] = s.dihedral;
    const int els = a.els[en];
    for (int j = 0; j < els; ++j)
        a.anginc[en][j] = s.inc_root + (s.inc_tip - s.inc_root) * (float(j) + 0.5f) / float(els);
}

void dk_pair(acft_struct& a, int left, const dk_surface& s)
{
    dk_half(a, left, s, -1.0f);
    dk_half(a, left + 1, s, 1.0f);
}

// One cross-section every given station of a body: an ellipse of half width
// w and half height h about the height yc, twelve stations; points 0..8 run
// down the right side from the top, 9..17 back up the left.
struct dk_station {
    float z, w, h, yc;
};

void dk_body(acft_struct& a, int en, float x, float y, float z, const dk_station (&st)[12])
{
    a.part_eq[en] = 1;
    a.Xarm[en] = x;
    a.Yarm[en] = y;
    a.Zarm[en] = z;
    const float pi = 3.14159265f;
    for (int s = 0; s < 12; ++s) {
        for (int k = 0; k < ACF_POINT_DIM; ++k) {
            const int step = k < ACF_POINT_DIM / 2 ? k : k - 1;
            const float ang = 2.0f * pi * float(step) / float(ACF_POINT_DIM - 2);
            a.body_X[en][s][k] = st[s].w * std::sin(ang);
            a.body_Y[en][s][k] = st[s].yc + st[s].h * std::cos(ang);
            a.body_Z[en][s][k] = st[s].z;
        }
    }
    // the section editor's grid holds every point (it keeps points inside it)
    float r = 0.0f;
    for (const dk_station& t : st) r = std::fmax(r, std::fmax(t.w, std::fabs(t.yc) + t.h));
    a.body_r[en] = std::ceil(2.0f * r) / 2.0f;
}

struct dk_leg {
    int en;
    float x, y, z, leglen, tirrad, spring, damper;
};

void dk_gear(acft_struct& a, const dk_leg& g)
{
    a.part_eq[g.en] = 1;
    a.gear_type[g.en] = 2;
    a.Xarm[g.en] = g.x;
    a.Yarm[g.en] = g.y;
    a.Zarm[g.en] = g.z;
    a.gear_leglen[g.en] = g.leglen;
    a.gear_tirrad[g.en] = g.tirrad;
    a.gearcon[g.en] = g.spring;
    a.geardmp[g.en] = g.damper;
    a.gearstatdef[g.en] = 0.1f * g.leglen;
}

void dk_elements(int (&flag)[57][10], int en, int from, int to)
{
    for (int j = from; j <= to && j < ACF_ELEM_DIM; ++j) flag[en][j] = 1;
}

// Every control element of the elevators (16, 17) and the rudder (18).
void dk_tail_controls(acft_struct& a)
{
    for (int en : {16, 17}) dk_elements(a.elev, en, 0, a.els[en] - 1);
    dk_elements(a.rudd, 18, 0, a.els[18] - 1);
}

// Two jets (thrust points 0 and 1) at (-x, y, z) and (x, y, z) with reversers.
void dk_jet_pair(acft_struct& a, float sfc, float x, float y, float z)
{
    for (int e = 0; e < 2; ++e) {
        a.en_type[e] = EN_TYPE_FAN_JET;
        a.revthrust_eq[e] = 1;
        a.SFC[e] = sfc;
        a.Xarm[e] = e == 0 ? -x : x;
        a.Yarm[e] = y;
        a.Zarm[e] = z;
    }
}

// A new design of aircraft kind ac_type in pln[0] with its name and description.
acft_struct& dk_new_design(int ac_type, const char* tail, const char* descrip)
{
    pln[0].ac_type = ac_type;
    setup_base_acf();
    acft_struct& a = pln[0];
    std::snprintf(a.tailnum, sizeof a.tailnum, "%s", tail);
    std::snprintf(a.author, sizeof a.author, "%s", "The Quenmark team");
    std::snprintf(a.descrip, sizeof a.descrip, "%s", descrip);
    return a;
}

// ---------------------------------------------------------------- the trainer
// Four seats, high wing, fixed tricycle gear, 180 hp, fixed-pitch propeller:
// 36.1 ft of span and 174 ft2 of wing, 2550 lb at most.
void dk_trainer()
{
    acft_struct& a = dk_new_design(0, "N6451Q", "Quenmark Trainer: four-seat, high-wing, single-engine piston trainer.");
    a.cockpit_type = 0;

    a.num_engines = 1;
    a.num_thrustpoints = 1;
    a.en_type[0] = EN_TYPE_RECIP_CARB;
    a.prop_type[0] = PROP_TYPE_FIXED;
    a.prop_dir[0] = 1;
    a.num_blades[0] = 2;
    a.pmax = 180;
    a.mpmax = 29.92f;
    a.critalt = 0;
    a.gear_rat = 1;
    a.RSC_idlespeed_eng = 650;
    a.RSC_redline_eng = 2700;
    a.RSC_mingreen_eng = 2100;
    a.RSC_maxgreen_eng = 2700;
    a.SFC[0] = 0.45f;
    a.rotor_mi_rat = 1;
    a.des_rpm_prp[0] = 2400;
    a.spooltime_prop = 2;
    // the propeller: the class's two blades of 76 in diameter ahead of the
    // nose with a geometric pitch of 60 in, 7.2 in wide at the hub and 4.2 in
    // at the tip (about 5 in at three quarters of the radius, as the class's
    // blade): full throttle standing turns it about 2400 rpm, and at 75 %
    // power at 8000 ft the engine turns under its red line. A fixed blade
    // has its angle all in its twist: the editor twists each
    // element to the helix its radius follows at the design speed, so that
    // speed is the one at which the blade advances its geometric pitch a
    // turn (200 ft/s at 2400 rpm, 118.5 kt)
    const float prop_r = 76.0f / 24.0f, prop_pitch = 60.0f / 12.0f;
    const float ft_s_to_kt = 0.3048f / 0.514444f;
    a.des_kts_acf[0] = prop_pitch * a.des_rpm_prp[0] / 60.0f * ft_s_to_kt;
    dk_half(a, 0, {0, 1.5f, -0.6f, prop_r, 0.6f, 0.35f, 0, 0, 0, 0}, 1.0f);

    // wing: on the cabin's roof, halves of 16.28 ft from the cabin's sides,
    // chords 6.0 and 4.71 ft (seen from above, with the dihedral below, 174
    // ft2 and 36.1 ft of span), 3.5 degrees of dihedral, a high-lift section
    // set at 1.5 degrees at the root with 3 degrees of washout, as the class
    // sets it (a little nose-up in cruise, about level on the ground); the
    // wing 3.6 ft above the thrust line. Rigged as the class is rigged:
    // - 3.5 degrees of dihedral: the flight model sees the wing alone, not
    //   the high wing on its cabin, so the wing carries about 2 degrees more
    //   than the class's own to roll away from a sideslip as the class does
    //   (about -0.09 per radian);
    // - the thrust line 3 degrees down and 3 degrees right, so that its
    //   slipstream passes under the wing's roots and the thrust yaws the nose
    //   against the slipstream's swirl on the fin and the engine's torque in
    //   the climb;
    // - the tail at -0.5 degrees, so that let go after a take-off with every
    //   trim neutral (as a flight start leaves them) it climbs at 69 to 83
    //   kt at its Quick Flight load and 76 to 93 at its maximum mass (the
    //   centre of gravity stays at the design's point at every load, so the
    //   neutral trim's speed goes with the square root of the mass): the
    //   swing toward that speed after the let-go then costs less height
    //   than the climb gains, and the torque rolls it off slowly;
    // - a fin 4.2 ft tall set 0.25 degrees nose-right.
    dk_pair(a, 8, {1.8f, 5.1f, 8.0f, 16.28f, 6.0f, 4.71f, 0, 3.5f, 1.5f, -1.5f});
    dk_pair(a, 16, {0.5f, 2.6f, 22.5f, 5.5f, 3.6f, 2.4f, 0, 0, -0.5f, -0.5f});
    dk_half(a, 18, {0, 3.4f, 21.8f, 4.2f, 4.4f, 2.4f, 30, 90, 0.25f, 0.25f}, 1.0f);
    a.sidecant[0] = 3.0f;
    a.vertcant[0] = -3.0f;
    for (int en : {8, 9}) {
        dk_elements(a.flap, en, 0, 2);
        dk_elements(a.ail1, en, 3, 5);
        for (char* foil : {a.Rafl0[en], a.Rafl1[en], a.Tafl0[en], a.Tafl1[en]})
            std::snprintf(foil, sizeof a.Rafl0[en], "%s", "NACA 4415 (high lift).afl");
    }
    dk_tail_controls(a);
    a.flapEQ = 1;
    a.flap_crat = 0.3f;
    a.flap_detents = 3;
    a.flap_dn[0] = 0;
    a.flap_dn[1] = 10;
    a.flap_dn[2] = 20;
    a.flap_dn[3] = 30;
    a.flap_deftime = 6;
    a.flap_cl = 1.4f;
    a.flap_cd = 0.08f;
    a.flap_cm = -0.1f;
    a.ail1_crat = 0.25f;
    a.ail1_up = 20;
    a.ail1_dn = 15;
    a.elev_crat = 0.4f;
    a.elev_up = 25;
    a.elev_dn = 18;
    a.rudd_crat = 0.35f;
    a.rudd_lr = 18;

    static const dk_station fuselage[12] = {
        {0, 0.3f, 0.3f, 1.5f},      {1, 1.3f, 1.4f, 1.4f},      {2.5f, 1.7f, 1.9f, 1.5f},
        {4.5f, 1.9f, 2.4f, 2.0f},   {7, 2.0f, 2.6f, 2.3f},      {9.5f, 2.0f, 2.6f, 2.3f},
        {12, 1.7f, 2.1f, 2.4f},     {14.5f, 1.4f, 1.7f, 2.5f},  {17, 1.1f, 1.3f, 2.6f},
        {19.5f, 0.8f, 1.0f, 2.7f},  {22, 0.5f, 0.7f, 2.8f},     {25, 0.2f, 0.3f, 2.9f},
    };
    dk_body(a, 36, 0, 0, 0, fuselage);
    a.fuse_cd = 0.19f;  // the cabin with its struts, steps and antennas

    // the main wheels a foot behind the aft limit of the centre of gravity,
    // the nose leg long enough to stand the cabin about level
    dk_gear(a, {52, 0, 0.5f, 2.6f, 3.3f, 0.55f, 3000, 300});
    dk_gear(a, {53, -3.8f, 0.5f, 9.9f, 2.9f, 0.65f, 5000, 450});
    dk_gear(a, {54, 3.8f, 0.5f, 9.9f, 2.9f, 0.65f, 5000, 450});
    a.gear_retract = 0;
    a.nw_steerdeg1 = 30;
    a.nw_steerdeg2 = 8;
    a.nw_cutoff_speed = 30;
    a.h_eqlbm = 5.2f;

    a.Vso = 40;
    a.Vs = 48;
    // the stall warner's vane trips at 11.5 degrees of the cabin's angle of
    // attack, about 6 kt above the clean stall slowed into at 1 kt/s (the
    // default, 4 degrees short of the wing's stall, sounded only 3 kt above)
    a.stall_warn_alpha = 11.5f;
    a.Vfe = 85;
    a.Vno = 129;
    a.Vne = 163;
    a.Gpos = 5.7f;
    a.Gneg = 2.3f;
    // empty 1680 lb, 56 gal of fuel (336 lb): 534 lb left for people and bags
    a.m_empty = 1680;
    a.m_max = 2550;
    a.m_fuel_tot = 336;
    // the centre of gravity between 8.36 and 9.02 ft (32 to 44 % of the
    // wing's mean chord, which starts 6.66 ft aft of the datum): at every
    // loading of that range the static margin in cruise lies between about
    // 10 and 25 % of the mean chord
    a.cgY = 2.2f;
    a.cgZ = 8.65f;
    a.cgZ_fwd = 8.36f;
    a.cgZ_aft = 9.02f;
    a.num_tanks = 2;
    a.tank_rat[0] = a.tank_rat[1] = 0.5f;
    a.tank_xyz12[0][0] = -5;
    a.tank_xyz12[0][1] = 5.1f;
    a.tank_xyz12[0][2] = 8.4f;
    a.tank_xyz12[1][0] = 5;
    a.tank_xyz12[1][1] = 5.1f;
    a.tank_xyz12[1][2] = 8.4f;
    a.peX = -0.8f;
    a.peY = 4.2f;
    a.peZ = 6.0f;
    // the horizon straight ahead at 590 units up the screen with the nose
    // level, as the editor recommends: the trainer stands about 2 degrees
    // nose-up on its wheels, and the general panel's glare shield reaches
    // 520, so from the forward view on the runway the runway's surface
    // shows above the panel from about 40 m ahead (at 555 the horizon sat on
    // the glare shield and hid it)
    a.HUD_cntry = 590;
    // the landing light in the left wing's leading edge, 6 ft out from the
    // root, aimed a little down
    a.has_lanlite1 = 1;
    a.lanlite1X = -7.8f;
    a.lanlite1Y = 5.25f;
    a.lanlite1Z = 6.6f;
    a.lanlite_the = -4;
}

// ---------------------------------------------------------------- the twin
// Six seats, low wing, T-tail, retractable gear, two 300 hp fuel-injected
// engines with three-blade constant-speed propellers turning opposite ways
// (each one's descending blade inboard), so that neither engine is the
// critical one and their torques and slipstreams' swirl cancel.
void dk_twin()
{
    acft_struct& a = dk_new_design(0, "N6452Q", "Quenmark Twin: six-seat, low-wing, twin-engine piston tourer.");
    a.cockpit_type = 0;

    a.num_engines = 2;
    a.num_thrustpoints = 2;
    a.pmax = 300;
    a.mpmax = 29.6f;
    a.critalt = 0;
    a.gear_rat = 1;
    a.RSC_idlespeed_eng = 700;
    a.RSC_redline_eng = 2700;
    a.RSC_mingreen_eng = 2100;
    a.RSC_maxgreen_eng = 2700;
    a.rotor_mi_rat = 1;
    a.spooltime_prop = 2;
    for (int e = 0; e < 2; ++e) {
        a.en_type[e] = EN_TYPE_RECIP_INJECTED;
        a.prop_type[e] = PROP_TYPE_CONST_RPM;
        a.prop_dir[e] = e == 0 ? 1.0f : -1.0f;  // the left clockwise, the right counter-clockwise
        a.num_blades[e] = 3;
        a.minpitch[e] = 14;
        a.maxpitch[e] = 38;
        a.SFC[e] = 0.45f;
        a.des_rpm_prp[e] = 2500;
        a.des_kts_acf[e] = 180;
    }
    // propellers ahead of the nacelles on the wing, 6.3 ft out, twisted by
    // the editor to the helix of the design speed about the pitch the
    // governor sets
    dk_pair(a, 0, {6.3f, 2.9f, 5.0f, 3.2f, 0.55f, 0.35f, 0, 0, 0, 0});
    a.feathered_pitch = 82;
    a.auto_featherEQ = 1;

    // the wing, and the tail on top of the fin (a T-tail), out of the
    // propellers' slipstream, set at -0.75 degrees: low on the fuselage the
    // tail sat in the slipstream, whose download grew as the speed fell at
    // full power, so that the elevator a climb needed hardly changed with
    // its speed (the yoke within 0.02 of its travel from 80 to 140 kt) and
    // the twin let go after its take-off pitched up to 40 degrees and
    // more; on the fin, at full power with the elevator and its trim
    // neutral (the trim a flight start gives), it climbs at 95 to 120 kt,
    // 1.3 to 1.6 times its stall
    dk_pair(a, 8, {2.2f, 2.3f, 11.0f, 17.0f, 6.4f, 4.0f, 0, 6, 2.0f, -1.0f});
    dk_pair(a, 16, {0.6f, 9.8f, 32.0f, 5.5f, 4.0f, 2.6f, 5, 0, -0.75f, -0.75f});
    dk_half(a, 18, {0, 4.0f, 28.0f, 6.0f, 5.0f, 2.6f, 35, 90, 0, 0}, 1.0f);
    for (int en : {8, 9}) {
        dk_elements(a.flap, en, 0, 3);
        dk_elements(a.ail1, en, 4, 5);
    }
    dk_tail_controls(a);
    a.flapEQ = 1;
    a.flap_crat = 0.3f;
    a.flap_detents = 3;
    a.flap_dn[0] = 0;
    a.flap_dn[1] = 15;
    a.flap_dn[2] = 25;
    a.flap_dn[3] = 40;
    a.flap_deftime = 8;
    a.flap_cl = 1.0f;
    a.flap_cd = 0.09f;
    a.flap_cm = -0.12f;
    a.ail1_crat = 0.25f;
    a.ail1_up = 22;
    a.ail1_dn = 16;
    a.elev_crat = 0.4f;
    a.elev_up = 22;
    a.elev_dn = 16;
    a.rudd_crat = 0.35f;
    a.rudd_lr = 25;

    static const dk_station fuselage[12] = {
        {0, 0.3f, 0.3f, 2.4f},      {1.5f, 1.6f, 1.5f, 2.4f},   {3.5f, 2.2f, 2.2f, 2.6f},
        {6, 2.4f, 2.7f, 3.0f},      {9, 2.5f, 2.8f, 3.1f},      {12, 2.5f, 2.8f, 3.1f},
        {15, 2.3f, 2.5f, 3.2f},     {18, 1.9f, 2.0f, 3.3f},     {21, 1.5f, 1.6f, 3.4f},
        {24, 1.1f, 1.2f, 3.5f},     {27, 0.7f, 0.8f, 3.6f},     {31, 0.2f, 0.3f, 3.7f},
    };
    dk_body(a, 36, 0, 0, 0, fuselage);
    a.fuse_cd = 0.11f;
    static const dk_station nacelle[12] = {
        {0, 0.4f, 0.4f, 0},    {0.8f, 1.0f, 1.0f, 0}, {1.8f, 1.3f, 1.3f, 0}, {3, 1.4f, 1.4f, 0},
        {4.2f, 1.4f, 1.4f, 0}, {5.4f, 1.3f, 1.3f, 0}, {6.6f, 1.2f, 1.2f, 0}, {7.8f, 1.0f, 1.0f, 0},
        {9, 0.8f, 0.8f, 0},    {10, 0.6f, 0.6f, 0},   {11, 0.4f, 0.4f, 0},   {12, 0.2f, 0.2f, 0},
    };
    dk_body(a, 37, -6.3f, 2.9f, 5.3f, nacelle);
    dk_body(a, 38, 6.3f, 2.9f, 5.3f, nacelle);

    // the nose leg long enough that the twin stands level (with a leg of
    // 3 ft it stood 3 degrees nose down, its wing at no lift on the roll,
    // and its nose came up only well above the speed it then climbed at)
    dk_gear(a, {52, 0, 1.5f, 4.5f, 3.5f, 0.6f, 4000, 400});
    dk_gear(a, {53, -6.3f, 1.5f, 13.5f, 3.3f, 0.75f, 7500, 700});
    dk_gear(a, {54, 6.3f, 1.5f, 13.5f, 3.3f, 0.75f, 7500, 700});
    a.gear_retract = 1;
    for (int g = 0; g < ACF_GEAR_DIM; ++g) a.gear_cyc_time[g] = 6;
    a.nw_steerdeg1 = 30;
    a.nw_steerdeg2 = 8;
    a.nw_cutoff_speed = 30;
    a.h_eqlbm = 5.8f;

    a.Vso = 70;
    a.Vs = 78;
    a.Vfe = 140;
    a.Vle = 150;
    a.Vno = 190;
    a.Vne = 230;
    // the engine-out speeds the airspeed dial marks: at 80 kt one engine's
    // full-power thrust (about 900 lb at 6.3 ft) yaws the aircraft about as
    // hard as full rudder holds it (the fin's 23 ft2, 17 ft behind the
    // centre of gravity); the best single-engine climb near 1.3 times the
    // clean stall
    a.Vmca = 80;
    a.Vyse = 100;
    a.Gpos = 3.8f;
    a.Gneg = 1.52f;
    a.m_empty = 3700;
    a.m_max = 5500;
    a.m_fuel_tot = 800;
    // the centre of gravity between 11.86 and 12.51 ft: at every loading of
    // that range the static margin in cruise lies between about 10 and 25 %
    // of the mean chord (the propellers ahead of the wing take the neutral
    // point forward)
    a.cgY = 3.0f;
    a.cgZ = 12.2f;
    a.cgZ_fwd = 11.86f;
    a.cgZ_aft = 12.51f;
    a.num_tanks = 2;
    a.tank_rat[0] = a.tank_rat[1] = 0.5f;
    a.tank_xyz12[0][0] = -8;
    a.tank_xyz12[0][1] = 2.6f;
    a.tank_xyz12[0][2] = 11.5f;
    a.tank_xyz12[1][0] = 8;
    a.tank_xyz12[1][1] = 2.6f;
    a.tank_xyz12[1][2] = 11.5f;
    a.peX = -1.0f;
    a.peY = 5.4f;
    a.peZ = 7.5f;
    // a landing light in each wing's leading edge outboard of the nacelle
    a.has_lanlite1 = a.has_lanlite2 = 1;
    a.lanlite1X = -9.0f;
    a.lanlite2X = 9.0f;
    a.lanlite1Y = a.lanlite2Y = 3.0f;
    a.lanlite1Z = a.lanlite2Z = 9.65f;
    a.lanlite_the = -4;

    // its own panel: the trainer's with each engine's instruments and
    // controls doubled, the left engine's (engine 1) left of the right
    // engine's in every pair, as the panel hands its engines out in slot
    // order. Right of the radios, where the trainer has its engine gauges,
    // stand the two columns of exhaust-gas temperature, manifold pressure
    // and tachometer, with the clock, thermometer and hour meter under them;
    // below, the throttles, propeller levers and mixtures in pairs 36 apart,
    // each pair's middle 76 from the next's (a grab on a pair's middle line
    // moves both levers, one 18 off it only its own); the two magneto and
    // starter keys at the lower left, a fuel gauge for each tank. Fuel
    // injection: no carburettor heat.
    static const dk_slot panel[] = {
        {0, 290, 364},   {339, 189, 345}, {29, 364, 25},   {30, 397, 25},   {338, 39, 195},  {347, 578, 26},
        {347, 640, 26},  {19, 290, 15},   {34, 39, 37},    {34, 105, 37},   {66, 681, 49},   {67, 710, 49},
        {47, 818, 66},   {47, 854, 66},   {49, 894, 66},   {49, 930, 66},   {51, 970, 66},   {51, 1006, 66},
        {62, 772, 48},   {65, 745, 48},   {94, 446, 270},  {90, 290, 270},  {80, 134, 270},  {131, 586, 270},
        {101, 134, 124}, {109, 290, 124}, {122, 446, 124}, {132, 586, 124}, {211, 740, 364}, {213, 679, 369},
        {223, 740, 319}, {225, 740, 263}, {232, 740, 187}, {239, 740, 118}, {324, 873, 475}, {324, 970, 475},
        {296, 873, 395}, {296, 970, 395}, {294, 873, 300}, {294, 970, 300}, {345, 970, 205}, {351, 873, 240},
        {354, 873, 210}, {1, 438, 25},    {3, 476, 25},    {107, 742, 472}, {103, 134, 102}, {39, 531, 27},
        {20, 900, 156},
    };
    dk_panel_own(panel, int(sizeof panel / sizeof panel[0]));
}

// ---------------------------------------------------------------- the jets
// A twin jet: swept low wing with flaps, ailerons and spoilers that rise
// together as speedbrakes (armed, they deploy on touchdown; stowed they add
// nothing), slats where it has them, retractable tricycle gear, two
// turbofans with thrust reversers, three tanks and landing lights in the
// wing roots' leading edges (on the nose gear leg too where it has one);
// automatic wheel brakes for the landing.
struct dk_jet {
    const char* tail;
    const char* descrip;
    float sfc, eng_x, eng_y, eng_z;  // the right engine
    float tmax, face_jet, spooltime_jet, max_mach_eff, throtmax_REV;
    dk_surface wing, hstab, fin;
    int spoiler_last;  // the spoilers' (and speedbrakes') last wing element
    bool slats;
    int flap_detents;
    float flap_dn[5];  // detents 0..flap_detents
    float flap_deftime, flap_cl, flap_cd, flap_cm;
    float ail1_up, ail1_dn, sbrk_up, elev_up, elev_dn;
    float hstb_trim_up, hstb_trim_dn;
    dk_station fuselage[12], nacelle[12];
    float nac_x, nac_y, nac_z;  // the right nacelle
    dk_leg nose_gear, left_gear, right_gear;
    float gear_cyc_time, nw_steerdeg1, h_eqlbm;
    float Vso, Vs, Vfe, Vno, Vne, Vle, Mmo, Gpos, Gneg;
    float m_empty, m_max, m_fuel_tot;
    float cgY, cgZ, cgZ_fwd, cgZ_aft;
    float tank_rat[3];
    float wing_tank[3], centre_tank[3];  // the right wing's tank
    float peX, peY, peZ;
    float light_x, light_y, light_z;  // the right wing root's light
    bool nose_light = false;
    float nose_light_y = 0, nose_light_z = 0;
};

void dk_twin_jet(const dk_jet& d)
{
    acft_struct& a = dk_new_design(0, d.tail, d.descrip);
    a.cockpit_type = 1;

    a.num_engines = 2;
    a.num_thrustpoints = 2;
    dk_jet_pair(a, d.sfc, d.eng_x, d.eng_y, d.eng_z);
    a.tmax = d.tmax;
    a.face_jet = d.face_jet;
    a.spooltime_jet = d.spooltime_jet;
    a.max_mach_eff = d.max_mach_eff;
    a.throtmax_REV = d.throtmax_REV;

    dk_pair(a, 8, d.wing);
    dk_pair(a, 16, d.hstab);
    dk_half(a, 18, d.fin, 1.0f);
    for (int en : {8, 9}) {
        dk_elements(a.flap, en, 0, 3);
        dk_elements(a.ail1, en, 4, 5);
        dk_elements(a.splr, en, 1, d.spoiler_last);
        if (d.slats) dk_elements(a.slat, en, 0, 5);
    }
    dk_tail_controls(a);
    a.flapEQ = 1;
    if (d.slats) {
        a.slatEQ = 1;
        a.slat_inc = 8;
    }
    a.flap_crat = 0.3f;
    a.flap_detents = d.flap_detents;
    for (int k = 0; k <= d.flap_detents; ++k) a.flap_dn[k] = d.flap_dn[k];
    a.flap_deftime = d.flap_deftime;
    a.flap_cl = d.flap_cl;
    a.flap_cd = d.flap_cd;
    a.flap_cm = d.flap_cm;
    a.ail1_crat = 0.25f;
    a.ail1_up = d.ail1_up;
    a.ail1_dn = d.ail1_dn;
    a.splr_crat = 0.2f;
    a.splr_up = 45;
    for (int en : {8, 9}) dk_elements(a.sbrk, en, 1, d.spoiler_last);
    a.sbrk_crat = 0.2f;
    a.sbrk_up = d.sbrk_up;
    a.autosbrkEQ = 1;
    a.elev_crat = 0.3f;
    a.elev_up = d.elev_up;
    a.elev_dn = d.elev_dn;
    a.rudd_crat = 0.3f;
    a.rudd_lr = 25;
    a.hstb_trim_up = d.hstb_trim_up;
    a.hstb_trim_dn = d.hstb_trim_dn;

    dk_body(a, 36, 0, 0, 0, d.fuselage);
    a.fuse_cd = 0.1f;
    dk_body(a, 37, -d.nac_x, d.nac_y, d.nac_z, d.nacelle);
    dk_body(a, 38, d.nac_x, d.nac_y, d.nac_z, d.nacelle);

    dk_gear(a, d.nose_gear);
    dk_gear(a, d.left_gear);
    dk_gear(a, d.right_gear);
    a.gear_retract = 1;
    for (int g = 0; g < ACF_GEAR_DIM; ++g) a.gear_cyc_time[g] = d.gear_cyc_time;
    a.nw_steerdeg1 = d.nw_steerdeg1;
    a.nw_steerdeg2 = 7;
    a.nw_cutoff_speed = 25;
    a.h_eqlbm = d.h_eqlbm;

    a.Vso = d.Vso;
    a.Vs = d.Vs;
    a.Vfe = d.Vfe;
    a.Vno = d.Vno;
    a.Vne = d.Vne;
    a.Vle = d.Vle;
    a.Mmo = d.Mmo;
    a.Gpos = d.Gpos;
    a.Gneg = d.Gneg;
    a.m_empty = d.m_empty;
    a.m_max = d.m_max;
    a.m_fuel_tot = d.m_fuel_tot;
    a.cgY = d.cgY;
    a.cgZ = d.cgZ;
    a.cgZ_fwd = d.cgZ_fwd;
    a.cgZ_aft = d.cgZ_aft;
    a.num_tanks = 3;
    for (int k = 0; k < 3; ++k) {
        a.tank_rat[k] = d.tank_rat[k];
        a.tank_xyz12[0][k] = k == 0 ? -d.wing_tank[0] : d.wing_tank[k];
        a.tank_xyz12[1][k] = d.centre_tank[k];
        a.tank_xyz3[k] = d.wing_tank[k];
    }
    a.peX = d.peX;
    a.peY = d.peY;
    a.peZ = d.peZ;
    a.has_lanlite1 = a.has_lanlite2 = 1;
    a.lanlite1X = -d.light_x;
    a.lanlite2X = d.light_x;
    a.lanlite1Y = a.lanlite2Y = d.light_y;
    a.lanlite1Z = a.lanlite2Z = d.light_z;
    if (d.nose_light) {
        a.has_lanlite3 = 1;
        a.lanlite3X = 0;
        a.lanlite3Y = d.nose_light_y;
        a.lanlite3Z = d.nose_light_z;
    }
    a.lanlite_the = -3;
    a.autofbrkEQ = 1;
}

// The airliner: a twin-jet narrow-body of about 150 seats, the turbofans
// under the wing, slats.
const dk_jet k_airliner = {
    .tail = "N651QA",
    .descrip = "Quenmark Airliner: twin-jet, narrow-body short- and medium-haul airliner.",
    // under the wing, 16 ft out
    .sfc = 0.62f, .eng_x = 16.0f, .eng_y = -6.5f, .eng_z = 44,
    .tmax = 26000, .face_jet = 30, .spooltime_jet = 6, .max_mach_eff = 0.85f, .throtmax_REV = 0.8f,
    // the wing of the class: 1335 ft2 (124 m2) on a 112 ft span, the
    // quarter-chord line swept 25 degrees, tapered to 0.29
    .wing = {6.0f, -3.0f, 52.0f, 50.0f, 20.6f, 6.1f, 25, 6, 2.0f, -1.0f},
    // the stabiliser set at 0.8 degrees: with the trim a flight start gives
    // (neutral) and the elevator neutral the airliner climbs at full power
    // at about 1.4 times its stall at the Quick Flight load and 1.6 times
    // at its maximum mass (set at 0.4 it climbed at 1.25 times, 20 to 30
    // degrees nose up, and swung down to its stall speed after a take-off)
    .hstab = {1.5f, 2.5f, 108.0f, 22.0f, 11.0f, 4.0f, 30, 7, 0.8f, 0.8f},
    .fin = {0, 6.0f, 103.0f, 22.0f, 18.0f, 6.0f, 35, 90, 0, 0},
    .spoiler_last = 4,
    .slats = true,
    .flap_detents = 4,
    .flap_dn = {0, 5, 15, 25, 40},
    .flap_deftime = 20, .flap_cl = 1.2f, .flap_cd = 0.1f, .flap_cm = -0.2f,
    .ail1_up = 20, .ail1_dn = 15, .sbrk_up = 40, .elev_up = 25, .elev_dn = 20,
    // the stabiliser trims 12 degrees nose up and 4 nose down: a nose-heavy
    // design needs its travel on the nose-up side
    .hstb_trim_up = 12, .hstb_trim_dn = 4,
    .fuselage = {
        {0, 0.5f, 0.5f, -1.0f},    {3, 3.5f, 3.5f, -0.6f},   {8, 5.4f, 5.4f, -0.2f},  {15, 6.1f, 6.1f, 0},
        {25, 6.2f, 6.2f, 0},       {45, 6.2f, 6.2f, 0},      {65, 6.2f, 6.2f, 0},     {85, 6.2f, 6.2f, 0.3f},
        {95, 5.8f, 5.8f, 0.8f},    {104, 4.6f, 4.6f, 1.5f},  {112, 3.0f, 3.0f, 2.5f}, {120, 1.2f, 1.2f, 3.2f},
    },
    .nacelle = {
        {0, 2.8f, 2.8f, 0},  {1, 3.3f, 3.3f, 0},  {2, 3.5f, 3.5f, 0},  {3.5f, 3.5f, 3.5f, 0},
        {5, 3.5f, 3.5f, 0},  {6.5f, 3.4f, 3.4f, 0}, {8, 3.3f, 3.3f, 0}, {9.5f, 3.1f, 3.1f, 0},
        {11, 2.9f, 2.9f, 0}, {12, 2.6f, 2.6f, 0}, {13, 2.2f, 2.2f, 0}, {14, 1.6f, 1.6f, 0},
    },
    .nac_x = 16, .nac_y = -6.5f, .nac_z = 38,
    // the nose leg long enough that the airliner stands level: with a leg
    // of 4.5 ft it stood 1.7 degrees nose down, its wing at little lift on
    // the roll, and its nose came up only some 40 kt above the speed it
    // then climbed at
    .nose_gear = {52, 0, -4.5f, 14, 6.5f, 1.4f, 60000, 6000},
    .left_gear = {53, -9.5f, -4.5f, 67, 5.0f, 2.0f, 180000, 18000},
    .right_gear = {54, 9.5f, -4.5f, 67, 5.0f, 2.0f, 180000, 18000},
    .gear_cyc_time = 8, .nw_steerdeg1 = 70, .h_eqlbm = 12,
    .Vso = 110, .Vs = 125, .Vfe = 230, .Vno = 340, .Vne = 350, .Vle = 270, .Mmo = 0.82f, .Gpos = 3.75f, .Gneg = 1.5f,
    .m_empty = 91000, .m_max = 155000, .m_fuel_tot = 46000,
    // the centre of gravity between 62.3 and 63.4 ft, the fuel in the wing
    // box around it: at every loading of that range the static margin in
    // cruise lies between about 8 and 20 % of the mean chord; the main gear
    // stands 3.6 ft behind the aft limit
    .cgY = -1.0f, .cgZ = 62.8f, .cgZ_fwd = 62.3f, .cgZ_aft = 63.4f,
    .tank_rat = {0.3f, 0.4f, 0.3f},
    .wing_tank = {20, -2, 62},
    .centre_tank = {0, -4, 58},
    .peX = -1.8f, .peY = 2.0f, .peZ = 7.0f,
    .light_x = 8.0f, .light_y = -2.8f, .light_z = 48.7f,
    .nose_light = true,
    .nose_light_y = -6.5f, .nose_light_z = 13.5f,
};

// The business jet: eight passengers, T-tail, the turbofans on the rear
// fuselage.
const dk_jet k_business_jet = {
    .tail = "N653QB",
    .descrip = "Quenmark Business Jet: eight-passenger, twin-turbofan business jet.",
    // pods on the rear fuselage
    .sfc = 0.65f, .eng_x = 4.6f, .eng_y = 5.6f, .eng_z = 38,
    .tmax = 3600, .face_jet = 5.5f, .spooltime_jet = 5, .max_mach_eff = 0.82f, .throtmax_REV = 0.7f,
    // the wing of the class: 330 ft2 (30.7 m2) on a 50.9 ft span (aspect
    // ratio 7.8), the quarter-chord line swept 24 degrees, tapered to 0.38
    .wing = {2.6f, 1.8f, 25.0f, 25.0f, 9.6f, 3.6f, 24, 3, 2.5f, -1.5f},
    // the stabiliser set 3 degrees nose-up: the engines high on the rear
    // fuselage push the nose down at take-off power, and at 0 the jet let go
    // after its take-off pitched back onto the runway; with the trim a
    // flight start gives (neutral) it climbs at full power at about 1.55
    // times its stall (set 3.65 degrees nose-up it climbed at 1.4 times,
    // 20 to 34 degrees nose up)
    .hstab = {0.5f, 15.5f, 47.5f, 10.0f, 5.0f, 2.6f, 28, 0, -3.0f, -3.0f},
    .fin = {0, 6.5f, 42.0f, 9.0f, 9.0f, 5.2f, 40, 90, 0, 0},
    .spoiler_last = 3,
    .slats = false,
    .flap_detents = 3,
    .flap_dn = {0, 10, 20, 35},
    .flap_deftime = 12, .flap_cl = 1.0f, .flap_cd = 0.09f, .flap_cm = -0.15f,
    .ail1_up = 18, .ail1_dn = 14, .sbrk_up = 45, .elev_up = 22, .elev_dn = 16,
    // the stabiliser trims to the same limits as before its setting moved
    // 3 degrees nose-up (9 nose up and 3 nose down of the old setting)
    .hstb_trim_up = 6.0f, .hstb_trim_dn = 6.0f,
    .fuselage = {
        {0, 0.3f, 0.3f, 1.0f},     {2, 2.0f, 2.0f, 1.2f},     {5, 3.1f, 3.2f, 1.6f},   {9, 3.4f, 3.6f, 1.9f},
        {14, 3.5f, 3.7f, 2.0f},    {20, 3.5f, 3.7f, 2.0f},    {26, 3.5f, 3.7f, 2.0f},  {31, 3.3f, 3.5f, 2.2f},
        {36, 2.8f, 3.0f, 2.6f},    {41, 2.1f, 2.3f, 3.1f},    {45, 1.3f, 1.6f, 3.6f},  {50, 0.4f, 0.6f, 4.2f},
    },
    .nacelle = {
        {0, 1.4f, 1.4f, 0},    {0.6f, 1.6f, 1.6f, 0}, {1.4f, 1.7f, 1.7f, 0}, {2.4f, 1.7f, 1.7f, 0},
        {3.4f, 1.7f, 1.7f, 0}, {4.4f, 1.7f, 1.7f, 0}, {5.4f, 1.6f, 1.6f, 0}, {6.4f, 1.5f, 1.5f, 0},
        {7.4f, 1.4f, 1.4f, 0}, {8.2f, 1.2f, 1.2f, 0}, {9.0f, 1.0f, 1.0f, 0}, {9.8f, 0.8f, 0.8f, 0},
    },
    .nac_x = 4.6f, .nac_y = 5.6f, .nac_z = 33.5f,
    // the nose leg long enough that the jet stands level (with a leg of
    // 3.2 ft it stood 1.6 degrees nose down)
    .nose_gear = {52, 0, 0.5f, 6.0f, 4.0f, 0.8f, 12000, 1200},
    .left_gear = {53, -5.5f, 0.5f, 32.0f, 3.6f, 1.1f, 30000, 3000},
    .right_gear = {54, 5.5f, 0.5f, 32.0f, 3.6f, 1.1f, 30000, 3000},
    .gear_cyc_time = 7, .nw_steerdeg1 = 60, .h_eqlbm = 6.5f,
    .Vso = 95, .Vs = 105, .Vfe = 200, .Vno = 300, .Vne = 320, .Vle = 220, .Mmo = 0.8f, .Gpos = 3.0f, .Gneg = 1.0f,
    .m_empty = 11500, .m_max = 18500, .m_fuel_tot = 5400,
    // the centre of gravity between 29.73 and 30.64 ft, the fuel in the wing
    // box behind it: at every loading of that range the static margin in
    // cruise lies between about 9 and 24 % of the mean chord; the main gear
    // stands 1.4 ft behind the aft limit
    .cgY = 2.0f, .cgZ = 30.2f, .cgZ_fwd = 29.73f, .cgZ_aft = 30.64f,
    .tank_rat = {0.35f, 0.3f, 0.35f},
    .wing_tank = {10, 1.8f, 31},
    .centre_tank = {0, 1.0f, 30},
    .peX = -1.2f, .peY = 4.0f, .peZ = 5.5f,
    .light_x = 4.6f, .light_y = 1.9f, .light_z = 23.6f,
    .nose_light = false,
};

void dk_airliner() { dk_twin_jet(k_airliner); }
void dk_business_jet() { dk_twin_jet(k_business_jet); }

// ---------------------------------------------------------------- the helicopter
// Five seats, one 420 shp turboshaft, two-blade main rotor turning clockwise
// seen from below with a two-blade tail rotor pushing right, skids.
void dk_helicopter()
{
    acft_struct& a = dk_new_design(1, "N654QH", "Quenmark Helicopter: five-seat, single-turbine light helicopter.");
    a.cockpit_type = 0;

    a.num_engines = 1;
    a.num_thrustpoints = 2;
    a.pmax = 420;
    a.gear_rat = 15;
    a.RSC_idlespeed_eng = 4500;
    a.RSC_redline_eng = 6000;
    a.RSC_mingreen_eng = 5700;
    a.RSC_maxgreen_eng = 6000;
    a.spooltime_prop = 3;
    a.rotor_mi_rat = 1;
    a.tip_weight = 15;
    a.tail_or_main_omegarat = 6;
    a.tail_with_coll = 6;
    // 16 degrees of longitudinal cyclic: at 110 kt the disc's blow-back
    // and its forward tilt take about two thirds of it
    a.cyclic_elev = 16;
    a.cyclic_ailn = 8;
    a.flap_arm = 0.4f;
    for (int e = 0; e < 2; ++e) {
        a.en_type[e] = EN_TYPE_TURBINE;
        a.SFC[e] = 0.65f;
        a.prop_dir[e] = 1;
        a.num_blades[e] = 2;
        a.part_eq[e] = 1;
    }
    a.SFC[1] = 0;
    // main rotor over the cabin, axis up
    a.prop_type[0] = PROP_TYPE_MAIN_ROTOR;
    a.minpitch[0] = 0;
    a.maxpitch[0] = 16;
    a.des_rpm_prp[0] = 400;
    // the rotors' blades untwisted: the editor twists a blade to the helix
    // of the design speed along its axis, which a rotor does not fly
    a.des_kts_acf[0] = 0;
    a.vertcant[0] = 90;
    dk_half(a, 0, {0, 9.5f, 11.5f, 16.5f, 1.1f, 1.1f, 0, 0, 0, 0}, 1.0f);
    // tail rotor on the left of the fin, thrust to the right, on the pedals
    a.prop_type[1] = PROP_TYPE_TAIL_ROTOR;
    a.minpitch[1] = -8;
    a.maxpitch[1] = 20;
    a.des_rpm_prp[1] = 2400;
    a.des_kts_acf[1] = 0;
    a.sidecant[1] = 90;
    a.Xarm[1] = -1.0f;
    a.Yarm[1] = 5.5f;
    a.Zarm[1] = 33.5f;
    a.semilen_SEG[1] = 2.7f;
    a.Croot[1] = a.Ctip[1] = 0.55f;

    dk_pair(a, 16, {0.5f, 2.5f, 29.0f, 3.0f, 1.8f, 1.4f, 0, 0, -2.0f, -2.0f});
    dk_half(a, 18, {0, 3.6f, 32.5f, 3.4f, 2.6f, 1.6f, 35, 90, 0, 0}, 1.0f);

    static const dk_station fuselage[12] = {
        {0, 0.6f, 0.8f, 4.2f},   {1.5f, 2.2f, 2.6f, 4.4f}, {3.5f, 2.6f, 3.2f, 4.7f}, {6, 2.7f, 3.4f, 5.0f},
        {9, 2.7f, 3.4f, 5.1f},   {12, 2.5f, 3.2f, 5.2f},   {14.5f, 2.0f, 2.6f, 5.3f}, {17, 1.0f, 1.3f, 5.3f},
        {21, 0.7f, 0.8f, 5.3f},  {25, 0.6f, 0.7f, 5.4f},   {29, 0.5f, 0.6f, 5.5f},   {33, 0.3f, 0.4f, 5.6f},
    };
    dk_body(a, 36, 0, 0, 0, fuselage);
    a.fuse_cd = 0.15f;

    // two skids, each on two contact points
    dk_gear(a, {52, -3.6f, 1.6f, 6.0f, 1.6f, 0.15f, 8000, 900});
    dk_gear(a, {53, 3.6f, 1.6f, 6.0f, 1.6f, 0.15f, 8000, 900});
    dk_gear(a, {54, -3.6f, 1.6f, 15.0f, 1.6f, 0.15f, 8000, 900});
    dk_gear(a, {55, 3.6f, 1.6f, 15.0f, 1.6f, 0.15f, 8000, 900});
    for (int g = 52; g <= 55; ++g) a.gear_type[g] = 1;
    a.gear_retract = 0;
    a.h_eqlbm = 4.6f;

    a.Vso = 0;
    a.Vs = 0;
    a.Vno = 110;
    a.Vne = 130;
    a.Gpos = 3.5f;
    a.Gneg = 0.5f;
    a.m_empty = 1750;
    a.m_max = 3200;
    a.m_fuel_tot = 560;
    a.cgY = 3.0f;
    a.cgZ = 11.5f;
    a.num_tanks = 1;
    a.tank_rat[0] = 1;
    a.tank_xyz12[0][0] = 0;
    a.tank_xyz12[0][1] = 3.5f;
    a.tank_xyz12[0][2] = 14;
    a.peX = 1.2f;
    a.peY = 5.6f;
    a.peZ = 3.0f;
    // two landing lights under the nose, aimed well down for the approach
    // to the hover
    a.has_lanlite1 = a.has_lanlite2 = 1;
    a.lanlite1X = -0.8f;
    a.lanlite2X = 0.8f;
    a.lanlite1Y = a.lanlite2Y = 2.0f;
    a.lanlite1Z = a.lanlite2Z = 1.5f;
    a.lanlite_the = -10;
}

// ---------------------------------------------------------------- scenario aircraft
// The tow plane: the trainer's airframe with a 310 hp turbocharged engine
// and retractable gear, as the glider-tow start loads it.
void dk_tow_plane()
{
    dk_trainer();
    acft_struct& a = pln[0];
    std::snprintf(a.tailnum, sizeof a.tailnum, "%s", "N6455T");
    std::snprintf(a.descrip, sizeof a.descrip, "%s",
                  "Quenmark Tug: four-seat, single-engine turbocharged tow plane with retractable gear.");
    a.pmax = 310;
    a.critalt = 18000;
    a.gear_retract = 1;
    for (int g = 0; g < ACF_GEAR_DIM; ++g) a.gear_cyc_time[g] = 6;
    a.Vle = 140;
    a.m_empty = 2300;
    a.m_max = 3400;
    a.m_fuel_tot = 588;
    // the class's three-blade constant-speed propeller on the trainer's hub
    // and diameter, twisted by the editor to the helix of its cruise about
    // the pitch the governor sets: the trainer's fixed blade turned the
    // bigger engine past its red line in the climb (2750 to 2870 rpm); the
    // governor holds the lever's rpm, 2700 at full forward
    a.prop_type[0] = PROP_TYPE_CONST_RPM;
    a.num_blades[0] = 3;
    a.minpitch[0] = 14;
    a.maxpitch[0] = 38;
    a.des_rpm_prp[0] = 2500;
    a.des_kts_acf[0] = 160;
    a.tow_hook_Y = 1.5f;
    a.tow_hook_Z = 25.0f;
    // The 310 hp engine's slipstream swirls harder onto the fin's left side
    // and its torque rolls harder, and the heavier load climbs slower: the
    // trainer's wing and thrust line with a tail and fin of its own. The tail
    // set at -1.45 degrees trims the full-power climb let go near 76 to 84
    // kt at its Quick Flight load and 82 to 95 at its maximum mass with the
    // trim a flight start gives; a fin 4.7 ft tall set 0.85 degrees
    // nose-right.
    dk_pair(a, 16, {0.5f, 2.6f, 22.5f, 5.5f, 3.6f, 2.4f, 0, 0, -1.45f, -1.45f});
    dk_half(a, 18, {0, 3.4f, 21.8f, 4.7f, 4.4f, 2.4f, 30, 90, 0.85f, 0.85f}, 1.0f);
    // its panel: the trainer's, with the propeller lever between the
    // throttle and the mixture, the three 36 apart (a knob is 32 wide)
    dk_panel_slots();
    dk_slot panel[ACF_INS_DIM];
    int n = 0;
    for (int s = 0; s < ACF_INS_DIM && n < ACF_INS_DIM - 1; ++s) {
        if (a.ins_type[s] < 0) continue;
        panel[n] = {a.ins_type[s], a.ins_x[s], a.ins_y[s]};
        if (a.ins_type[s] == 47) panel[n].x = 866;
        if (a.ins_type[s] == 51) panel[n].x = 938;
        ++n;
    }
    panel[n++] = {49, 902, 66};
    dk_panel_own(panel, n);
}

// The tanker: the airliner's airframe, heavier, with the refuelling point
// at the end of a boom under the tail.
void dk_tanker()
{
    dk_airliner();
    acft_struct& a = pln[0];
    std::snprintf(a.tailnum, sizeof a.tailnum, "%s", "N656QK");
    std::snprintf(a.descrip, sizeof a.descrip, "%s", "Quenmark Tanker: twin-jet air-to-air refuelling tanker.");
    a.tmax = 32000;
    a.m_max = 175000;
    a.m_fuel_tot = 66000;
    a.has_refuel = 1;
    a.refuel_X = 0;
    a.refuel_Y = -12.0f;
    a.refuel_Z = 135.0f;
}

// The drop carrier: the airliner's airframe with a longer wing and more
// thrust, cruising high with the user's aircraft under it.
void dk_drop_carrier()
{
    dk_airliner();
    acft_struct& a = pln[0];
    std::snprintf(a.tailnum, sizeof a.tailnum, "%s", "N657QD");
    std::snprintf(a.descrip, sizeof a.descrip, "%s",
                  "Quenmark Carrier: high-altitude launch aircraft for research aircraft.");
    // the longer, more swept wing sits 5 ft further forward than the
    // airliner's: at the airliner's place the quarter point of its mean
    // chord lay about 6 ft behind the centre of gravity, a static margin of
    // about 55 % of the mean chord, and the carrier let go after a take-off
    // sank back onto the runway; forward it has about 25 %, as the airliner
    dk_pair(a, 8, {6.0f, -3.0f, 47.0f, 70.0f, 20.0f, 6.0f, 30, 4, 2.0f, -1.0f});
    a.tmax = 40000;
    a.max_mach_eff = 0.88f;
    a.m_empty = 120000;
    a.m_max = 210000;
    a.m_fuel_tot = 60000;
}

// The orbiter: an engineless delta-wing glider of about 200,000 lb with
// elevons, a body flap, a fin with its rudder and retractable gear.
void dk_orbiter()
{
    acft_struct& a = dk_new_design(0, "OV-Q01", "Quenmark Orbiter: engineless delta-wing re-entry glider.");
    a.cockpit_type = 1;
    a.num_engines = 0;
    a.num_thrustpoints = 0;

    dk_pair(a, 8, {8.0f, -2.0f, 70.0f, 40.0f, 58.0f, 10.0f, 45, 3, 3.0f, 1.0f});
    dk_pair(a, 16, {1.0f, -3.0f, 118.0f, 9.0f, 8.0f, 7.0f, 0, 0, 0, 0});
    dk_half(a, 18, {0, 8.0f, 100.0f, 26.0f, 30.0f, 12.0f, 45, 90, 0, 0}, 1.0f);
    for (int en : {8, 9}) {
        dk_elements(a.ail1, en, 2, 5);
        dk_elements(a.elev, en, 2, 5);
    }
    dk_tail_controls(a);
    a.ail1_crat = 0.2f;
    a.ail1_up = 20;
    a.ail1_dn = 20;
    a.elev_crat = 0.2f;
    a.elev_up = 30;
    a.elev_dn = 20;
    a.rudd_crat = 0.25f;
    a.rudd_lr = 25;
    a.hstb_trim_up = 5;
    a.hstb_trim_dn = 10;

    static const dk_station fuselage[12] = {
        {0, 0.5f, 0.5f, 0},     {4, 6.0f, 5.0f, 0.5f},  {10, 9.0f, 8.0f, 1.0f},  {20, 10.0f, 9.5f, 1.5f},
        {35, 10.5f, 10.0f, 2.0f}, {55, 10.5f, 10.0f, 2.0f}, {75, 10.5f, 10.0f, 2.0f}, {90, 10.5f, 10.0f, 2.0f},
        {100, 10.0f, 9.5f, 2.0f}, {108, 9.0f, 9.0f, 2.0f},  {114, 8.0f, 8.0f, 2.0f},  {120, 7.0f, 7.0f, 2.0f},
    };
    dk_body(a, 36, 0, 0, 0, fuselage);
    a.fuse_cd = 0.12f;

    dk_gear(a, {52, 0, -9.0f, 20, 6.0f, 1.5f, 200000, 20000});
    // the main gear behind the centre of gravity (80 ft): on the ground the
    // orbiter stands on its three wheels, not on its tail
    dk_gear(a, {53, -11.0f, -9.0f, 84, 6.5f, 2.2f, 500000, 50000});
    dk_gear(a, {54, 11.0f, -9.0f, 84, 6.5f, 2.2f, 500000, 50000});
    a.gear_retract = 1;
    for (int g = 0; g < ACF_GEAR_DIM; ++g) a.gear_cyc_time[g] = 4;
    a.nw_steerdeg1 = 20;
    a.nw_steerdeg2 = 5;
    a.nw_cutoff_speed = 30;
    a.h_eqlbm = 16;

    a.Vso = 170;
    a.Vs = 180;
    a.Vle = 300;
    a.Vno = 400;
    a.Vne = 450;
    a.Mmo = 0.95f;
    a.Gpos = 3.0f;
    a.Gneg = 1.0f;
    a.m_empty = 170000;
    a.m_max = 220000;
    a.m_fuel_tot = 0;
    a.cgY = 0.0f;
    a.cgZ = 80.0f;
    a.num_tanks = 0;
    a.peX = -2.0f;
    a.peY = 6.0f;
    a.peZ = 12.0f;
}

// Empties the panel slots holding instrument types lo..hi.
void dk_panel_remove(int lo, int hi)
{
    acft_struct& a = pln[0];
    for (int s = 0; s < ACF_INS_DIM; ++s)
        if (a.ins_type[s] >= lo && a.ins_type[s] <= hi) a.ins_type[s] = -1;
}

bool dk_panel_has(int lo, int hi)
{
    for (int s = 0; s < ACF_INS_DIM; ++s)
        if (pln[0].ins_type[s] >= lo && pln[0].ins_type[s] <= hi) return true;
    return false;
}

// Puts instrument type t of face w x h centred on (x, y) in the first free
// slot.
void dk_panel_add(int t, float x, float y, float w, float h)
{
    acft_struct& a = pln[0];
    for (int s = 0; s < ACF_INS_DIM; ++s)
        if (a.ins_type[s] < 0) {
            a.ins_type[s] = t;
            a.ins_x[s] = x;
            a.ins_y[s] = y;
            a.ins_size[s] = 1.0f;
            a.ins_delx[s] = w;
            a.ins_dely[s] = h;
            return;
        }
}

// Fits the stock panel to the design: no flap handles without flaps, no
// speed-brake handles without speed brakes (a brake area or a speed-brake
// element), no landing-light switch without landing lights, no autobrake
// button without autobrakes, no gear handle on fixed gear; a gear handle
// for retractable gear where the stock panel has none (in the free space
// right of the engine gauges); an HSI on Nav 1 or 2 takes its nav selector
// (on the turbine helicopter's panel, where its gear and flap handles were).
void dk_panel_fit()
{
    const acft_struct& a = pln[0];
    if (!a.flapEQ) dk_panel_remove(62, 65);
    bool sbrk = a.brake_area > 0.0f;
    for (int en = 0; en < ACF_PART_DIM; ++en) sbrk = sbrk || ck_any_element(a, en, a.sbrk);
    if (!sbrk) dk_panel_remove(56, 57);
    if (!a.has_lanlite1 && !a.has_lanlite2 && !a.has_lanlite3) dk_panel_remove(1, 1);
    if (!a.autofbrkEQ) dk_panel_remove(5, 5);
    if (!a.gear_retract) dk_panel_remove(20, 21);
    if (a.gear_retract && !dk_panel_has(20, 21)) dk_panel_add(20, 900, 156, 32, 64);
    const bool hsi = dk_panel_has(116, 121) || dk_panel_has(167, 169) || dk_panel_has(188, 188) ||
                     dk_panel_has(191, 191) || dk_panel_has(415, 415);
    if (hsi && !dk_panel_has(24, 25)) dk_panel_add(24, 960, 60, 48, 48);
}

// The stock panels' own places for faces the default layouts crowd: a slot
// of the type at the first place moves to the second. The turbine panel's
// autopilot buttons (30 by 18 lit) stand 25 and 18 apart there, each over
// its neighbours: in a grid 32 by 20 apart instead, its columns the lateral
// modes, the vertical modes and the navigation source, between the ADF
// heads and over the clock. The airliner panel's map-mode selector (its
// face 12 either side of the centre: the buttons 2 below it, their names
// over them) rises 4 clear of the ECAM page selectors under it.
struct dk_panel_move {
    int type;
    float x, y, to_x, to_y;
};
const dk_panel_move k_panel_moves[] = {
    {246, 842, 140, 846, 140}, {252, 867, 140, 846, 120}, {255, 892, 140, 878, 140}, {258, 892, 122, 878, 120},
    {261, 892, 104, 878, 100}, {267, 917, 140, 910, 140}, {270, 917, 122, 910, 120}, {192, 413, 385, 413, 389},
};

void dk_panel_tidy()
{
    acft_struct& a = pln[0];
    for (int s = 0; s < ACF_INS_DIM; ++s)
        for (const dk_panel_move& m : k_panel_moves)
            if (a.ins_type[s] == m.type && a.ins_x[s] == m.x && a.ins_y[s] == m.y) {
                a.ins_x[s] = m.to_x;
                a.ins_y[s] = m.to_y;
                break;
            }
}

// What the aircraft editor fills in whenever it opens and saves a design,
// so that a design saved unchanged is the same file: the reader's stand-ins
// for values left at 0, the equipment and cockpit kind the design check
// takes from the panel, and no weapon under edit (the editor's own slot,
// body part 32, which an opened aircraft does not bring along).
void dk_as_the_editor_saves()
{
    acft_struct& a = pln[0];
    acf_read_fixups(&a);
    ck_cockpit_type(a);
    ck_equipment(a);
    const int part = ACF_WPN_BODY_PART + ACF_WPN_DIM - 1;
    a.body_r[part] = 0.0f;
    std::memset(a.body_X[part], 0, sizeof a.body_X[part]);
    std::memset(a.body_Y[part], 0, sizeof a.body_Y[part]);
    std::memset(a.body_Z[part], 0, sizeof a.body_Z[part]);
}

// The editor hangs each nacelle (37 + k) on its engine's reference point:
// the nacelles are moved there with their shapes kept where they were drawn.
void dk_nacelles_on_engines()
{
    acft_struct& a = pln[0];
    for (int k = 0; k < ACF_ENGN_DIM; ++k) {
        const int n = 37 + k;
        const float dx = a.Xarm[n] - a.Xarm[k], dy = a.Yarm[n] - a.Yarm[k], dz = a.Zarm[n] - a.Zarm[k];
        if (!a.part_eq[n] || (dx == 0.0f && dy == 0.0f && dz == 0.0f)) continue;
        for (int s = 0; s < ACF_STATION_DIM; ++s)
            for (int p = 0; p < ACF_POINT_DIM; ++p) {
                a.body_X[n][s][p] += dx;
                a.body_Y[n][s][p] += dy;
                a.body_Z[n][s][p] += dz;
            }
        a.Xarm[n] = a.Xarm[k];
        a.Yarm[n] = a.Yarm[k];
        a.Zarm[n] = a.Zarm[k];
    }
}

// The values the editor derives on its frames, taken to where a further
// frame changes nothing (the resting height and pitch and the blade sweep
// move a step a frame): false when they do not settle.
bool dk_derived_as_the_editor()
{
    init_con_constants();
    mnw.prd = 0.05f;  // the editor's frame before it has timed one
    // the editor hangs the wheels on their undeflected legs
    const int32_t program = mnw_program;
    mnw_program = MNW_FRAMEFORGE;
    struct restore {
        int32_t was;
        ~restore() { mnw_program = was; }
    } restore_program{program};
    static acft_struct last;
    for (int frame = 0; frame < 20000; ++frame) {
        last = pln[0];
        // a frame of the editor: the design derived, its drawing built and
        // posed
        design_derive_parts();
        design_derive_values();
        load_plane_geo(0, 0, 0, 0);
        update_def_angles(0);
        if (std::memcmp(&last, &pln[0], sizeof last) == 0) return true;
    }
    std::fprintf(stderr, "datakit: the derived values of %s do not settle (resting height %g ft, pitch %g deg)\n",
                 pln[0].tailnum, double(pln[0].h_eqlbm), double(pln[0].the_eqlbm));
    return false;
}

// Writes pln[0] with its stock panel fitted to it, or with the panel of its
// own the design laid out (own_panel).
bool dk_write(const std::string& root, const char* folder, const char* file, bool own_panel = false)
{
    const std::string dir = root + folder;
    if (!dk_make_dir(dir)) return false;
    const std::string path = dir + "/" + file;
    char C_path[str_dim];
    if (!dk_c_path(path, C_path, 4)) return false;  // room for ".acf"
    if (!own_panel) dk_panel_slots();
    else if (!dk_panel_on_picture(file)) return false;
    dk_panel_fit();
    dk_panel_tidy();
    dk_nacelles_on_engines();
    if (!dk_derived_as_the_editor()) return false;
    dk_as_the_editor_saves();
    if (!write_acf_file(C_path)) {
        std::fprintf(stderr, "datakit: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool dk_aircraft(const std::string& root)
{
    dk_trainer();
    pln[0].has_litemap_tex = 1;  // its lit paint stands beside it (dk_paint)
    if (!dk_write(root, "Aircraft/General Aviation/Quenmark Trainer", "Trainer.acf")) return false;
    dk_airliner();
    if (!dk_write(root, "Aircraft/Heavy Metal/Quenmark Airliner", "Airliner.acf")) return false;
    // the aircraft of the scenario starts, under the names and folders the
    // simulator loads them from (the controllers send the tanker on request)
    dk_tanker();
    if (!dk_write(root, "Aircraft/Heavy Metal/KC-10", "KC-10.acf")) return false;
    dk_tow_plane();
    if (!dk_write(root, "Aircraft/General Aviation/Columbia 400-Turbo-HITS", "Columbia 400.acf", true)) return false;
    dk_drop_carrier();
    if (!dk_write(root, "Aircraft/Heavy Metal/B-52H Stratofortress", "B-52H Stratofortress.acf")) return false;
    dk_orbiter();
    if (!dk_write(root, "Aircraft/Mega-Planes!/Space Shuttle", "Shuttle Orbiter.acf")) return false;
    dk_twin();
    if (!dk_write(root, "Aircraft/General Aviation/Quenmark Twin", "Twin.acf", true)) return false;
    dk_business_jet();
    if (!dk_write(root, "Aircraft/Business Jets/Quenmark Business Jet", "BusinessJet.acf")) return false;
    dk_helicopter();
    if (!dk_write(root, "Aircraft/Helicopters/Quenmark Helicopter", "Helicopter.acf")) return false;
    return true;
}
