// The world around the user's aircraft: the standard atmosphere, the loaded
// region (its load and its shift by one scenery file) and the weather grid.
#ifndef GENWRLD_H
#define GENWRLD_H

#include <cstdint>
#include "KQ_HOOKS.h"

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

// ------------------------------------------------------------ weather and wind at the aircraft
// The memory of the weather sections of the world step, kept for the run:
// the targets of the last weather report, the whole-degree square of the
// last scan, the wind target drawn once a second and the running
// microburst event. Filled from atm on the first call.
struct wx_memory {
    int32_t started = 0;
    float wxr_vis = 0.0f;                      // visibility of the last report, m
    float wxr_baseMSL[2] = {0.0f, 0.0f};       // cloud bases of the last report, m
    float wxr_topsMSL[2] = {0.0f, 0.0f};       // cloud tops of the last report, m
    float wxr_rain = 0.0f, wxr_tstm = 0.0f;    // rain and storm targets, 0..1
    int32_t o_lat = 0, o_lon = 0;              // square of the last scan (truncated degrees)
    float target_x = 0.0f, target_y = 0.0f, target_z = 0.0f;  // wind target, m/s
    int32_t shear_type = 0;                    // 0 none, 1 headwind, 2 tailwind, 3 both with a downdraft
    float shear_strt_time = 9.9e9f, shear_stop_time = 9.9e9f;  // msc.time_run, s
    float shear_speed = 0.0f, shear_vertv = 0.0f;              // m/s
};
extern wx_memory wxm;

// 6: the real weather (a rescan of "metar.rwx" on a new whole-degree square
// or when due, then the approach toward the report) while atm.use_real_wx.
void wx_real_weather();
// 7: the weather drifting by itself while |atm.change_rat| > 0.01.
void wx_drift();
// 8: the wind target at the aircraft (on the 1 Hz tick): the wind layers at
// its height, gusts, turbulence, storms, thermal and ridge lift.
void wx_wind_target();
// 9: microburst events and the wind felt at the aircraft (atm.wind_vx, vy,
// vz) following the target with a one-second lag; the wind's direction and
// speed at the aircraft.
void wx_wind_at_acft();
// 10: atm.tstm_near, the storm strength of the weather grid's 5 by 5 cells
// around the aircraft inside a storm cloud.
void wx_storm_near();
// 11: a lightning strike within 30 nm (on the 1 Hz tick) where the grid has
// a storm: the bolt into atm.bolt_xyz, the flash time and the thunder.
void wx_lightning();
// 12: atm.bolt_vis, the flash of this step.
void wx_flash();

// ------------------------------------------------------------ radio receivers
// The memory of the receiver sections: the GPS destination and the region
// square the GPS course was last set for, the glide-slope warning and the
// previous DME distance of each radio.
struct radio_memory {
    int32_t o_type = -1, o_indx = -1, o_lat = -1, o_lon = -1;
    int32_t in_the_pipe = 0;
    float time_next_warn = 0.0f;
    float o_dmedist[6] = {0, 0, 0, 0, 0, 0};
};
extern radio_memory radm;

// Reception ranges (degrees) at height above ground h_agl (m): A
// localizers and glide slopes, B VORs and DMEs, C NDBs; growing with height
// without limit.
float rad_range_A(float h_agl);
float rad_range_B(float h_agl);
float rad_range_C(float h_agl);
// 13 (on the 1 Hz tick): tuning of the navigation radios 0, 1 and the DME 5,
// of the ADF radios 2 and 3, the flight-plan leg and the GPS destination.
void rad_tune();
// 14: course and glide-slope deviations of radios 0 and 1, the glide-slope
// warning.
void rad_deviations();
// 15: relative bearings of radios 0 to 4 while the avionics work; the DME
// distance, speed and time of every radio with a DME.
void rad_bearings_dme();

// One world step (clocks, logbook times, air data, magnetic variation,
// weather and wind, radio receivers, failures and aircraft systems,
// structural limits, crashes, the ships' landing aids and the data outputs)
// for the user's aircraft; once per simulation step while flying, before
// the aircraft cycles.
void update_world_cycle();
// The "CORB" message {-990, 0, -999} (three little-endian 32-bit integers)
// to IP slot 11: the crash and the motion platform's lowering.
void send_corb();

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
// (load_region: one of the shell's hooks, KQ_HOOKS.h)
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
// (gen_wx_for_sec: one of the shell's hooks, KQ_HOOKS.h)
// Adds a fractal field to the block [i0..i1] x [j0..j1] of grid (row_len
// floats per i): levels first_level..last_level of 2^L cells per side, each
// midpoint displaced by flt_seedrand(lo, hi, seed + b n + a) x the level's
// amplitude and everything between re-interpolated.
void fractalize(int i0, int j0, int i1, int j1, float* grid, int row_len, float lo, float hi, int first_level,
                int last_level, int seed);
// The storm level of weather cell (i, j); 0 outside the grid.
float wxr_at(int i, int j);

// Rebuilds the weather-radar texture from wxr (the panel's weather radar).
void update_radar_tex();

#endif
