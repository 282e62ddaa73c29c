// Loading the airport, runway, navaid and fix tables from the planet's data
// lists ("apt.dat", "nav.dat", "fix.dat" in ear_path or mar_path) and the
// airport lists of the custom scenery folders (cus_path).
#ifndef INITNAV_H
#define INITNAV_H

// Fills every world table afresh. On Earth navaid entries 0..3 stay for the
// ships. Airports of the custom scenery folders replace the default ones of
// the same identifier (the folder first by name wins); a replaced airport
// keeps its index with an empty identifier and an empty runway range
// (apt_lo_ind 0, apt_hi_ind -1). Last, the GPS selections are brought into
// their tables.
void read_aptnavfix_dat();

// Opens the planet folder's list `name` as a text file of version 600 on the
// input stream in use; a missing or broken file ends the program with its
// alert.
void open_aptnavfix_dat(char* name);

// Reads airport records from the open file up to record 99 and appends them
// to the tables. A runway, tower or ramp record before the file's first
// airport record is skipped with a line in "Error.out".
// These readers stop at a full table (the end of the program for its own
// lists) and at a list from outside that was refused (KQ_FILE.h).
void read_apt_dat();

// Reads navaid records ("nav.dat": the type, then the line) from the open
// file up to type 99 and appends them to the navaid table.
void read_nav_dat();

// Reads fixes ("fix.dat": latitude, longitude, name) from the open file up
// to a latitude of 99 and appends them to the fix table.
void read_fix_dat();

// Completes the airport apt_wrl_max: five generated taxiway and apron
// records for each paved runway over 600 m when it has no taxiway of its
// own, and a tower viewpoint and ramp start where it has none.
void finish_apt();

#endif
