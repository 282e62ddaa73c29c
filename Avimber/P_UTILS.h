// The cockpit panel's utilities.
#ifndef P_UTILS_H
#define P_UTILS_H

// Composes the nine panel pictures of the user's aircraft (pln[0],
// set.plane_path[0]) with its equipment flags and lever-group centres.
void compose_panel_pictures();

#endif
