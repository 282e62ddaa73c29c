// General start-up loads of the simulator: sound and speech, the star field,
// the fixed shapes of the ships and platforms, the key map, the sky colours,
// the radio chatter and the settings' defaults.
#ifndef INITGEN_H
#define INITGEN_H

inline constexpr int STAR_DIM = 10000;   // stars of the star field
inline constexpr int CARR_P_DIM = 52;    // carrier shape entries
inline constexpr int CARR_L_DIM = 70;    // carrier deck lights
inline constexpr int FRIG_P_DIM = 41;    // frigate shape entries
inline constexpr int OFFP_P_DIM = 16;    // offshore platform shape entries
inline constexpr int OILR_P_DIM = 100;   // oil rig shape entries
inline constexpr float STAR_RADIUS = 1555.0f;  // distance of the stars from the eye, m

// Star positions relative to the eye, m.
extern float star_xyz[STAR_DIM][3];
// Ship and platform shapes in each vessel's own axes (m, y up): entry k,
// point 0 the lower and point 1 the upper.
extern float carr_pxyz[CARR_P_DIM][2][3];
extern float carr_lxyz[CARR_L_DIM][3];
extern float frig_pxyz[FRIG_P_DIM][2][3];
extern float offp_pxyz[OFFP_P_DIM][2][3];
extern float oilr_pxyz[OILR_P_DIM][2][3];

// Stores x, y, z into the three floats at point.
void load_geo(float x, float y, float z, float* point);

// Runs once at start-up, before the preference files are read: opens sound
// (none ends the program with "Sound init failure!") and speech, builds the
// star field and the ship and platform shapes, has the car shapes built,
// reads the key map "Resources:keys:Avimber.txt" into set.key_map, loads
// the sky colours, fills sound buffers 45..94 with radio chatter picked at
// random from its folder (none ends the program) and gives every setting its
// default.
void init_gen();

// The parts of init_gen, for the start-up and its tests.
void init_gen_stars();
void init_gen_shapes();
// Reads the key map file at path into set.key_map: slot i takes the first
// character of line i + 3; slots past the end of the file hold 0xFF; a
// missing file leaves the map as it is; another version than 1 ends the
// program. Answers 1 when the file opened.
int init_gen_key_map(const char* path);
// Fills sound buffers 45..94 from the radio-chatter folder rad_path.
void init_gen_chatter();

#endif
