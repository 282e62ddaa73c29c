// Avimber: the program's main routine.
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

#endif
