// What lies flat over the scene while flying (texts, prompts, checklist,
// replay bar, yoke cross), the conventional head-up display and the
// synthetic-vision head-up display. update_scene_2d is declared with the
// frame loop in Kq_MNW.h; plot_nrml_hud and plot_cool_hud with the scene's
// layers in KQ_TYPES_scene.h.
#ifndef SCN_HUD_H
#define SCN_HUD_H

// The replay commands sent to the instructor's station: fixed 15-character
// texts, space-padded, in buffers of 500.
inline constexpr int STR_REP_LEN = 500;
inline constexpr int STR_REP_CMD = 15;
extern char str_rep_fr[STR_REP_LEN], str_rep_rr[STR_REP_LEN], str_rep_sr[STR_REP_LEN], str_rep_pause[STR_REP_LEN],
    str_rep_sf[STR_REP_LEN], str_rep_rf[STR_REP_LEN], str_rep_ff[STR_REP_LEN];

// The replay bar: time box, the nine state buttons and their clicks.
void handle_play_mode();

// The replay bar's buttons: centre x of states 1..9 (index 0 unused), all
// at y 740.
inline constexpr float REPLAY_BTN_X[10] = {0, 428, 448, 471, 489, 512, 535, 553, 576, 596};
inline constexpr float REPLAY_BTN_Y = 740;

// The checklist box: left edge x, bottom y and height, fixed for the run.
inline constexpr float CHK_BOX_X = 200, CHK_BOX_Y = 560, CHK_BOX_H = 60;

// The screen offset (design units) of a direction angle degrees off the view
// axis, conformal with the scene's projection; HITS non-zero: the panel's
// highway-in-the-sky scale. The angle is limited to -89..89.
float HUD_pix_offset(float angle, int HITS);

// The part of the terrain grid around cell (ir, jr) and point (xr, zr) that
// a radius dis (m) covers ahead of heading psi (degrees), two cells behind:
// cells i1..i2, j1..j2 (clamped to the loaded grid) and metres x1..x2,
// z1..z2.
void get_view_dims(int ir, int jr, int xr, int zr, int* i1, int* j1, int* i2, int* j2, float* x1, float* z1,
                   float* x2, float* z2, float psi, float dis);

// 1 when runway geometry slot g of the loaded region is in its table and
// its first and last cross-sections are too; else 0.
int runway_strip_usable(int g);
// 1 when usable strip g has the first corner of its first cross-section or
// the second corner of its last within the box x1..x2, z1..z2 widened by
// 2000 m on every side.
int runway_strip_near(int g, float x1, float z1, float x2, float z2);

#endif
