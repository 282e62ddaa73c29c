// The panel GPS (update_GPS, declared with the other instruments in
// KQ_PANEL.h) and what the flight-plan head shares with it.
#ifndef P_UPDATE_GPS_H
#define P_UPDATE_GPS_H

// What the GPS up and down buttons change: 0 the destination through its
// table, 1..5 that character of the identifier. One copy for every GPS slot
// and the cockpit console, kept for the run.
extern int scroll_mode;

// The highest index in use of the table of a destination kind (1 airports,
// 11 fixes, any other the navaids), -1 for an empty table.
int gps_last_index(int kind);
// The entry lies in the used part of its kind's table (never for kind 13,
// the user-defined fix, which has no table).
bool gps_entry_ok(int kind, int index);
// Minutes to go over dis metres at v m/s: the speed taken as 1 m/s at
// least, the result 0..999.
float gps_time_to_go(float dis, float v);

#endif
