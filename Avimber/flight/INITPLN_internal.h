// Helpers shared by the files of the aircraft load and the flight starts
// (INITPLN*.cpp); not for use elsewhere.
#ifndef INITPLN_INTERNAL_H
#define INITPLN_INTERNAL_H

#include "KQ_TYPES_acft.h"

// An aircraft slot 0..7.
inline bool ip_aircraft(int p) { return (unsigned)p < (unsigned)ACF_PLN_DIM; }

// The design check's alert for failed design test n (INITPLN.cpp).
void bu_test_fail(int p, int n);

#endif
