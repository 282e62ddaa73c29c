// The orbiter's glass displays: primary flight display, horizontal
// situation with its approach around the heading-alignment circle, and the
// entry-trajectory pages (the routines are declared with the other
// instruments in KQ_PANEL.h). Positions are display units about the slot
// origin, used as they stand.
#ifndef P_UPDATE_ORB_H
#define P_UPDATE_ORB_H

// Distance to go along the approach, nm: written by the horizontal display
// whenever it is drawn, read by the entry-trajectory pages.
extern float dis_nm;

// ------------------------------------------------------------ horizontal
// A point of the approach: local x (east) and z (south), m.
struct orb_point {
    float x, z;
};
// The approach of the last frame drawn, relative to the user's aircraft:
// threshold T, final-approach point E, circle centre H, first and second
// circle points F and B; the smoothed displacements after 20, 40 and 60 s;
// the leg flags; and whether the destination gave an approach at all.
struct orb_horz_memory {
    orb_point touchdown, finalapp, HACcntr, HACfix1, HACfix2;
    float pred_x[3], pred_z[3];
    int has_HACfix1, has_HACfix2, has_finalapp;
    int has_approach;
};
extern orb_horz_memory orb_horz_mem;

// ------------------------------------------------------------ entry trajectory
// The nominal entry at the eight page boundaries: distance to go (nm),
// velocity (ft/s), altitude (ft) and energy height (ft).
constexpr int ORB_NOMIN_DIM = 8;
extern const float nomin_dis[ORB_NOMIN_DIM];
extern const float nomin_vel[ORB_NOMIN_DIM];
extern const float nomin_alt[ORB_NOMIN_DIM];
extern const float nomin_enr[ORB_NOMIN_DIM];

// The aircraft's height above the destination, speed and energy height, ft
// and ft/s, and the page shown (0 ET1 .. 6 VS2), from the last call.
extern float alt_ft, vel_fs, enr_ft;
extern int EFIS_mode;

// Plot scales of page EFIS_mode: display x of a distance to go, y of a
// velocity, an energy height or an altitude.
float TAEM_disX(float d);
float TAEM_velY(float v);
float TAEM_enrY(float e);
float TAEM_altY(float a);

// What the pages keep between calls: the trail of six samples, its slot and
// the page and time of its last reset and sample; the trend predictor and
// the last offset from the nominal line; the roll direction (0 or 2) and
// the last roll command (bank magnitude and signed bank, degrees).
constexpr int ORB_PATH_DIM = 6;
struct orb_vert_memory {
    float orb_path_x[ORB_PATH_DIM], orb_path_y[ORB_PATH_DIM];
    int orb_index = 0;
    int reset_page = 999;
    float sample_time = -999.0f;
    float x_predictor = 0.0f, o_energy_offset = 0.0f;
    int roll_dir = 0;
    float roll_amp = 0.0f, roll_ang = 0.0f;
    float x_orbiter = 0.0f, y_orbiter = 0.0f;
};
extern orb_vert_memory orb_vert_mem;

#endif
