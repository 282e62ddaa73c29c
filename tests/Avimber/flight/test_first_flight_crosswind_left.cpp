// The README's first flight of every stock aeroplane flown in the program
// from an empty preference folder (first_flight_run.h), in 5 kt of wind straight across runway 06 from the left, set on the weather
// screen over the first start's weather (the clock at 0).
#include <gtest/gtest.h>

#include "first_flight_run.h"

namespace {

class FirstFlightCrosswindLeft : public first_flight_run::suite {};

}  // namespace

TEST_F(FirstFlightCrosswindLeft, EveryStockAeroplaneKeepsTheRunwayAndClimbsAway)
{
    first_flight_run::fly_and_check({"crosswind left", 0, -1, -1});
}
