// The user's aircraft step: controls, autopilot and systems before the
// forces (update_with_fullsim1), then the forces integrated in two half
// steps, or more while the aircraft touches (update_with_fullsim2). Both are
// declared with the shell's updaters in Kq_MNW.h; the aircraft cycle calls
// them for slot 0.
#ifndef INTEG_H
#define INTEG_H

#include <cstdint>

// The air data of aircraft p derived from its attitude, velocity and the
// wind, as each half step of the integration leaves them: speed over the
// ground, airspeed, Mach number, dynamic pressure, indicated airspeed (from
// the body-axis flow as it stood before this call), total temperature,
// flight-path angle and track, the sines and cosines of the attitude, the
// velocity and the air flow in aircraft axes, angle of attack and sideslip.
// A flight placed by hand calls it once so that the first half step sees a
// consistent state.
void integ_air_data(int32_t p);

// The steps of the force loop in the user's aircraft's next frame of `frame`
// seconds: two half steps, or while a wheel, skid or float touches and the
// aircraft moves, steps of at most 2.5 ms.
int integ_force_steps(float frame);

#endif
