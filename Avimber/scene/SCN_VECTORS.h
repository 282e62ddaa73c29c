// The region's linear features in the scene: rivers, roads, trails,
// railroads and power lines with the highway traffic (plot_vectors1), and
// the airport taxi lines (plot_vectors2); both declared with the scene's
// layers.
#ifndef SCN_VECTORS_H
#define SCN_VECTORS_H

// Closes the open primitive of the road walk: mode 2 (quad strip) first
// emits the closing pair of node geo_this at texture row reps; modes 1 and
// 2 end the primitive and set mode to 0; mode 0 does nothing.
void util_finish_strip(int* mode, float* geo_this, float reps);
// One beam face of a power tower inside an open quad list: normal
// (nx, ny, nz), the four corners in order on the tower patch of texture 128.
void util_power_quad(float* xyz1, float* xyz2, float* xyz3, float* xyz4, float nx, float ny, float nz);

// The parts of plot_vectors1: the rivers; the roads, trails and railroads;
// the power lines.
void vectors_rivers();
void vectors_roads();
void vectors_power_lines();
// The highway traffic of one frame: spawns the cars near the eye into the
// frame's car list and moves every car slot in use along its road chain.
void vectors_hway_cars();
// The number of car slots in use for a road table of counter road_max.
int vectors_car_max(int road_max);

// The water animation phase of the rivers, 0..1.
extern float vectors_phase;

#endif
