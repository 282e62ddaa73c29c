// Terraforge: writing the edited scenery square, the packed position code of
// its points, and the clean-up of its node mesh.
#ifndef QUENMARK_WRL_PROCS_H
#define QUENMARK_WRL_PROCS_H

#include <cstdint>

// what 200: writes the edited square's scenery file (version 650) into the
// custom scenery folder it came from, else into the planet's folder; the
// ten-degree folder must exist. Every linear-feature point is checked before
// the file is opened: one outside the square gives an information alert and
// nothing is written. A point of lists 0..3 and 5 whose code would read as
// the list's end (99) or a chain end at code 0 (which cannot be negated) is
// moved one code step east first, with one line in "Error.out". The dirty
// flag is cleared only when the whole file was written.
// 204: the planet's airport list "apt.dat", airports sorted by name without
// regard to case (equal names keep their order), each with its runways, tower
// and ramp start; the runway table is rebuilt in the new airport order.
// 205: the navaid list "nav.dat", navaids sorted by type and then name (case
// significant, stable); identical navaids are named in "Error.out", shown in
// one information alert and written all the same. Each list's dirty flag is
// cleared only when the whole file was written.
void write_anything(int32_t what);

// Reads the square whose south-west corner is set.map_lat_file,
// set.map_lon_file (the custom scenery folders in name order first, then the
// planet's folder; versions 650, 631, 61 and 6): nodes, objects, linear
// features and custom texture names (all 0: the nodes only). A square
// without a file is flat sea. A damaged file (cut short, points outside the
// square or beyond a list, objects beyond the tables, names that leave their
// folder, unknown land uses) keeps what could be read, gives one information
// alert and opens the square view-only: a save of the square is refused with
// an alert naming the file, which stays as it is. Nonzero when a file was
// read.
int32_t read_terrain(char all);
// The damaged file of the square read last, which is open for viewing only;
// null when the square read whole.
const char* square_damaged_path();

// Reads the square, then the planet's airport and navaid lists.
void init_planet();
// The planet's airport list "apt.dat" (airports, runways, tower viewpoints,
// ramp starts) and navaid list "nav.dat" into the world tables; a list that
// does not open ends the program with its alert (the program's own data).
void read_airports();
void read_navaids();
// The save question for the square (200), the airport list (204) or the
// navaid list (205) when dirty: 1 to go on (saved or not to be saved), 0 to
// stay (cancelled, or the save failed).
int32_t handle_save(int32_t what, int32_t dirty, int32_t allow_cancel);
// Copies record src over record dst: kind 0 navaid, 1 airport, 10 runway.
void cop_aptrwynav(int32_t kind, int32_t dst, int32_t src);
// Inserts (add 1) or deletes (add 0) the airport at set.apt_index (kind 1)
// or the runway at set.rwy_index (kind 10); nested 1 skips the guards.
void adddel_aptrwy(int32_t kind, int32_t add, int32_t nested);

// The editor's object builder: a master at (lon, 0, lat, value) unless
// no_master (a new one unless reuse_master), sharing the object of an equal
// key (path, and the tens of metres of height when above 0). A new object
// takes type; a type-8 object reads its object file (no textures) and stays
// without geometry when the file is missing. The object index, or -1 when
// the tables are full (logged).
int build_obs(float lon, float lat, float value, float height, const char* path, int type, int reuse_master,
              int no_master);
// Lowers every corner of each wet quad to the quad's lowest corner, in four
// passes; 1 when any node was lowered.
int32_t flatten_water();

// The position code of a point relative to a square's south-west corner:
// intround((lat - lat0) x 9999) x 10000 + intround((lon - lon0) x 9999).
int32_t lat_lon_to_code(float lat, float lon, float lat0, float lon0);

// Puts the node mesh of the edited square in order (longitudes rising west
// to east, latitudes south to north, with "Bad file!" when anything moved)
// and pins the border nodes onto the square's edges.
void clean_terrain();

#endif
