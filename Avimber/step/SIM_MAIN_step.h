// The simulator's application step (APPLICATION_update, declared with the
// shell in Kq_MNW.h) and the cycle of one aircraft within it.
#ifndef SIM_MAIN_STEP_H
#define SIM_MAIN_STEP_H

#include <cstdint>

// One frame of aircraft p (0..7; any other slot does nothing): its geodetic
// position; for the user's aircraft (0) the velocity in the axes at the
// aircraft, the indicated altitude, the region shift and the ground under
// it; one updater (network, the user's controls, the replay or the traffic
// model) and the surface deflections; the user's integration; wheels and
// tyre bursts, exhaust, condensation and spray puffs, tyre smoke and rolling
// sounds, take-off rockets, the jettison cloud and the propellers' drawing
// angles. For the user's aircraft then the sounds, and with avionics power
// the marker beacons, warning horn, rain, caution, radio chatter,
// controllers, ground-proximity and altitude calls. An empty slot (its
// design could not be built) is left where it is parked.
void update_plane_cycle(int p);

// The computer's clock into msc: local time of day hour:minute:second,
// day of the year from the month (0 January) and its day (every month
// counted as 30 days, 1 January day 0), and the zulu time from the user's
// longitude in whole hours, within 0..86400 s.
void app_clock_from_calendar(int month0, int mday, int hour, int minute, int second);

#endif
