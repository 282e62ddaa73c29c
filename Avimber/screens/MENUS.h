// The menu commands of the simulator.
#ifndef MENUS_H
#define MENUS_H

#include <cstdint>

// The settings screens that a plain menu command opens (the maps and the
// airport diagrams set their kind first, the flight-plan form opens from
// the controllers' request list).
struct menus_screen {
    int32_t code, screen;
};
inline constexpr menus_screen k_menus_screens[] = {
    {1, 29},    {208, 3},   {300, 4},   {301, 5},   {303, 6},   {304, 7},   {305, 8},
    {306, 9},   {308, 10},  {309, 11},  {310, 12},  {311, 13},  {313, 14},  {314, 15},
    {316, 16},  {317, 17},  {318, 18},  {319, 19},  {320, 20},  {322, 21},  {323, 22},
    {325, 23},  {400, 24},  {407, 25},  {409, 2},   {411, 26},
};

// The airport of the world table whose identifier equals id in its first
// four characters, the last match winning; -1 when none does.
int32_t menus_apt_with_id(const char* id);

// The start airport saved in the preferences: the airport whose identifier
// is msc.loc_apt_id becomes msc.loc_apt_wrl (with none the index kept from
// the preferences stays), its first runway msc.loc_rwy_wrl, the user's
// aircraft goes to that runway's centre and the region reference is set
// around it. An airport index or a first runway outside the tables leaves
// the start runway and position as they are.
void get_basic_specs_with_apt_ID();

// The situation (use 4) or replay (use 5) file at path, written with the
// user's aircraft named relative to the program folder when it lies there
// (else by its whole path); 1 when the whole file was written.
int32_t menus_write_situation(int32_t use, char* path);
// Reads the situation (use 4) or replay (use 5) file at path, named name,
// and starts from it: the pilot's machine is told (IP slot 9), the aircraft
// loaded from the program folder, the region loaded and the flight started;
// a replay is then stopped at its start. A file of another format, or one
// whose aircraft path is empty, absolute or climbs out of the program
// folder, gives the wrong-format notice, keeps the aircraft path and
// answers 0.
int32_t menus_load_situation(int32_t use, const char* name, char* path);
// The text window (code 712) or the checklist (715) from the text file at
// path: at most 4999 characters, or 200 lines of at most 148 characters.
void menus_read_text(int32_t code, const char* path);

// APPLICATION_handlemenu(code), declared with the shell's hooks in Kq_MNW.h,
// is the simulator's command dispatcher: screens, starts at airports,
// runways, navaids and the special starts, situations and replays, the
// planet, quit, views and zoom, toggles, help notices, tests and presets.
// A start code whose airport or runway is outside the tables is written to
// "Error.out" and ignored.

#endif
