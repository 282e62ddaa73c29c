// Ground contact: the spring, damper and tyre friction of each point of an
// aircraft that can touch the ground.
#ifndef KQ_CONTACT_H
#define KQ_CONTACT_H

// The surface normal of every contact: straight up.
extern float terr_normal[3];

// One point of aircraft w that can touch the ground, in a half step: finds
// the surface under it, and when the point is in contact (or is a gear ahead
// of the centre of gravity on an armed catapult) adds the spring and damper
// reaction along the normal and the tyre friction, with steering, castering
// and the slip-adaptive gain of part en, to the gear sums of flt[w]; writes
// flt[w].nrml_force[en] and returns 1. Otherwise returns 0 and adds nothing.
// *_glo_ctr: the centre of gravity's position and velocity, local frame;
// *_veh: the point and an extra velocity of it, body axes. def_y_veh: the
// compression along body y. tire_steering (degrees; above 90 a free
// castering wheel, aligned and written back) and tire_speed_rotation (the
// rolling speed, m/s forward) are read and written. c is not used. While
// set.dump_cycle is armed each contact writes its block to the report
// stream.
int handle_contact_point(int w, int en, int c, float x_glo_ctr, float vx_glo_ctr, float x_veh, float vx_veh,
                         float y_glo_ctr, float vy_glo_ctr, float y_veh, float vy_veh, float* def_y_veh,
                         float z_glo_ctr, float vz_glo_ctr, float z_veh, float vz_veh, float spr_con,
                         float spr_dmp, float fco_lat, float fco_lon, float* tire_steering, float tire_blown_fac,
                         float tire_rad, float* tire_speed_rotation);
// tests only: wheel angles, friction gains and side ratios back to zero
void contact_reset_for_tests();

#endif
