// Meteoforge, the weather briefing tool: its state, the weather values of
// the last lookup, the four briefing paragraphs and the routines that fill
// them.
//
// The simulator's set (settingstruct) lives in the shared library under
// that name, so this program's record lives in its namespace:
// meteoforge::set.
#ifndef QUENMARK_BRI_MAIN_H
#define QUENMARK_BRI_MAIN_H

#include <cstdint>

inline constexpr int BRI_TEXT = 500;  // names, paths and paragraphs

struct bri_set_struct {
    char    plane_name[BRI_TEXT];  // aircraft file name; "untitled.acf" until one is known
    char    plane_path[BRI_TEXT];  // its full path (or relative to the program folder); empty: none
    int32_t dep;                   // departure airport, index into the airport table
    int32_t arr;                   // arrival airport
    float   alt;                   // planned altitude, ft
    float   Vcruise;               // cruise speed, kt
    char    apt_id_str[5];         // airport identifier read from the simulator's preferences
};

namespace meteoforge {

extern bri_set_struct set;

// The weather of the last lookup. wxr_z_time holds seconds of the day.
extern float   wxr_z_time;
extern int32_t wxr_cld_type[2];
extern float   wxr_cld_base[2], wxr_cld_tops[2];  // m above the airport
extern float   wxr_vis;                            // m; 0 or less: not reported
extern int32_t wxr_obs_vis, wxr_obs_den;
extern float   wxr_temp, wxr_dewp;                 // deg C
extern float   wxr_wnd_dir, wxr_wnd_spd, wxr_wnd_gus;
extern float   wxr_baro;                           // inHg; 0 or less: not reported

// The observation time the simulator's preference file gave (seconds of
// the day), 0 when the weather does not come from it.
extern float pref_z_time;

// The briefing: request, departure, en route, destination.
extern char req[BRI_TEXT], dep[BRI_TEXT], enr[BRI_TEXT], arr[BRI_TEXT];

// Reads the Earth folder's "apt.dat" into the world tables. A missing file
// shows the information alert and ends the program with the scanning error.
void read_airports();
// The type-0 read of the simulator's general preference file at path (only
// what this program uses, by position); 1 when the weather came from it.
int32_t read_sim_prefs(const char* path);
// Reads plane_path into aircraft slot 0 and derives Vcruise; an aircraft
// that cannot be read leaves Vcruise 0.
void prep_plane();
// The four paragraphs afresh.
void make_the_report();
// Looks up the weather at (lat, lon) and appends its sentences to text;
// which: 0 departure, 1 en route, 2 destination. Answers the station found,
// -1 when none was.
int32_t spit_a_field(float lat, float lon, char* text, int32_t which);
// Appends add to paragraph text, cut so that text keeps at most 499
// characters.
void bri_append(char* text, const char* add);
// Writes "Meteoforge.txt" in the working folder; 1 when it was written, 0
// (the file as it was, the save alert shown) when it was not.
int32_t write_briefing();

}  // namespace meteoforge

#endif
