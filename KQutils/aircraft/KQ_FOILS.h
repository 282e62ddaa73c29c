// Airfoils: the curve functions that turn an airfoil's parameters into lift,
// drag and moment coefficients, the 721-row tables built from them, and the
// airfoil file (".afl", text): reading every accepted version, writing the
// current one (650), finding the file of one of a part's four airfoils, and
// the parameters of a new airfoil.
#ifndef QUENMARK_KQ_FOILS_H
#define QUENMARK_KQ_FOILS_H

#include <cstdint>

#include "KQ_TYPES_acft.h"
#include "KQ_HOOKS.h"

inline constexpr int AFL_FILE_VERSION = 650;  // the version written
inline constexpr int AFL_DEVICE_CODE  = 1234; // first number of the third line

// Angle of attack of table row n, degrees: -180..-21 in 1-degree steps (rows
// 0..159), -20.0..20.0 in 0.1-degree steps (160..560), 21..180 (561..720).
float ret_alpha(int n);

// Coefficients of table slot [part][i][j] of aircraft p at alpha (degrees)
// from the slot's lift line (clM, clB) and the aircraft-wide curve
// parameters. ret_cl and ret_cm are 0 outside -20..20 degrees.
float ret_cl(float alpha, int p, int part, int i, int j);
float ret_cd(float alpha, int p, int part, int i, int j);
float ret_cm(float alpha, int p);

// Fills the three 721-row tables of slot [part][i][j] of aircraft p.
void generate_cl_cd_cm(int p, int part, int i, int j);

// A new airfoil: the default parameters in slot [0][0][0] of aircraft 0, the
// editor's state for a new airfoil (APPLICATION_foil_new), and its tables.
void reset_to_default();

// Writes slot [part][i][j] of aircraft p as a version 650 airfoil file. The
// last three characters of path are lower-cased in place. Returns 1 when the
// file was written, 0 when it could not be created (the file layer has shown
// its alert).
int write_out_foil(char* path, int p, int part, int i, int j);

// Reads an airfoil file of version 650, 641, 363 or 613 into slot
// [part][i][j] of aircraft p and the aircraft-wide parameters; *alpha_max
// receives almax. Returns 0, with the record unchanged, when the file is
// missing, of another version, or its numbers or rows do not parse. A file
// whose third line does not start with 1234 ends the program with an alert.
int read_in_foil(const char* path, int p, int part, int i, int j, float* alpha_max);

// Why an airfoil file was not read.
inline constexpr int FOIL_MISSING     = 0;  // no such file in either place
inline constexpr int FOIL_NOT_AIRFOIL = 1;  // there, but no airfoil of a version read here (or not 1234)
inline constexpr int FOIL_NO_PARSE    = 2;  // an airfoil whose numbers or rows do not parse

// The first line of the alert or log line for an airfoil not read, in the
// program's words ("An airfoil file could not be found! ...", "This does not
// appear to be a valid Airfoil for Camberforge!", "This airfoil file does not
// parse:").
const char* foil_fault_text(int why);

// Finds the airfoil file `name` (a bare file name) of part `part` of aircraft
// p, first in the "airfoils" folder beside the aircraft file, then in the
// program's airfoil folder, and reads it into slot [part][i][j]. When neither
// holds a readable file, or the name is not a single file name, the design
// cannot be built: acf_build_refuse with the reason (foil_fault_text) and the
// file that was there but not read, or the two places tried. The user's
// design is then given up in an information alert, so that the default
// aircraft can fly; another aircraft's slot is left empty, with a log line.
void load_foil_for_part(const char* name, int p, int part, int i, int j, float* alpha_max);

// The search of load_foil_for_part for an aircraft file at acf_path, with no
// alert: 1 when the airfoil was read; 0 leaves the tables as they were (a
// name that is not a single file name, no readable file). first and second
// (str_dim bytes each) receive the paths tried, empty when not tried; bad
// (str_dim bytes, or null) the first of them that was there but was not read,
// empty when none, and why (or null) the reason (FOIL_MISSING when bad is
// empty). Unless quiet, a file that does not parse is named in "Error.out".
int find_foil_for_part(const char* name, const char* acf_path, int p, int part, int i, int j, float* alpha_max,
                       int quiet, char* first, char* second, char* bad, int* why);

#endif
