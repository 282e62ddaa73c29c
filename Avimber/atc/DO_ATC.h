// The controllers' words: phrase builders that write numbers and call signs
// the way they are spoken, the runway in use and the airport information
// (ATIS or AWOS), the answers to the pilot's requests with radar vectors to
// an approach, the flight plan's phases from clearance to the ramp
// (handle_plan and controller_respond are declared with the aircraft step's
// calls in Kq_MNW.h), the request list, and the carrier's landing signal
// officer.
//
// Every builder appends to a text of str_dim (500) characters unless it
// says otherwise, and stops at 499 characters without complaint, so a long
// call sign or name gives a cut text, never an over-long one. Headings,
// frequencies, squawks and runway numbers are written digit by digit with
// blanks between; call-sign characters as words of the phonetic alphabet.
#ifndef DO_ATC_H
#define DO_ATC_H

#include <cstdint>
#include "KQ_HOOKS.h"

inline constexpr int ATC_CALLSIGN_WORD = 40;  // characters of the call-sign word kept

// Appends src to dst, stopping at 499 characters.
void atc_app(char* dst, const char* src);

// Writes the phonetic word of c (upper-case letters and digits) into out;
// every other character gives "". out takes at least 9 characters.
void get_phonetic(char c, char* out);
// Writes the call sign into dst. ours 1: the user's call-sign word (cut to
// 40 characters), a blank and the spelled tail number of the user's
// aircraft; ours 0: a random five-character tail, spelled. The first
// character of the tail is never spoken, blanks are skipped, and every other
// character adds its word (if any) and a blank.
// (start_command_string: one of the shell's hooks, KQ_HOOKS.h)
// A random traffic type: below 10000 ft a light aircraft, else a twin,
// turboprop, jet or airliner.
void app_rand_plane(char* dst, float alt);
// "1 2 1 point 5 0" for (121, 50).
void app_freq(char* dst, int mhz, int hundredths);
// Four random octal digits: "4 0 7 1".
void app_squawk(char* dst);
// The heading rounded to the nearest multiple of step, 0 spoken as 360:
// "0 9 0".
void app_heading_string(char* dst, int hdg, int step);
// "turn right heading " or "turn left heading " (relative to the user's
// aircraft's magnetic heading), then the heading phrase.
void app_turn_string(char* dst, int hdg, int step);
// "altimeter 29.92", or with metric pressure "area QNH 1013".
void app_altimeter_string(char* dst, float inhg);
// "Wind calm", "Wind light and variable", or the full wind phrase with
// variation and gust; all in degrees and knots.
void app_wind_string(char* dst, int dir, int spd, int var, int gust);
// "runway 2 8 left": the runway in use at airport apt and its end.
void app_current_rway_string(char* dst, int apt, int use_metar);

// The runway in use at airport apt: its index, its direction (1 toward its
// own heading, -1 the opposite end), whether an ILS or localizer within 5 nm
// decided it and that navaid's index (left unchanged when none). use_metar
// lets the real weather give the wind. An airport index out of range, or an
// airport without runways in the table, leaves every output unchanged with
// one line in "Error.out".
void get_active_rway(int apt, int* rwy, int* dir, int* has_ils, int* nav, int use_metar);
// The spoken information of airport apt with information letter `letter`
// into text (str_dim characters); "" for a bad airport (one line in
// "Error.out").
void get_ATIS(int apt, char letter, char* text, int use_metar);

// ---------------------------------------------------------------- dialogue
// The controller's answer to one request text ("WIN", "MIS", "DEC", "TAN",
// or "request TAX" .. "request PAR" followed by an airport or navaid name),
// spoken with the user's call sign. `target` is the airport (taxi to
// landing) or navaid (ILS, localizer, precision radar) table index the
// request is for, -1 when the caller has only the name: then the table is
// searched for that name from index 0. controller_respond(command) is
// controller_respond_at(command, -1); while radar vectors run, the regular
// call with atc.command_string keeps the index of the first call, as long as
// that entry still carries the name (else the vectoring ends with one line
// in "Error.out").
void controller_respond_at(const char* command, int target);
// Radio traffic for other aircraft, now and then for ours: 1 when it has just
// vectored the user's aircraft around traffic, else 0. ours_ok lets a call be
// for us, freq_ok lets it be a frequency change. Silent (0) while the last
// message still shows.
int make_random_call(int ours_ok, int freq_ok);

// ---------------------------------------------------------------- request list
// The request list in the 1024 x 768 design space: click 0 draws the open
// page, click 1 acts on the selected row or entry (the row states are those
// of the last drawing).
void plot_atc_options(int click);
// 1 when airport or navaid k belongs on the list page atc.menu_level.
int use_apt(int k);
int use_nav(int k);
// The state of main-page row `row` (0..22) at the last drawing: 0 hidden,
// 1 shown, 2 highlighted as the suggested next step; 0 outside the page.
int atc_row_state(int row);

// The landing signal officer: once per call (every 5 s) at most one call to
// the user's aircraft on final to the carrier.
void LSO_respond();

#endif
