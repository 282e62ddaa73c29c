// The README's first flight of every stock aeroplane flown in the program
// from an empty preference folder (first_flight_run.h), in the first start's weather drawn with the clock at 7 s: about 2 kt from
// behind runway 06, a little from the right.
#include <gtest/gtest.h>

#include "first_flight_run.h"

namespace {

class FirstFlightRunBehind : public first_flight_run::suite {};

}  // namespace

TEST_F(FirstFlightRunBehind, EveryStockAeroplaneKeepsTheRunwayAndClimbsAway)
{
    first_flight_run::fly_and_check({"clock 7", 7, 0, 0});
}
