// The instrument routines of the cockpit panel, by instrument type. The panel
// frame runs one of them for every occupied slot, with the slot's type and
// size in the current-instrument context and the drawing origin moved to the
// slot's centre; each draws its moving parts and answers the mouse in the
// same call.
#ifndef KQ_PANEL_H
#define KQ_PANEL_H

#include "KQ_HOOKS.h"

// The fifteen annunciator values, the master caution timeout and the
// annunciator test, once per panel frame.
void annunciator_values();
void update_annunciator(int en);
// 1 when engine en's bit (2^en) is set in the annunciator mask, en 0..7; else 0.
int ann_code_eng(int code_to_mod, int en);

void update_starter_HM(int w);
void update_rhe();
void update_econs(int e, float ins_dely);
void update_flaps();
void update_airspeed();
void update_AOA();
void update_arthoriz(int side);
void update_altitude();
void update_turn();
void update_needle();
void update_slip(float offset);
void update_compass();
void update_DG_HSI(int side);
// The course arrow, deviation bar, TO/FROM flag and glide-slope pointers of
// the current HSI or course element, the card turned to heading psi.
void update_loc_gls(float psi);
void update_VVI();
void update_VOR_GS(int nav);
void update_RMI_ADF();
void update_EFIS_element();
void update_EFIS_map();
void update_EFIS_mode();
void update_HITS(int index);
void update_orb_prim();
void update_orb_horz();
void update_orb_vert();
void update_ECAM_display();
void update_ECAM_mode();
void update_rad_audiopanel();
void update_markers();
void update_navcomadf(int w, int nav, int com, int adf, int ff);
// Frequency steppers: inc added to part 1 (whole MHz) or part 2 (hundredths)
// of a nav or com frequency in hundredths of a MHz, or to the hundreds (1),
// tens (2) or units (3) digit of an ADF frequency in kHz, each wrapped.
void NAVinc(int* freq, int inc, int part);
void COMinc(int* freq, int inc, int part);
void ADFinc(int* freq, int inc, int part);
// Transponder stepper: inc added to digit `part` (1 thousands .. 4 units) of
// the four-digit octal code, that digit wrapped within 0..7.
void XPNinc(int* code, int inc, int part);
void update_DME();
void update_otto();
void update_eng_asi(int ins_type, float dx, float dy, int en, int ec_type);
void update_mini_eng(int en);
void update_Gmeter();
void update_strmscope();
void update_radalt();
void update_totenergy();
void update_suction();
void update_stall();
void update_clock();
void update_fuel(int* en);
void update_thermo();
void update_hobbs();
void update_FMS();
void update_beacon_mute();
void update_gear_mute();
void update_cabin_press();
void update_weapon_console();
void update_asi_trend();

#endif
