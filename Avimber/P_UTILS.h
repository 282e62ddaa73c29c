// The cockpit panel's utilities.
#ifndef P_UTILS_H
#define P_UTILS_H

// Composes the nine panel pictures of the user's aircraft (pln[0],
// set.plane_path[0]) with its equipment flags and lever-group centres.
void compose_panel_pictures();

// ------------------------------------------------------------ power
// Battery voltage available to the user's aircraft: 0 with the battery
// switch off, else the charge of the batteries of its engines (engine 0's
// alone on an aircraft without engines).
float tot_volt_avail();
// 1 while the electrical system works (failure 36 not failed, some voltage).
int esys_working();
// 1 while the avionics have power: the electrical system works and the
// avionics switch is on.
int avio_working();
// 1 when a gyro has lost its drive: a vacuum gyro (is_vac) while the vacuum
// does not work now, *fail_rat the time since it last worked over 180 s; an
// electric gyro below 0.5 V, *fail_rat 1 - 2 x the voltage. *fail_rat is
// left alone while the drive works.
int fail_vac_elec(int is_vac, float* fail_rat);
// The shake to add to a vacuum gyro's reading at frequency k (rad/s) during
// the 4 s after the vacuum returned, on the ground with piston engine 0
// running; 0 otherwise.
float gyro_wiggle(float k);

#endif
