// Helpers shared by the files of the aircraft load and the flight starts
// (INITPLN*.cpp); not for use elsewhere.
#ifndef INITPLN_INTERNAL_H
#define INITPLN_INTERNAL_H

#include <numbers>

#include "KQ_TYPES_acft.h"

// An aircraft slot 0..7.
inline bool ip_aircraft(int p) { return (unsigned)p < (unsigned)ACF_PLN_DIM; }

// The design check's alert for failed design test n (INITPLN.cpp).
void bu_test_fail(int p, int n);

// Degrees to radians, angles wrapped into lo..hi, and the start airport and
// runway checked (INITPLN_start.cpp).
constexpr float fs_dtr = float(std::numbers::pi / 180.0);
float fs_wrap(float a, float lo, float hi);
int fs_check_airport();

#endif
