// Road vehicles of the scene: a per-frame list that the road drawing and the
// land-use objects fill, drawn as textured low-polygon bodies near the eye
// and, at night, as head, tail and flashing lights far out (car_reset,
// plot_cars are declared with the scene's layers in KQ_TYPES_scene.h).
#ifndef SCN_CARS_H
#define SCN_CARS_H

#include <cstdint>

inline constexpr int CAR_LIST_DIM = 50000;   // vehicles in one frame
inline constexpr int CAR_GEO_DIM = 200;      // floats of one body table: 40 vertices of x, y, z, s, t
inline constexpr int CAR_TYPE_DIM = 10;      // 0..7 cars, 8 police car, 9 fire engine

// Cut-offs, squared horizontal distance to the eye, m²: bodies out to 1 nm,
// lights out to 25 nm.
inline constexpr float sqr_max_dis_geo = 3429904.0f;
inline constexpr float sqr_max_dis_lite = 2143689984.0f;

// The body tables, one per type, built once by init_all_car_geo.
extern float dat_vett0[CAR_GEO_DIM], dat_vett1[CAR_GEO_DIM], dat_vett2[CAR_GEO_DIM], dat_vett3[CAR_GEO_DIM];
extern float dat_vett4[CAR_GEO_DIM], dat_vett5[CAR_GEO_DIM], dat_vett6[CAR_GEO_DIM], dat_vett7[CAR_GEO_DIM];
extern float dat_cop[CAR_GEO_DIM], dat_fire[CAR_GEO_DIM];

// The frame's vehicle list: type, x, y, z (local m), heading (degrees),
// squared horizontal distance to the eye, and 1 for a moving vehicle.
extern int32_t car_max_index;
extern int32_t car_type[CAR_LIST_DIM];
extern float car_xyzpsidissqr[CAR_LIST_DIM][5];
extern signed char car_moving[CAR_LIST_DIM];

// Flash phases of the emergency lights, kept from frame to frame.
extern int flash0, flash1, flash2, flash3;

// Builds the ten body tables (init_gen calls it once at start-up).
void init_all_car_geo();
// Fills one body table for vehicle type `type`.
void init_a_car_geo(float* table, int type);
// Draws one body in the current transformation, texture and state.
void plot_a_car_geo(const float* table);
// The body table of a vehicle type (0..9).
const float* car_geo_of(int type);
// 1 when list entry e is near enough for its body to be drawn (strictly
// within 1 nm).
int car_body_in_range(int e);
// Offers one vehicle for this frame; the seed (0 or more) picks the type.
void car_spawn(int seed, float x, float y, float z, float psi, int moving);

// One point light of a vehicle, in scene coordinates.
struct car_lite {
    float x, y, z;
    float r, g, b;
    float a, size;
};
// The lights list entry e shows this frame (flashers, then head or tail
// lights), as plot_cars draws them at night: up to 8, answered in count.
int car_lights(int e, car_lite out[8]);

#endif
