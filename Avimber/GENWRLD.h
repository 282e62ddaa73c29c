// The world around the user's aircraft: the standard atmosphere, the loaded
// region (its load and its shift by one scenery file) and the weather grid.
#ifndef GENWRLD_H
#define GENWRLD_H

#include <cstdint>

// Standard air density (kg/m^3) of the current planet (mnw.planet: 1 Mars,
// any other value Earth) at `altitude` metres, interpolated linearly between
// the rows of the planet's density table: below the first row the first
// density, above the last row the last one (0, the edge of the air).
float find_standard_rho(float altitude);
// Temperature (degrees Celsius) of the current planet's profile at `altitude`
// metres, linear between breakpoints (the first segment's lapse continues
// below 0 m, the last value holds above the top), shifted by the set
// sea-level temperature's difference from the planet's standard. 0 on a
// planet other than Earth (0) or Mars (1).
float find_temp_cel(float altitude);
// The set sea-level air's density over the planet's standard: the pressure
// ratio (atm.sea_press_HG against the planet's standard in inHg) over the
// absolute-temperature ratio (atm.temp_sea_C against the planet's standard).
float find_current_rho_rat();
// Moves every value of the three wind layers toward a fresh random target
// by the fraction `rate` (0..1) and clamps it; the targets scale with
// atm.wind_turb_rat^1.5, the directions scatter about layer 0's new one.
void assign_wind_tbl(float rate);

// One world step (clocks, logbook times, air data, magnetic variation,
// failures and aircraft systems, structural limits, crashes, the ships'
// landing aids and the data outputs) for the user's aircraft; once per
// simulation step while flying, before the aircraft cycles.
void update_world_cycle();

// Magnetic variation (magnetic minus true heading, west positive, degrees)
// every 5 degrees: row r latitude -90 + 5r, column c longitude -180 + 5c.
inline constexpr int MAG_VAR_ROWS = 37;
inline constexpr int MAG_VAR_COLS = 73;
extern const float raw_mag_var[MAG_VAR_ROWS][MAG_VAR_COLS];

// ------------------------------------------------------------ the region
// Builds everything that depends on the loaded block of scenery files around
// the reference env.lat_ref, env.lon_ref (the region's south-west corner;
// the local origin is its centre). typeshift 1: a full load around the
// reference the caller has set; 2, 3, 4, 5: the caller has moved the
// reference one file west, east, north or south, and every local position is
// carried into the new frame. from_str names the caller and is not used.
void load_region(int32_t typeshift, const char* from_str);
// Keeps the region centred on (lat, lon), degrees: a full reload around a
// position far outside, else at most one shift by one file towards a margin
// the position has entered.
void check_for_shift(float lat, float lon);

// The region reference of a replay snapshot: 1000000 x (2 north or on the
// equator, 1 south) + 10000 x |lat| + 1000 x (2 east, 1 west) + |lon|.
int32_t latlonref_to_code(float lat_ref, float lon_ref);
void code_to_latlonref(int32_t code, float* lat_ref, float* lon_ref);

// ------------------------------------------------------------ weather grid
// Regenerates weather sector (a, b) of the region (one scenery file, 129 x
// 129 cells of wxr sharing their edges with the neighbours) from the sector's
// position and atm.weather_seed; values 0..1, the sector's edges 0.
void gen_wx_for_sec(int a, int b);
// Adds a fractal field to the block [i0..i1] x [j0..j1] of grid (row_len
// floats per i): levels first_level..last_level of 2^L cells per side, each
// midpoint displaced by flt_seedrand(lo, hi, seed + b n + a) x the level's
// amplitude and everything between re-interpolated.
void fractalize(int i0, int j0, int i1, int j1, float* grid, int row_len, float lo, float hi, int first_level,
                int last_level, int seed);
// The storm level of weather cell (i, j); 0 outside the grid.
float wxr_at(int i, int j);

// Rebuilds the weather-radar texture from wxr; supplied by the panel, a
// do-nothing default in the shared library until then.
void update_radar_tex();

#endif
