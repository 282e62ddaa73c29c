// The cockpit panel's utilities.
#ifndef P_UTILS_H
#define P_UTILS_H
#include "KQ_HOOKS.h"

// The current instrument: while the panel runs a slot, its type and size
// (the drawing origin of mnw sits on the slot's centre).
extern int ins_type;
extern float ins_size;

// ------------------------------------------------------------ panel picture
// Composes the nine panel pictures of the user's aircraft (pln[0],
// set.plane_path[0]) into cockpit_array with set.has_panel, the equipment
// flags and the lever-group centres: the aircraft's own "<file>_panel..."
// bitmaps, or for the forward view the stock panel of its cockpit type with
// every face pasted at its slot. A slot whose position or size is not a
// number is left out with a line in "Error.out".
void compose_panel_pictures();
// The size a slot's face and live parts are drawn at: its ins_size, or 1
// outside 0.25..4 (as the bitmap reader pastes the face).
float panel_slot_size(int s);

// ------------------------------------------------------------ sprites
// Needle kind ins_type (15..89) with its pivot at (x, y) of the current
// instrument, turned angle degrees clockwise from straight up; position and
// needle scale with ins_size.
void plot_INS_needle(float x, float y, float angle, int ins_type);
// The handle sprite of the current instrument type in `state`, centred on
// (x, y), unscaled position.
void plot_INS_handle(float x, float y, int state);
// label, then val with dig digits and dec decimals, on an ECAM display.
void plot_CC_ecam(float x, float y, const char* label, float val, int dig, int dec);

// ------------------------------------------------------------ Morse ident
// The ident in play: slot kinds (9 silent or played, 10 dot, 11 dash) and
// their start times in msc.time_run seconds.
constexpr int IDENT_SND_DIM = 24;
extern int id_in_prog;
extern int type_snd[IDENT_SND_DIM];
extern float time_snd[IDENT_SND_DIM];
void add_dot(int* type_snd, float* time_snd, int n);
void add_das(int* type_snd, float* time_snd, int n);
void add_qui(int* type_snd, float* time_snd, int n);
// One step of the ident of the station on the audio panel's receiver: the
// dots and dashes of its first four letters (buffers 42, 43), every 5 s.
void update_ident();
// The engine the next gauge of the current instrument type's kind shows;
// advances *current (-1 at the start of a frame).
int get_next_eng(int* current);

// ------------------------------------------------------------ power
// Battery voltage available to the user's aircraft: 0 with the battery
// switch off, else the charge of the batteries of its engines (engine 0's
// alone on an aircraft without engines).
float tot_volt_avail();
// 1 while the electrical system works (failure 36 not failed, some voltage).
// (esys_working: one of the shell's hooks, KQ_HOOKS.h)
// 1 while the avionics have power: the electrical system works and the
// avionics switch is on.
int avio_working();
// 1 when a gyro has lost its drive: a vacuum gyro (is_vac) while the vacuum
// does not work now, *fail_rat the time since it last worked over 180 s; an
// electric gyro below 0.5 V, *fail_rat 1 - 2 x the voltage. *fail_rat is
// left alone while the drive works.
int fail_vac_elec(int is_vac, float* fail_rat);
// The shake to add to a vacuum gyro's reading at frequency k (rad/s) during
// the 4 s after the vacuum returned, on the ground with piston engine 0
// running; 0 otherwise.
float gyro_wiggle(float k);

#endif
