// The README's first flight of every stock aeroplane flown in the program
// from an empty preference folder (first_flight_run.h), in the first start's weather drawn with the clock at 37 s: about 2 kt
// straight across runway 06 from the left.
#include <gtest/gtest.h>

#include "first_flight_run.h"

namespace {

class FirstFlightRunLeft : public first_flight_run::suite {};

}  // namespace

TEST_F(FirstFlightRunLeft, EveryStockAeroplaneKeepsTheRunwayAndClimbsAway)
{
    first_flight_run::fly_and_check({"clock 37", 37, 0, -1});
}
