// The world around the user's aircraft: the standard atmosphere.
#ifndef GENWRLD_H
#define GENWRLD_H

// Standard air density (kg/m^3) of the current planet (mnw.planet: 1 Mars,
// any other value Earth) at `altitude` metres, interpolated linearly between
// the rows of the planet's density table: below the first row the first
// density, above the last row the last one (0, the edge of the air).
float find_standard_rho(float altitude);

#endif
