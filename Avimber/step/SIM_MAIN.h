// Avimber: the program's main routine, its start-up and the aircraft snapshot.
#ifndef SIM_MAIN_H
#define SIM_MAIN_H

#include <cstdint>

// Picks an aircraft file for other-traffic slot i (1..7) and loads it: from
// the aircraft folder down through sub-folders (at random for slot 1, the
// "General Aviation" folder for slots 2 to 4 and the "Heavy Metal" folder
// for slots 5 to 7 wherever a level has one) to the first folder holding
// aircraft files, each of which is loaded in name order so that the last
// stays. An empty folder starts the walk again from the top; the eleventh
// restart ends the program with an alert.
void sim_pick_other_plane(int32_t i);

// Where other traffic waits until the traffic model places it: far outside
// its square around the user's aircraft (x and z, m; the float 9900000256).
inline constexpr float SIM_PARKED_XZ = 9.9e9f;

// Zeroes the records the simulator starts from: the region's land use, the
// custom texture names, the network payloads, then flt, atm, env, scn, nav,
// pat, set, msc, rel, atc, fpl and spe, in that order.
void sim_clear_records();
// Brings the simulator up after the records are cleared: window and shell,
// general loads, preferences, the user's aircraft and the other traffic,
// navigation data, start airport, logbook, joysticks, hardware output,
// region, textures, the first flight, the real-weather check, the first-run
// notice and the first screen. Each step is named on the progress screen.
// A quit asked for during the start-up (the window closed) ends it at the
// next step, and the program goes to its shut-down.
void sim_start_up();
// Loads an aircraft into each other-traffic slot the plugin manager lets us
// fly (slots 1..7 without one) and parks it at SIM_PARKED_XZ.
void sim_load_other_traffic();
// 1 when a real-weather file "metar.rwx" is in the program folder.
int32_t sim_has_real_weather();
// On the first start only (no marker file at eul_path): the notice where the
// licence is, then the marker.
void sim_first_run_notice();
// The screen the simulator opens with: flying (0), the quick-flight screen
// (23) when mnw.start_qfl is set, the network screen (5) when any of IP
// slots 1..11 is on.
int32_t sim_first_screen();

#endif
